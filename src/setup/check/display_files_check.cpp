/*
 * Judges the display files beside the menu, the templates they are filled from, and the settings
 * whose value is a count or a word. Each target is first tested for a clash with another file,
 * then walked through the steps its writer would take, and the first obstacle becomes its finding.
 * Severity follows who meets the trouble: what would stop a run is a problem, what only zel-setup
 * bulletins meets is a warning. Names that cannot be resolved are caught and worded as findings,
 * so one bad name does not hide the rest.
 */
#include "setup/check/display_files_check.h"

#include <optional>
#include <string>

#include "bbsinput/dialect.h"
#include "bbsinput/display_settings.h"
#include "foundation/files/text_file_writer.h"
#include "foundation/run_error.h"
#include "foundation/text/text_parts.h"
#include "host/host_file.h"
#include "menu/display_targets.h"
#include "menu/display_template.h"
#include "menu/template_settings.h"
#include "setup/config/configuration_names.h"
#include "setup/failure_texts.h"
#include "setup/unicode_bridge.h"
#include "setup/whole_file.h"

namespace zel {
namespace {

// One file to judge. The subject does double duty: it heads the finding and is the setting's name
// in the commands given as fixes. The path is the name before hostPathOf has resolved it.
struct DisplayFile {
  Text subject;
  Text path;
  bool everyRun;  // written by each run of zel (writtenByRuns), else by zel-setup bulletins
};

// The host path of a name, or nothing with the message of its failure: check
// reports what a run would meet instead of stopping at it.
bool resolves(const Text& name, std::string& hostPath, Text& message, int& code) {
  // On failure hostPath keeps its old value and message and code are set; on success it is the
  // other way round. Only RunError is caught, and other exceptions pass through.
  try {
    hostPath = hostPathOf(name);
    return true;
  } catch (const RunError& failure) {
    message = fileFailureMessage(failure.code, name);
    code = failure.code;
    return false;
  }
}

// Returns at the first obstacle, so the order of the tests decides which one is told when several
// hold.
Finding findingOn(const Text& zelDirectory, const DisplayFile& file) {
  // Words the consequence for whoever writes the file: a run has its menu written by then, while
  // zel-setup bulletins stops at this file.
  const auto fails = [&file](int code) {
    return file.everyRun ? "a run records the use and writes the menu, then stops with error " +
                               std::to_string(code)
                         : "zel-setup bulletins stops there (error " + std::to_string(code) + ")";
  };
  std::string hostPath;
  Text message;
  int code = 0;
  if (!resolves(file.path, hostPath, message, code))
    return {file.subject, file.everyRun ? FindingLevel::kProblem : FindingLevel::kWarning,
            utf8FromCp437(message) + ": " + fails(code) + "."};
  const std::string parent = directoryOf(hostPath);
  const PathKind kind = pathKind(hostPath);
  // The level for whatever keeps the file from being written. The rewrite in place further down
  // does not use it.
  const FindingLevel failing = file.everyRun ? FindingLevel::kProblem : FindingLevel::kWarning;
  if (pathKind(parent) != PathKind::kDirectory)
    return {file.subject, failing,
            "the directory " + parent + " does not exist: " + fails(76) +
                ". Create it, or name another file: zel-setup config " + zelDirectory + " " +
                file.subject + " PATH."};
  if (kind == PathKind::kDirectory || kind == PathKind::kOther)
    return {file.subject, failing,
            hostPath + " is not an ordinary file: " + fails(75) + ". Name a file: zel-setup " +
                "config " + zelDirectory + " " + file.subject + " PATH."};
  // The kernel's own files look ordinary, but take no write of a file's bytes.
  const Text system = fileSystemOf(kind == PathKind::kMissing ? parent : hostPath).name;
  // A missing file has no file system of its own, so its directory's was asked above. This stands
  // before the test for writing, so that a read-only file in /proc is told as error 57 and not
  // with advice to change its permissions.
  if (system == "proc" || system == "sysfs")
    return {file.subject, failing,
            hostPath + " is a file of the kernel's (" + system +
                "), not an ordinary file: " + fails(57) + ". Name a file: zel-setup config " +
                zelDirectory + " " + file.subject + " PATH."};
  // Asked apart from the directory: a rename does not need leave to write the old file, so the
  // tests below would not notice that it is read-only.
  if (kind == PathKind::kRegularFile && checkWritable(hostPath) != 0)
    return {file.subject, failing,
            "zel cannot write " + hostPath + " (it is read-only, or another user's): " + fails(75) +
                ". Let the user that runs zel write it, or remove it."};
  // As the writer goes about it: a new file beside the old one, renamed over it;
  // where none can be made there, the old one rewritten in place.
  const std::string replaced = replacedFileOf(file.path);
  const std::string temporary = replacementTemporaryOf(file.path);
  const PathKind left = pathKind(temporary);
  // A leftover regular file that can be written is no obstacle, and neither is a missing one.
  const bool inTheWay = left == PathKind::kDirectory ||
                        (left == PathKind::kRegularFile && checkWritable(temporary) != 0);
  // Making a new name needs only a writable directory, but replacing an existing file may need
  // more, so the two cases ask different questions.
  const bool replaceable = kind == PathKind::kMissing ? checkWritable(directoryOf(replaced)) == 0
                                                      : mayReplaceInDirectory(replaced);
  if (!replaceable || inTheWay) {
    // The leftover is named first when the directory is at fault too.
    const Text why = inTheWay ? temporary + ", another user's (or no file), is in the way"
                              : "the directory " + directoryOf(replaced) + " takes no new file";
    // With no old file there is nothing to fall back on, so nothing gets written and the level is
    // that of a failure.
    if (kind == PathKind::kMissing)
      return {file.subject, failing,
              why + " and " + hostPath + " is not there to rewrite: " + fails(75) + ". " +
                  (inTheWay ? "Remove it (rm " + temporary + ")."
                            : "Let the user that runs zel create files in " +
                                  directoryOf(replaced) + ".")};
    // A warning even for a file of every run: it passed the test for writing above, so its bytes
    // do get there, only not all at once.
    return {file.subject, FindingLevel::kWarning,
            why + ", so zel rewrites " + hostPath +
                " in place, where a caller reading it meanwhile may see old and new bytes "
                "mixed."};
  }
  return {file.subject, FindingLevel::kOk,
          hostPath + (file.everyRun ? ", replaced whole on every run."
                                    : ", replaced whole by zel-setup bulletins.")};
}

// A display file that would overwrite one of ZEL's own files or another's.
Finding clashFinding(const Text& zelDirectory, const DisplayTarget& target, const Text& clash,
                     bool everyRun) {
  // The clash is the news here, not the name. When the name does not resolve, it is shown as it
  // stands and the message and code go unread.
  std::string hostPath;
  Text message;
  int code = 0;
  if (!resolves(target.path, hostPath, message, code)) hostPath = target.path;
  const Text name = target.settingName();
  // Three outcomes, tested in this order: the menu itself, which leaves the run without a menu;
  // another file of the runs, the menu's twin among them; and a file of zel-setup bulletins. A
  // twin is mended by turning it off, any other file by a new path.
  return {name, everyRun ? FindingLevel::kProblem : FindingLevel::kWarning,
          utf8FromCp437(hostPath) + " is " + clash +
              ", and no display file may take the place of ZEL's own files or of another: " +
              (target.setting == "menu" && !target.twin
                   ? Text("a run records the use, then stops with error 55 without a menu")
               : everyRun ? Text("a run records the use and writes the other files, then stops "
                                 "with error 55")
                          : Text("zel-setup bulletins leaves it alone and fails")) +
              ". Name another file: zel-setup config " + zelDirectory + " " + name +
              (target.twin ? Text(" off") : Text(" PATH")) + "."};
}

// A value of a count or a word that zel does not take, and so reads as no line.
void checkValues(const Configuration& configuration, std::vector<Finding>& findings) {
  // Goes by the known names and not by the lines, so a setting gets one warning at most, about the
  // line that findSetting returns. An empty value is passed over like an absent one.
  for (const SettingName& named : settingNames()) {
    const NamedSetting* setting = findSetting(configuration.namedSettings, named.setting);
    if (setting == nullptr || setting->value.empty()) continue;
    // Starts as true so that settings of other kinds, such as paths, are not judged here.
    bool taken = true;
    if (named.kind == SettingKind::kCount)
      taken = countInRange(setting->value, named.range).has_value();
    if (named.kind == SettingKind::kWord) {
      taken = false;
      // Only the value is put in capitals, so the words of the table must be in capitals to match.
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

// Each template, read and checked as a run (or zel-setup bulletins) reads it.
void checkTemplates(const Text& zelDirectory, const Configuration& configuration,
                    std::vector<Finding>& findings) {
  for (const NamedTemplate& named : namedTemplates(configuration, dialectFor(configuration))) {
    const Text subject(named.name);
    const SettingName* setting = settingNamed(named.name);
    // A template without a setting of its own is taken as read by runs, and so is held to the
    // stricter level.
    const bool everyRun = setting == nullptr || setting->reader == SettingReader::kRuns;
    // Finishes both kinds of failure below, so it begins with a colon to follow the message. The
    // fix gives an empty value, which takes the template away.
    const auto fallsBack = [&](int code) {
      Text text = everyRun ? ": a run" : ": zel-setup bulletins";
      text += " writes the file in ZEL's own table instead, then logs error ";
      text += std::to_string(code);
      text += ". Mend the template, or take it away: zel-setup config ";
      text += zelDirectory;
      text += " " + subject + " \"\".";
      return text;
    };
    const FindingLevel failing = everyRun ? FindingLevel::kProblem : FindingLevel::kWarning;
    // A template fails in two ways: its contents are wrong, which comes back as a value, or its
    // file cannot be used, which is thrown. Both end as a finding and the loop goes on to the next
    // template.
    try {
      const std::optional<TemplateProblem> problem = templateFileProblem(named.path, named.fields);
      if (problem) {
        findings.push_back(
            {subject, failing,
             utf8FromCp437(hostPathOf(named.path) + ": " + templateProblemText(*problem)) +
                 fallsBack(templateProblemCode(*problem))});
        continue;
      }
      findings.push_back(
          {subject, FindingLevel::kOk,
           utf8FromCp437(hostPathOf(named.path)) + ", a template, can be filled in."});
    } catch (const RunError& failure) {
      findings.push_back(
          {subject, failing,
           utf8FromCp437(fileFailureMessage(failure.code, named.path)) + fallsBack(failure.code)});
    }
  }
}

}  // namespace

// Findings come in a fixed order: files, then templates, then values.
std::vector<Finding> displayFileFindings(const Text& zelDirectory,
                                         const Configuration& configuration) {
  const DisplayTargets targets(zelDirectory, configuration);
  // Whether runs write a bulletin can depend on this setting, so it is settled once for all
  // targets.
  const bool history = historySettingIsOn(configuration.namedSettings);
  std::vector<Finding> findings;
  for (const DisplayTarget& target : targets.targets()) {
    const BulletinRow* row = bulletinNamed(target.setting);
    // The menu's, else its row's.
    const bool everyRun = row == nullptr || writtenByRuns(*row, history);
    // Asked before the menu is passed over below, so a menu that clashes is still reported here. A
    // clash also stands in for the other tests of that file.
    if (const std::optional<Text> clash = targets.clash(target)) {
      findings.push_back(clashFinding(zelDirectory, target, *clash, everyRun));
      continue;
    }
    if (target.setting == "menu" && !target.twin) continue;  // check_menu's
    findings.push_back(findingOn(zelDirectory, {target.settingName(), target.path, everyRun}));
  }
  checkTemplates(zelDirectory, configuration, findings);
  checkValues(configuration, findings);
  return findings;
}

}  // namespace zel
