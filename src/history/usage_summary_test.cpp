// The history's summary: brought up to the history's end a few lines at a time, it
// counts what one pass over the whole history counts, and it is made again when it
// no longer fits the history.
#include "history/usage_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "foundation/text/date_time_text.h"
#include "foundation/zel_files.h"
#include "history/calendar.h"
#include "history/history_lines.h"
#include "history/history_tail.h"
#include "history/use_tally.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

const std::string kHeading = "date,time,door,node,caller,ZEL usage log format 1\r\n";

std::string useLine(const char* date, long door, const char* caller) {
  return std::string(date) + ",12:00:00," + std::to_string(door) + ",,\"" + caller + "\"\r\n";
}

const SummaryShape kShape{{7, 30}, true};

long day(const char* date) { return *dayOfDateText(date); }

TallyPlan everyCount(long today, const CallerMerges& merges = {}) {
  TallyPlan plan;
  plan.merges = merges;
  plan.today = today;
  plan.periods = {7, 30};
  plan.callers = true;
  plan.callersOfEachDoor = true;
  plan.latest = 3;
  return plan;
}

// The same tally, as the lists show it: counts by key, callers by name.
struct Shown {
  std::vector<std::map<long, std::int64_t>> doors;
  std::vector<std::int64_t> totals;
  std::map<std::string, std::int64_t> callers;
  std::map<std::pair<long, std::string>, std::int64_t> doorCallers;
  std::vector<std::pair<long, std::string>> latest;
  std::int64_t callerTotal = 0;
  std::int64_t hiddenUses = 0;
  bool operator==(const Shown&) const = default;
};

Shown shown(const UseTally& tally) {
  Shown result{tally.doorsByPeriod, tally.periodTotals, {}, {}, {}};
  for (const auto& [field, count] : tally.callers) result.callers[field] = count;
  for (const auto& [door, callers] : tally.callersByDoor)
    for (const CallerUses& caller : callers.callers)
      result.doorCallers[{door, tally.callerNames[caller.caller]}] = caller.uses;
  for (const LatestUse& use : tally.latest) result.latest.emplace_back(use.door, use.caller);
  result.callerTotal = tally.callerTotal;
  result.hiddenUses = tally.hiddenUses;
  return result;
}

class Summary : public ::testing::Test {
 protected:
  Text directoryText() const { return directory.path().string(); }
  UseTally fromSummary(long today, bool rebuild = false) {
    UsageSummaryFile file;
    file.open(directoryText(), today, kShape, rebuild);
    UseTally tally = tallyOfSummary(file.summary(), everyCount(today, merges));
    file.commit();
    return tally;
  }
  // One pass over the whole history, the latest uses read from its end.
  UseTally fromWholeHistory(long today) {
    UseCounter counter(everyCount(today, merges));
    const Text path = usageHistoryPath(directoryText());
    readUsageHistory(path, [&](const UsageLineView& use) { counter.add(use); });
    forEachUseFromEnd(path, [&](const UsageLineView& use) { return counter.addLatest(use); });
    return counter.finish();
  }
  void append(const std::string& bytes) {
    directory.write("USAGE.LOG", directory.read("USAGE.LOG") + bytes);
  }

  testing::TempDirectory directory;
  CallerMerges merges;
};

TEST_F(Summary, FoldedALineAtATimeItCountsWhatTheWholeHistoryCounts) {
  directory.write("USAGE.LOG", kHeading);
  const std::vector<std::string> lines = {
      useLine("2026-01-02", 1, "ANN"),
      useLine("2026-02-20", 2, "BOB"),
      "damaged\r\n",
      useLine("2026-03-01", 1, "ANN"),
      useLine("2026-03-09", 10000, "CY"),
      useLine("2026-03-10", 2, "ANN \\x22A\\x22"),
      useLine("2026-03-12", 1, "BOB"),
      useLine("2026-03-14", 3, "DEE"),  // after today
      useLine("2026-03-12", 2, "BOB"),
      // A visit's end, which is no use (and no damage).
      "2026-03-12,12:40:00,2,,\"BOB\",end,2400,exit 0\r\n",
      // Two lines, the first ended by a carriage return alone.
      "2026-03-11,12:00:00,1,,\"EVE\"\r" + useLine("2026-03-11", 2, "FAY"),
  };
  const long today = day("2026-03-12");
  for (const std::string& line : lines) {
    append(line);
    EXPECT_EQ(shown(fromSummary(today)), shown(fromWholeHistory(today))) << line;
  }
  // Two days on, the use of the 14th is counted too, and the oldest fall out of the
  // window.
  EXPECT_EQ(shown(fromSummary(today + 2)), shown(fromWholeHistory(today + 2)));
  EXPECT_EQ(shown(fromSummary(today + 40)), shown(fromWholeHistory(today + 40)));
  UsageSummaryFile file;
  file.open(directoryText(), today + 40, kShape, true);
  EXPECT_EQ(file.summary().lines, 10);
  EXPECT_EQ(file.summary().damaged, 1);
}

