// The history's summary: brought up to the history's end a few lines at a time, it
// counts what one pass over the whole history counts, and it is made again when it
// no longer fits the history.
#include "history/usage_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

const SummaryShape kShape{{7, 30}, true, std::nullopt};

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

void PrintTo(const Shown& tally, std::ostream* out) {
  for (const auto& counts : tally.doors) {
    *out << "period:";
    for (const auto& [door, count] : counts) *out << " " << door << "=" << count;
    *out << "; ";
  }
  for (const auto& [field, count] : tally.callers) *out << field << "=" << count << " ";
  *out << "pairs:";
  for (const auto& [key, count] : tally.doorCallers)
    *out << " " << key.first << "/" << key.second << "=" << count;
  *out << " latest:";
  for (const auto& [door, caller] : tally.latest) *out << " " << door << "/" << caller;
}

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
  // Each door's callers only of the doors the opening counted, read from their
  // files: all of them where it made the summary again.
  UseTally fromSummary(long today, bool rebuild = false) {
    UsageSummaryFile file;
    file.open(directoryText(), today, kShape, rebuild);
    UseTally tally = tallyOfSummary(file.summary(), everyCount(today, merges));
    changed = file.changedDoors();
    file.commit();
    return tally;
  }
  // The same of one pass over the whole history, of the doors fromSummary counted.
  Shown wholeHistoryOfChanged(long today) {
    Shown whole = shown(fromWholeHistory(today));
    if (changed)
      std::erase_if(whole.doorCallers,
                    [&](const auto& pair) { return !changed->contains(pair.first.first); });
    return whole;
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
  std::optional<std::set<long>> changed;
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
    const Shown folded = shown(fromSummary(today));
    EXPECT_EQ(folded, wholeHistoryOfChanged(today)) << line;
  }
  // Two days on, the use of the 14th is counted too, and the oldest fall out of the
  // window.
  for (const long later : {today + 2, today + 40}) {
    const Shown folded = shown(fromSummary(later));
    EXPECT_EQ(folded, wholeHistoryOfChanged(later));
  }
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
    const Shown folded = shown(fromSummary(today));
    EXPECT_EQ(folded, wholeHistoryOfChanged(today)) << today;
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
    EXPECT_EQ(shown(tally), wholeHistoryOfChanged(c.today)) << c.what;
  }
}

