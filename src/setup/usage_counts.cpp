/*
 * Tallies the uses in a history file in a single pass, with a callback that gets one parsed line
 * at a time. Each use first counts toward its door's whole-history total; only those that pass the
 * filter reach the other tallies. Callers are gathered only on request.
 */
#include "setup/usage_counts.h"

#include "history/calendar.h"
#include "history/usage_line.h"

namespace zel {
namespace {

// Changes ASCII letters only, whatever the locale; other bytes must match exactly.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameWithoutCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

// The uses of one door or day come in long runs, since the file is in time order:
// a count is kept apart until the run ends.
class RunningCount {
 public:
  explicit RunningCount(std::map<long, long>& counts) : counts_(counts) {}
  void add(long key) {
    // Within a run the kept pointer saves the map lookup.
    if (current_ != nullptr && key == key_) {
      ++*current_;
      return;
    }
    key_ = key;
    current_ = &counts_[key];
    ++*current_;
  }

 private:
  std::map<long, long>& counts_;
  long key_ = 0;
  long* current_ = nullptr;  // map nodes stay where they are
};

}  // namespace

UsageCounts countUses(const Text& path, const UsageFilter& filter) {
  UsageCounts counts;
  // The wanted name is brought into the history's field form once, before reading. The zel:: is
  // needed because the new variable already hides the function of that name.
  const std::optional<Text> callerField =
      filter.caller ? std::optional<Text>(zel::callerField(*filter.caller)) : std::nullopt;
  RunningCount days(counts.byDay);
  RunningCount wholeDoors(counts.wholeHistoryByDoor);
  counts.findings = readUsageHistory(path, [&](const UsageLineView& use) {
    // Must stay ahead of the filter tests, or these totals would shrink with the filter.
    wholeDoors.add(use.door);
    if (filter.firstDay && use.day < *filter.firstDay) return;
    if (filter.lastDay && use.day > *filter.lastDay) return;
    if (filter.door && use.door != *filter.door) return;
    if (callerField && !sameWithoutCase(use.callerField, *callerField)) return;
    ++counts.uses;
    const UseMoment moment = momentOf(use);
    // Compared rather than taken from the file's order, so a line out of order still gives the
    // right ends.
    if (!counts.first || moment < *counts.first) counts.first = moment;
    if (!counts.last || *counts.last < moment) counts.last = moment;
    ++counts.byDoor[use.door];
    days.add(use.day);
    ++counts.byHour[static_cast<std::size_t>(use.hour)];
    ++counts.byWeekday[static_cast<std::size_t>(weekdayOfDay(use.day))];
    if (!filter.byCaller) return;
    // Looked up first, so that a string is built only for a caller not met before.
    auto found = counts.byCaller.find(use.callerField);
    if (found == counts.byCaller.end())
      found = counts.byCaller.emplace(std::string(use.callerField), CallerCount{}).first;
    ++found->second.uses;
    ++found->second.doors[use.door];
  });
  return counts;
}

}  // namespace zel
