#include "setup/check/display_files_check.h"

#include <string>

#include "bbsinput/dialect.h"
#include "bbsinput/display_settings.h"
#include "foundation/run_error.h"
#include "foundation/text/text_parts.h"
#include "host/host_file.h"
#include "menu/bulletins.h"
#include "menu/utf8_twin.h"
#include "setup/config/configuration_names.h"
#include "setup/failure_texts.h"
#include "setup/unicode_bridge.h"
#include "setup/whole_file.h"

namespace zel {
namespace {

struct DisplayFile {
  Text subject;
  Text path;
  bool everyRun;  // written by each run of zel, else by zel-setup bulletins
};

// The host path of a name, or nothing with the message of its failure: check
// reports what a run would meet instead of stopping at it.
bool resolves(const Text& name, std::string& hostPath, Text& message) {
  try {
    hostPath = hostPathOf(name);
    return true;
  } catch (const RunError& failure) {
    message =
        fileFailureMessage(failure.code, name) + " (error " + std::to_string(failure.code) + ")";
    return false;
  }
}

Finding findingOn(const Text& zelDirectory, const DisplayFile& file) {
  const Text fails = file.everyRun
                         ? Text(
                               "a run records the use and writes the menu, then stops with an "
                               "error")
                         : Text("zel-setup bulletins stops there");
  std::string hostPath;
  Text message;
  if (!resolves(file.path, hostPath, message))
    return {file.subject, file.everyRun ? FindingLevel::kProblem : FindingLevel::kWarning,
            utf8FromCp437(message) + ": " + fails + "."};
  const std::string parent = directoryOf(hostPath);
  const PathKind kind = pathKind(hostPath);
  const FindingLevel failing = file.everyRun ? FindingLevel::kProblem : FindingLevel::kWarning;
  if (pathKind(parent) != PathKind::kDirectory)
    return {file.subject, failing,
            "the directory " + parent + " does not exist: " + fails +
                " (76). Create it, or name another file: zel-setup config " + zelDirectory + " " +
                file.subject + " PATH."};
  if (kind == PathKind::kDirectory || kind == PathKind::kOther)
    return {file.subject, failing,
            hostPath + " is not an ordinary file: " + fails + " (75). Name a file: zel-setup " +
                "config " + zelDirectory + " " + file.subject + " PATH."};
  return {file.subject, FindingLevel::kOk,
          hostPath + (file.everyRun ? ", replaced whole on every run."
                                    : ", replaced whole by zel-setup bulletins.")};
}

// A value of a count or a word that zel does not take, and so reads as no line.
void checkValues(const Configuration& configuration, std::vector<Finding>& findings) {
  for (const SettingName& named : settingNames()) {
    const NamedSetting* setting = findSetting(configuration.namedSettings, named.setting);
    if (setting == nullptr || setting->value.empty()) continue;
    bool taken = true;
    if (named.kind == SettingKind::kCount)
      taken = countInRange(setting->value, named.range).has_value();
    if (named.kind == SettingKind::kWord) {
      taken = false;
      for (const std::string_view word : named.values)
        taken = taken || upperCase(setting->value) == word;
    }
    if (!taken)
      findings.push_back({Text(named.name), FindingLevel::kWarning,
                          "line " + std::to_string(setting->line) + ", \"" +
                              utf8FromCp437(setting->value) + "\", is no value zel takes, so it " +
                              "counts as no line (" + Text(named.absent) + ")."});
  }
}

}  // namespace

std::vector<Finding> displayFileFindings(const Text& zelDirectory,
                                         const Configuration& configuration) {
  const BulletinFiles files = bulletinFiles(configuration.namedSettings);
  const DisplayWords words = displayWords(configuration.namedSettings);
  const bool twins =
      dialectFor(configuration) == Dialect::kAnsi && words.utf8Twin != Utf8Twin::kNone;
  std::vector<DisplayFile> named;
  if (twins && !configuration.menuFile.empty())
    named.push_back({"utf8", utf8TwinPath(configuration.menuFile, words.utf8Twin), true});
  const auto add = [&](const char* subject, const Text& path, bool everyRun) {
    if (path.empty()) return;
    named.push_back({subject, path, everyRun});
  };
  add("top-doors", files.topDoors, true);
  if (twins) add("utf8", utf8TwinPath(files.topDoors, words.utf8Twin), true);
  add("web", files.webPage, true);
  add("top-doors-week", files.topDoorsWeek, false);
  add("top-doors-month", files.topDoorsMonth, false);
  add("top-doors-period", files.topDoorsPeriod, false);
  add("recent", files.recent, false);
  add("top-players", files.topPlayers, false);
  if (!files.topPlayersDoor.empty())
    add("top-players-door", doorBulletinPath(files.topPlayersDoor, 1), false);
  std::vector<Finding> findings;
  findings.reserve(named.size());
  for (const DisplayFile& file : named) findings.push_back(findingOn(zelDirectory, file));
  checkValues(configuration, findings);
  return findings;
}

}  // namespace zel
