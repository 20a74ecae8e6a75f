// The history read from its end back, and the counts made of it either way.
#include "history/history_tail.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "history/calendar.h"
#include "history/history_lines.h"
#include "history/use_tally.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

const std::string kHeading = "date,time,door,node,caller,ZEL usage log format 1\r\n";

struct Use {
  long day;
  int second;
  long door;
  std::string caller;
  bool operator==(const Use&) const = default;
};

Use useOf(const UsageLineView& view) {
  const int second = (view.hour * 60 + view.minute) * 60 + view.second;
  return {view.day, second, view.door, callerOfField(view.callerField)};
}

// A history of `days` days up to `lastDay`, a few uses each, from a fixed seed.
std::string generatedHistory(long lastDay, long days, std::vector<Use>* uses = nullptr) {
  std::mt19937 random(7);
  std::string text = kHeading;
  for (long day = lastDay - days + 1; day <= lastDay; ++day) {
    for (int second = 0; second < 86400; second += 3600 + static_cast<int>(random() % 7200)) {
      const long door = 1 + static_cast<long>(random() % 9);
      const std::string caller = "CALLER " + std::to_string(random() % 13);
      UsageUse use;
      use.moment = std::chrono::local_days{std::chrono::days{day}} + std::chrono::seconds{second};
      use.door = door;
      use.caller = caller;
      text += usageLineText(use) + "\r\n";
      if (uses != nullptr) uses->push_back({day, second, door, caller});
    }
  }
  return text;
}

TEST(HistoryTail, FromTheEndBackItReadsTheUsesOfAReadingFromTheStartTurned) {
  testing::TempDirectory directory;
  const long today = dayNumber(std::chrono::year{2026} / 3 / 12);
  std::string text = generatedHistory(today, 1000);  // some ten blocks of 64 KiB
  // Lines that are no use: damaged, far too long (ending as a use line would), and
  // a last line without its line end.
  const std::size_t middle = text.find("\r\n", text.size() / 2) + 2;
  text.insert(middle, "2026-01-0\r\n" + std::string(70000, 'x') +
                          "2026-01-01,00:00:00,1,,\"LONG\"\r\n\r\n");
  text += "2026-03-12,23:59:59,1,,\"CU";
  directory.write("USAGE.LOG", text);
  const Text path = directory / "USAGE.LOG";

  std::vector<Use> forward, backward;
  const HistoryFindings findings =
      readUsageHistory(path, [&](const UsageLineView& use) { forward.push_back(useOf(use)); });
  forEachUseFromEnd(path, [&](const UsageLineView& use) {
    backward.push_back(useOf(use));
    return true;
  });
  ASSERT_GT(forward.size(), 1000u);
  EXPECT_TRUE(findings.cutLastLine);
  EXPECT_EQ(std::vector<Use>(backward.rbegin(), backward.rend()), forward);

  // It stops when asked.
  long read = 0;
  forEachUseFromEnd(path, [&](const UsageLineView&) { return ++read < 3; });
  EXPECT_EQ(read, 3);
}

TEST(UseTally, ReadFromTheEndForTheLastMonthItCountsAsAWholeReadingDoes) {
  testing::TempDirectory directory;
  const long today = dayNumber(std::chrono::year{2026} / 3 / 12);
  std::vector<Use> uses;
  directory.write("USAGE.LOG", generatedHistory(today, 120, &uses));
  const Text path = directory / "USAGE.LOG";
  TallyPlan plan;
  plan.today = today;
  plan.periods = {7, 30};
  plan.callers = true;
  plan.callersFrom = today - 29;
  plan.latest = 5;

  UseCounter whole(plan);
  readUsageHistory(path, [&](const UsageLineView& use) { whole.add(use); });
  forEachUseFromEnd(path, [&](const UsageLineView& use) { return whole.addLatest(use); });
  UseCounter fromEnd(plan);
  long read = 0;
  forEachUseFromEnd(path, [&](const UsageLineView& use) {
    ++read;
    return fromEnd.addFromEnd(use);
  });
  const UseTally a = whole.finish(), b = fromEnd.finish();
  EXPECT_EQ(a.doorsByPeriod, b.doorsByPeriod);
  EXPECT_EQ(a.periodTotals, b.periodTotals);
  EXPECT_EQ(a.callers, b.callers);
  EXPECT_EQ(a.callerTotal, b.callerTotal);
  ASSERT_EQ(a.latest.size(), 5u);
  ASSERT_EQ(b.latest.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(a.latest[i].moment, b.latest[i].moment);
    EXPECT_EQ(a.latest[i].caller, b.latest[i].caller);
  }
  EXPECT_EQ(dayOf(a.latest[0].moment), today);
  // What a plain count of the generated uses gives, and a reading that stopped
  // about a month back.
  std::int64_t week = 0;
  for (const Use& use : uses) week += use.day > today - 7;
  EXPECT_EQ(a.periodTotals[0], week);
  EXPECT_LT(read, static_cast<long>(uses.size()) * 32 / 100);
}

}  // namespace
}  // namespace zel
