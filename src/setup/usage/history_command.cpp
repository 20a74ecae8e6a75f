// history: the state of a directory's usage history, or its older uses dropped.
#include "setup/usage/history_command.h"

#include <algorithm>

#include "foundation/text/date_time_text.h"
#include "history/calendar.h"
#include "history/history_keep.h"
#include "history/usage_history.h"
#include "history/usage_line.h"
#include "host/host_file.h"
#include "setup/setup_commands.h"
#include "setup/setup_failure.h"
#include "setup/text_layout.h"
#include "setup/usage/history_state.h"
#include "setup/whole_file.h"
#include "setup/zel_directory.h"

namespace zel {
namespace {

constexpr std::size_t kLineWidth = 79;

// Takes whole phrases instead of adding an "s", so that the verb can agree as well: 1 gives "1 use
// stays", 0 and 2 give "0 uses stay" and "2 uses stay".
Text plural(long count, const Text& one, const Text& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

CommandResult keep(const Text& directory, long days) {
  const std::string file = hostPathOf(usageHistoryPath(directory));
  if (pathKind(file) == PathKind::kMissing)
    refuse(hostPathOf(directory) + " has no usage history (" + file + ") to shorten");
  // No day before the first a history can hold.
  const long firstKept = std::max(today() - days + 1, dayNumber(kFirstDate));
  int format = 0;
  const KeptHistory kept = keepUsageHistory(directory, firstKept, format);
  // keepUsageHistory fills format in. This test comes before any use of kept, so that counts taken
  // from a file of another format are not reported as a result.
  if (format != kUsageHistoryFormat)
    refuse(file + " names format " + std::to_string(format) +
           ", which this zel-setup does not know; it is left as it was");
  CommandResult result;
  const Text since = isoDateText(dateOfDay(firstKept));
  // Having nothing to drop is a success, told with the same first day, so the command can be run
  // again without harm.
  if (!kept.replaced) {
    result.output = wrappedLines("Nothing in " + file + " is older than " + since + ": its " +
                                     plural(kept.kept, "use stays", "uses stay") +
                                     ", and the file is left as it was.",
                                 kLineWidth) +
                    "\n";
    return result;
  }
  // The damaged lines are counted apart from the older uses and named only when there are some,
  // for example "3 older uses and 1 damaged line".
  Text dropped = plural(kept.dropped, "older use", "older uses");
  if (kept.damaged > 0) dropped += " and " + plural(kept.damaged, "damaged line", "damaged lines");
  result.output = wrappedLines("Kept " + plural(kept.kept, "use", "uses") + " of " + file +
                                   ", those from " + since + " on; dropped " + dropped + ".",
                               kLineWidth) +
                  "\n";
  return result;
}

}  // namespace

CommandResult historyReport(const HistoryWords& request) {
  const Text directory = normalisedDirectory(request.directory);
  requireDirectory(directory);
  // keepDays of 0 stands for no --keep, which is why take refuses a typed 0: it would otherwise
  // print the report instead of shortening the file.
  if (request.keepDays > 0) return keep(directory, request.keepDays);
  CommandResult result;
  const std::vector<NamedSetting> settings = namedSettingsOf(directory);
  for (const Finding& finding : historyFindings(directory, settings))
    result.output += wrappedLines(finding.text, kLineWidth) + "\n";
  return result;
}

namespace {

constexpr char kHistoryFooter[] =
    R"(Without --keep, tells whether zel keeps a history of uses in DIR/USAGE.LOG and
what it holds. With --keep DAYS, drops the uses before the last DAYS days (today
counts as one) and the damaged lines: the file is rewritten beside itself and
put in its place under the history's lock, so runs that go on meanwhile wait a
moment and lose nothing.)";

}  // namespace

void HistoryWords::take(const CLI::App& command, const Text& hint) {
  directory = takenDirectory(command, directory, hint);
  // Asks whether the option was given rather than whether its text is empty, so an empty value
  // also goes to wholeNumber instead of passing for no option.
  if (given(command, "--keep")) {
    keepDays = wholeNumber(keep, hint, "a number of days");
    if (keepDays == 0) refuseUsage("history: --keep needs 1 or more days" + hint);
    // Checked here, while the words are taken, so that keep works out its first day from a bounded
    // number.
    if (keepDays > kMostDays)
      refuseUsage("history: --keep takes at most " + std::to_string(kMostDays) +
                  " days (a hundred years)" + hint);
  }
}

std::unique_ptr<CommandWords> declareHistory(CLI::App& app) {
  // Allocated before the options are declared, because they are bound to its members and fill them
  // in during the parse.
  auto words = std::make_unique<HistoryWords>();
  CLI::App* history = addCommand(
      app, "history", "show the state of DIR/USAGE.LOG, or drop its older uses", kHistoryFooter);
  addDirectory(*history, words->directory);
  history->add_option("--keep", words->keep, "keep the uses of the last DAYS days only")
      ->type_name("DAYS");
  return words;
}

int runHistory(const CommandWords& words) {
  report(historyReport(wordsAs<HistoryWords>(words)));
  return kSetupSucceeded;
}

}  // namespace zel
