/*
 * Turns what the disk and ZEL.CFG say of a usage history into sentences for the sysop.
 * namedSettingsOf supplies the settings that historyFindings takes, and the latter first settles
 * whether the history is on, then what kind of thing lies at the path, and reads it only when it
 * is an ordinary file. refuseHistoryOfNoFile makes the same check on the kind of file but stops
 * the command, for callers that are about to read. Nothing here writes to the history.
 */
#include "setup/usage/history_state.h"

#include "foundation/run_error.h"
#include "foundation/text/date_time_text.h"
#include "foundation/text/text_parts.h"
#include "history/history_lines.h"
#include "history/usage_history.h"
#include "history/usage_line.h"
#include "host/host_file.h"
#include "setup/config/configuration_file.h"
#include "setup/setup_failure.h"
#include "setup/whole_file.h"
#include "setup/zel_directory.h"

namespace zel {
namespace {

constexpr char kSubject[] = "history";

Text plural(long count, const Text& one, const Text& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// earliest and latest are dereferenced only after the test for 0 uses, since they are optional and
// an empty history has no moment to give.
Text heldUses(const HistoryFindings& findings) {
  if (findings.uses == 0) return "no use yet";
  return plural(findings.uses, "use", "uses") + ", from " + momentText(*findings.earliest) +
         " to " + momentText(*findings.latest);
}

}  // namespace

void refuseHistoryOfNoFile(const Text& zelDirectory) {
  const std::string file = hostPathOf(usageHistoryPath(zelDirectory));
  const PathKind kind = pathKind(file);
  // A missing history passes as well as an ordinary file; callers that need one to exist must test
  // for that themselves, as stats does.
  if (kind != PathKind::kDirectory && kind != PathKind::kOther) return;
  refuse(file + " is not an ordinary file but " +
         (kind == PathKind::kDirectory ? "a directory" : "a FIFO, a device or a socket") +
         ", so it holds no usage history to read, and a run that keeps the history stops "
         "with error 75. Move it away; the next run starts the history afresh.");
}

std::vector<NamedSetting> namedSettingsOf(const Text& zelDirectory) {
  std::vector<NamedSetting> settings;
  // Without a ZEL.CFG the result is empty, so historyFindings can still be asked about such a
  // directory.
  if (pathKind(hostPathOf(configurationPath(zelDirectory))) == PathKind::kMissing) return settings;
  const std::vector<Text> lines = readConfigurationLines(zelDirectory);
  // The index starts at 0 while a setting remembers its line counted from 1, the number that the
  // warnings print. Lines that are no named setting are passed over without a message.
  for (std::size_t i = kFirstSettingLine - 1; i < lines.size(); ++i)
    if (auto setting = parseNamedSetting(lines[i], static_cast<int>(i + 1)))
      settings.push_back(std::move(*setting));
  return settings;
}

std::vector<Finding> historyFindings(const Text& zelDirectory,
                                     const std::vector<NamedSetting>& settings) {
  std::vector<Finding> findings;
  const auto add = [&](FindingLevel level, const Text& text) {
    findings.push_back({kSubject, level, text});
  };
  const bool on = historySettingIsOn(settings);
  const Text path = usageHistoryPath(zelDirectory);
  const std::string file = hostPathOf(path);
  const std::string directory = hostPathOf(zelDirectory);
  const PathKind kind = pathKind(file);
  const NamedSetting* line = findSetting(settings, kHistorySetting);
  // Only a value that leaves the history off without being OFF in some case is reported, so "off"
  // and "Off" pass quietly while "yes" gets the warning.
  if (line != nullptr && !on && upperCase(line->value) != "OFF")
    add(FindingLevel::kWarning,
        "line " + std::to_string(line->line) + " of ZEL.CFG sets HISTORY to \"" + line->value +
            "\", which is neither ON nor OFF, so zel keeps no history. zel-setup config " +
            zelDirectory + " history on (or off) writes it as zel reads it.");
  // The same obstacle is a problem while the history is on, because runs then stop on it, and only
  // a warning while it is off. The return keeps the reader below away from a directory or a FIFO.
  if (kind == PathKind::kDirectory || kind == PathKind::kOther) {
    add(on ? FindingLevel::kProblem : FindingLevel::kWarning,
        file + " is not an ordinary file" +
            (on ? Text(": a run counts the use in ZEL.DAT, then stops with error 75 and writes "
                       "no menu. Move it away; the next run starts the history afresh.")
                : Text(". Move it away before the history is switched on.")));
    return findings;
  }
  // For a file that does not exist yet the right to create it is what counts, so the directory is
  // tested here; further down, where the file exists, the file itself is.
  if (kind == PathKind::kMissing) {
    if (!on)
      add(FindingLevel::kNote, "off: zel keeps no history of uses. zel-setup config " +
                                   zelDirectory + " history on starts one in " + file + ".");
    else if (checkWritable(directory) != 0)
      add(FindingLevel::kProblem,
          "on, but zel cannot create " + file +
              ": a run counts the use in ZEL.DAT, then stops with error 75 and writes no menu. "
              "Let the user that runs zel create files in " +
              directory + ".");
    else
      add(FindingLevel::kOk, "on: the next run starts " + file + ".");
    return findings;
  }

  // The return statements above leave only an ordinary file here. It is read even when the history
  // is off, so that the note can say what an earlier period left behind.
  const HistoryFindings held = workingOnFile(path, [&] { return readUsageHistory(path); });
  if (!on)
    add(FindingLevel::kNote, "off: runs add nothing to " + file + ", which holds " +
                                 heldUses(held) + ". zel-setup config " + zelDirectory +
                                 " history on carries it on.");
  else if (checkWritable(file) != 0)
    add(FindingLevel::kProblem,
        "on, but zel may not write " + file +
            ": a run counts the use in ZEL.DAT, then stops "
            "with error 75 and writes no menu. Let the user that runs zel write it.");
  else
    add(FindingLevel::kOk, "on: " + file + " holds " + heldUses(held) + " (zel-setup stats " +
                               zelDirectory + " counts them).");
  // From here on the findings add to the state given above, and several can apply to one file. A
  // history for which the reader found no format gets no warning about it.
  if (held.format && *held.format != kUsageHistoryFormat)
    add(FindingLevel::kWarning,
        file + " names format " + std::to_string(*held.format) +
            ", which this zel-setup does "
            "not know (it knows format " +
            std::to_string(kUsageHistoryFormat) +
            "): it counts only "
            "the lines it can read, and history --keep leaves the file alone.");
  if (held.damaged > 0)
    add(FindingLevel::kWarning,
        file + " has " + plural(held.damaged, "line", "lines") +
            " that hold no use (damaged, or written by hand): stats skips them, and zel-setup "
            "history " +
            zelDirectory + " --keep DAYS drops them.");
  if (held.cutLastLine)
    add(FindingLevel::kWarning,
        "the last line of " + file +
            " is cut short (a run was stopped while writing it, or the "
            "power failed): every reader skips it, and the next run ends it before its own line.");
  return findings;
}

}  // namespace zel