// Each door's callers are in a file of its own that a run reads and replaces only
// for the doors it counts; one that does not fit has the summary made again, and
// one that a power cut left ahead of its summary is taken as it is.
TEST_F(Summary, EachDoorsCallersAreInItsOwnFile) {
  const long today = day("2026-03-12");
  const std::string ann = useLine("2026-03-12", 1, "ANN");
  const std::string bob = useLine("2026-03-12", 2, "BOB");
  struct Case {
    const char* what;
    void (*damage)(testing::TempDirectory& directory, const std::string& summary);
    bool madeAgain;
  };
  const std::vector<Case> cases = {
      {"as the run left it", [](testing::TempDirectory&, const std::string&) {}, false},
      {"door 1's file gone",
       [](testing::TempDirectory& zel, const std::string&) {
         std::filesystem::remove(zel.path() / "USAGESUM" / "DOOR0001.SUM");
       },
       true},
      {"door 1's file damaged",
       [](testing::TempDirectory& zel, const std::string&) {
         zel.write("USAGESUM/DOOR0001.SUM", "ZEL usage summary of a door format 1\nof 1");
       },
       true},
      {"door 1's file of another summary",
       [](testing::TempDirectory& zel, const std::string&) {
         zel.write("USAGESUM/DOOR0001.SUM",
                   "ZEL usage summary of a door format 1\nof 1 0\nP 2 \"ANN\"\nend 3\n");
       },
       true},
      {"the summary of the last run lost, its doors' files kept",
       [](testing::TempDirectory& zel, const std::string& summary) {
         zel.write("USAGE.SUM", summary);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(directory.path() / "USAGESUM");
    directory.write("USAGE.LOG", kHeading + ann + bob);
    fromSummary(today, true);
    const std::filesystem::path doorTwo = directory.path() / "USAGESUM" / "DOOR0002.SUM";
    const auto written = std::filesystem::last_write_time(doorTwo);
    const std::string before = directory.read("USAGE.SUM");
    append(ann);
    fromSummary(today);
    EXPECT_EQ(std::filesystem::last_write_time(doorTwo), written);
    c.damage(directory, before);
    append(ann + bob);
    const Shown folded = shown(fromSummary(today));
    EXPECT_EQ(folded, wholeHistoryOfChanged(today));
    EXPECT_EQ(changed.has_value(), !c.madeAgain);
    EXPECT_EQ(folded.doorCallers, (std::map<std::pair<long, std::string>, std::int64_t>{
                                      {{1, "ANN"}, 3}, {{2, "BOB"}, 2}}));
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

std::string endLine(const char* date, const char* time, long door, const char* caller,
                    long seconds) {
  return std::string(date) + "," + time + "," + std::to_string(door) + ",1,\"" + caller +
         "\",end," + std::to_string(seconds) + ",exit 0\r\n";
}

// The time in the doors: each visit's seconds and its end line folded by the
// end's day, the short visits left out, whether run by run or made again.
TEST_F(Summary, ItKeepsTheTimeInEachDoorAndTheLongestVisits) {
  const std::vector<std::string> lines = {
      useLine("2026-03-01", 1, "ANN"),
      endLine("2026-03-01", "12:30:00", 1, "ANN", 1800),
      useLine("2026-03-10", 2, "BOB"),
      endLine("2026-03-10", "12:00:05", 2, "BOB", 5),  // under MIN-SECONDS
      useLine("2026-03-11", 1, "BOB"),
      endLine("2026-03-11", "13:00:00", 1, "BOB", 3600),
      useLine("2026-03-12", 2, "CY"),
      endLine("2026-03-12", "12:30:00", 2, "CY", 1800),
      endLine("2026-03-12", "12:40:00", 3, "DEE", 60),
      endLine("2026-03-14", "09:00:00", 3, "DEE", 600),  // after today
  };
  const long today = day("2026-03-12");
  SummaryShape shape = kShape;
  shape.minSeconds = 10;
  directory.write("USAGE.LOG", kHeading);
  std::string runByRun;
  for (const std::string& line : lines) {
    append(line);
    UsageSummaryFile file;
    file.open(directoryText(), today, shape, false);
    runByRun = usageSummaryText(file.summary());
    file.commit();
  }
  UsageSummaryFile file;
  file.open(directoryText(), today, shape, true);
  const UsageSummary& made = file.summary();
  // The summary made again is of the next generation, and alike besides.
  auto ofNoGeneration = [](std::string text) {
    const std::size_t at = text.find("generation ");
    return text.erase(at, text.find('\n', at) - at);
  };
  const std::string rebuilt = ofNoGeneration(usageSummaryText(made));
  EXPECT_EQ(ofNoGeneration(runByRun), rebuilt);
  const std::optional<UsageSummary> back = parseUsageSummary(usageSummaryText(made));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(usageSummaryText(*back), usageSummaryText(made));
  EXPECT_NE(rebuilt.find("\nF 2026-03-14,09:00:00,3,1,\"DEE\",end,600,exit 0\n"),
            std::string::npos);
  const std::string kept = rebuilt.substr(rebuilt.find("time "));
  EXPECT_EQ(kept.substr(0, kept.find("\nL ")),
            "time 10\nshown 0\n\n"
            "D 1 1 2 2\nD 2 2 2 2\n"
            "C 0 1 1 ANN\nC 2 2 2 BOB\nC 1 1 1 CY\n"
            "T 1 3600 5400 5400 1 2 2\nT 2 1800 1800 1800 1 1 1\nT 3 60 60 60 1 1 1\n"
            "V 2026-03-11,13:00:00,1,1,\"BOB\",end,3600,exit 0\n"
            "V 2026-03-01,12:30:00,1,1,\"ANN\",end,1800,exit 0\n"
            "V 2026-03-12,12:30:00,2,1,\"CY\",end,1800,exit 0\n"
            "V 2026-03-12,12:40:00,3,1,\"DEE\",end,60,exit 0");
  file.commit();
  // Forty days on, the periods hold none of them; all time holds them all.
  UsageSummaryFile later;
  later.open(directoryText(), today + 40, shape, false);
  EXPECT_EQ(later.summary().time.at(1).seconds, (PeriodCounts{0, 0, 5400}));
  EXPECT_EQ(later.summary().time.at(3).visits, (PeriodCounts{0, 0, 2}));
  EXPECT_EQ(later.summary().longest.size(), 5U);
  later.commit();
  // Without the time asked for, the summary keeps none of it.
  UsageSummaryFile without;
  without.open(directoryText(), today + 40, kShape, false);
  EXPECT_TRUE(without.summary().time.empty());
  EXPECT_EQ(usageSummaryText(without.summary()).find("time "), std::string::npos);
}

}  // namespace
}  // namespace zel