// The summary keeps the names as the history has them; the sysop's SAME and HIDE
// lines apply as it is counted, as they do to a pass over the history.
TEST_F(Summary, ItCountsSameNamesAsOneCallerAndLeavesHiddenNamesOut) {
  directory.write("USAGE.LOG",
                  kHeading + useLine("2026-03-10", 1, "ANN") + useLine("2026-03-10", 1, "WILDCAT") +
                      useLine("2026-03-11", 2, "WILDCAT") + useLine("2026-03-11", 2, "SYSOP") +
                      useLine("2026-03-12", 1, "BOB") + useLine("2026-03-12", 1, "SYSOP"));
  merges = CallerMerges({{"WILDCAT", "ANN"}}, {"SYSOP"});
  const long today = day("2026-03-12");
  const Shown tally = shown(fromSummary(today, true));
  EXPECT_EQ(tally, shown(fromWholeHistory(today)));
  EXPECT_EQ(tally.callers, (std::map<std::string, std::int64_t>{{"ANN", 3}, {"BOB", 1}}));
  EXPECT_EQ(tally.hiddenUses, 2);
  EXPECT_EQ(tally.callerTotal, 6);
  EXPECT_EQ(tally.doorCallers, (std::map<std::pair<long, std::string>, std::int64_t>{
                                   {{1, "ANN"}, 2}, {{1, "BOB"}, 1}, {{2, "ANN"}, 1}}));
  EXPECT_EQ(tally.latest,
            (std::vector<std::pair<long, std::string>>{{1, "BOB"}, {2, "ANN"}, {1, "ANN"}}));
}

// The first run of a day counts the periods again from the history's end back,
// across blocks of the file, and a run names the doors its fold changed.
TEST_F(Summary, EachNewDayCountsThePeriodsFromTheHistorysLastDays) {
  std::string history = kHeading;
  const long first = day("2025-01-01");
  const long days = 120;
  // Enough lines for several blocks of the reading back, a day's a few hundred.
  for (long at = 0; at < days; ++at) {
    const std::string date = isoDateText(dateOfDay(first + at));
    for (long use = 0; use < 700; ++use)
      history += useLine(date.c_str(), use % 13, use % 5 == 0 ? "ANN" : "BOB");
  }
  // A node whose clock is a little behind wrote a line of the day before.
  history += useLine(isoDateText(dateOfDay(first + days - 2)).c_str(), 4, "CY");
  directory.write("USAGE.LOG", history);
  fromSummary(first + days - 40, true);
  for (const long today : {first + days - 1, first + days, first + days + 3}) {
    EXPECT_EQ(shown(fromSummary(today)), shown(fromWholeHistory(today))) << today;
  }
  append(useLine(isoDateText(dateOfDay(first + days + 3)).c_str(), 7, "DEE"));
  UsageSummaryFile file;
  file.open(directoryText(), first + days + 3, kShape, false);
  ASSERT_TRUE(file.changedDoors().has_value());
  EXPECT_EQ(*file.changedDoors(), std::set<long>{7});
  file.commit();
  file.open(directoryText(), first + days + 3, kShape, true);
  EXPECT_FALSE(file.changedDoors().has_value());
}

TEST_F(Summary, ALineBeingWrittenWaitsForItsLineEnd) {
  directory.write("USAGE.LOG", kHeading + useLine("2026-03-12", 1, "ANN"));
  const std::string next = useLine("2026-03-12", 2, "BOB");
  append(next.substr(0, 12));
  const long today = day("2026-03-12");
  EXPECT_EQ(fromSummary(today).periodTotals[0], 1);
  append(next.substr(12));
  EXPECT_EQ(fromSummary(today).periodTotals[0], 2);
}

TEST_F(Summary, ItIsMadeAgainWhenItNoLongerFitsTheHistory) {
  const long today = day("2026-03-12");
  const std::string ann = useLine("2026-03-12", 1, "ANN");
  const std::string bob = useLine("2026-03-12", 2, "BOB");
  struct Case {
    const char* what;
    std::string history;  // after a summary of kHeading + ann + bob
    std::string summary;  // "" keeps the summary written
    long today;
    std::int64_t uses;
  };
  const std::vector<Case> cases = {
      {"the history shortened", kHeading + bob, "", today, 1},
      {"other bytes of the same length", kHeading + bob + ann, "", today, 2},
      {"a damaged summary", kHeading + ann + bob, "ZEL usage summary format 2\ncovers 1 x\n", today,
       2},
      {"an empty summary", kHeading + ann + bob, "-", today, 2},
      {"a clock set back", kHeading + ann + bob + ann, "", today - 1, 0},
  };
  for (const Case& c : cases) {
    directory.write("USAGE.LOG", kHeading + ann + bob);
    fromSummary(today, true);
    directory.write("USAGE.LOG", c.history);
    if (!c.summary.empty()) directory.write("USAGE.SUM", c.summary == "-" ? "" : c.summary);
    const UseTally tally = fromSummary(c.today);
    EXPECT_EQ(tally.periodTotals[0], c.uses) << c.what;
    EXPECT_EQ(shown(tally), shown(fromWholeHistory(c.today))) << c.what;
  }
}

TEST_F(Summary, ItsTextReadsBackAsItWas) {
  directory.write("USAGE.LOG",
                  kHeading + useLine("2026-03-12", 1, "A B") + useLine("2026-03-20", 2, "C\\x5CD"));
  UsageSummaryFile file;
  file.open(directoryText(), day("2026-03-12"), kShape, false);
  const std::string text = usageSummaryText(file.summary());
  const std::optional<UsageSummary> back = parseUsageSummary(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(usageSummaryText(*back), text);
  EXPECT_FALSE(parseUsageSummary(text.substr(0, text.size() - 3)).has_value());
}

}  // namespace
}  // namespace zel
