// history --keep DAYS on a fixed clock: the days kept are today and the DAYS - 1
// before it, no more and no fewer.
#include "setup/usage/history_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/clock.h"
#include "setup/command_line/setup_request.h"
#include "setup/setup_commands.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

const std::string kHeading = "date,time,door,node,caller,ZEL usage log format 1\r\n";

// The last second of the day, so that a cut made by hours instead of whole days would show. The
// node field is left empty.
std::string useOn(const std::string& date) { return date + ",23:59:59,1,,\"ANN\"\r\n"; }

// Holds the clock at one reading for its lifetime. Copying is ruled out because the destructor of
// a copy would release the clock while the original still needs it.
class ClockFixed {
 public:
  explicit ClockFixed(const ClockReading& now) { setClockForTesting(now); }
  ~ClockFixed() { setClockForTesting(std::nullopt); }
  ClockFixed(const ClockFixed&) = delete;
  ClockFixed& operator=(const ClockFixed&) = delete;
};

TEST(HistoryKeep, KeepsTodayAndTheDaysBeforeItUpToTheCount) {
  // Besides a plain day and a three-day span, the cases cross the end of February in a common year
  // and in a leap year, and a whole year: 366 days up to 2026-01-01 reach back to 2025-01-01,
  // since 2025 has 365 days.
  const struct {
    ClockReading now;
    const char* days;
    std::vector<std::string> dropped;  // the last day dropped is the day before the first kept
    std::vector<std::string> kept;
  } cases[] = {
      {readingAt(2026, 3, 12, 0, 0, 1, 0), "1", {"2026-03-11"}, {"2026-03-12"}},
      {readingAt(2026, 3, 12, 23, 59, 59, 99),
       "3",
       {"2026-03-01", "2026-03-09"},
       {"2026-03-10", "2026-03-11", "2026-03-12"}},
      {readingAt(2026, 3, 2, 12, 0, 0, 0), "2", {"2026-02-28"}, {"2026-03-01", "2026-03-02"}},
      {readingAt(2024, 3, 1, 12, 0, 0, 0), "2", {"2024-02-28"}, {"2024-02-29", "2024-03-01"}},
      {readingAt(2026, 1, 1, 12, 0, 0, 0), "366", {"2024-12-31"}, {"2025-01-01", "2026-01-01"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept.back() + " --keep " + c.days);
    const testing::TempDirectory directory;
    // The expected file is the heading and the kept lines byte for byte, so a changed line end or
    // order fails as well.
    std::string before = kHeading;
    std::string after = kHeading;
    for (const std::string& day : c.dropped) before += useOn(day);
    for (const std::string& day : c.kept) {
      before += useOn(day);
      after += useOn(day);
    }
    directory.write("USAGE.LOG", before);
    // The clock has to be fixed before the report runs, because the first day kept is worked out
    // from today.
    const ClockFixed clock(c.now);
    const ParsedSetup parsed =
        parseSetupArguments({"history", directory.path().string(), "--keep", c.days});
    const CommandResult result = historyReport(wordsAs<HistoryWords>(parsed.words()));
    EXPECT_EQ(directory.read("USAGE.LOG"), after);
    // The sentence as one line, however it was wrapped.
    std::string said = result.output;
    for (char& byte : said)
      if (byte == '\n') byte = ' ';
    const std::string firstKept = c.kept.front();
    // The search ends at "older use", which fits one dropped use as well as several.
    EXPECT_NE(said.find("those from " + firstKept + " on; dropped " +
                        std::to_string(c.dropped.size()) + " older use"),
              std::string::npos)
        << said;
  }
}

}  // namespace
}  // namespace zel
