#include "history/use_tally.h"

#include <algorithm>
#include <utility>

namespace zel {
namespace {

// A day back from the period's start: uses of another node whose clock is a little
// behind stand a little out of order.
constexpr long kDaysOfSlack = 1;

void raise(CallerCounts& counts, std::string_view field) {
  const auto found = counts.find(field);
  if (found != counts.end()) {
    ++found->second;
  } else {
    counts.emplace(std::string(field), 1);
  }
}

LatestUse latestOf(const UsageLineView& use) {
  return {use.door, callerOfField(use.callerField), momentOf(use)};
}

}  // namespace

UseCounter::UseCounter(TallyPlan plan) : plan_(std::move(plan)) {
  earliestDay_ = plan_.today;
  for (const long days : plan_.periods) earliestDay_ = std::min(earliestDay_, plan_.today - days + 1);
  if (plan_.callers) earliestDay_ = std::min(earliestDay_, plan_.callersFrom);
  wholeHistory_ = plan_.callersOfEachDoor ||
                  (plan_.callers && plan_.callersFrom == std::numeric_limits<long>::min());
  tally_.doorsByPeriod.resize(plan_.periods.size());
  tally_.periodTotals.resize(plan_.periods.size());
}

void UseCounter::count(const UsageLineView& use) {
  if (use.day > plan_.today) return;
  for (std::size_t i = 0; i < plan_.periods.size(); ++i) {
    if (use.day < plan_.today - plan_.periods[i] + 1) continue;
    ++tally_.doorsByPeriod[i][use.door];
    ++tally_.periodTotals[i];
  }
  if (plan_.callers && use.day >= plan_.callersFrom) {
    raise(tally_.callers, use.callerField);
    ++tally_.callerTotal;
  }
  if (plan_.callersOfEachDoor) raise(tally_.callersByDoor[use.door], use.callerField);
}

void UseCounter::add(const UsageLineView& use) {
  count(use);
  if (plan_.latest == 0) return;
  if (ring_.size() < plan_.latest) {
    ring_.push_back(latestOf(use));
  } else {
    ring_[next_] = latestOf(use);
    next_ = (next_ + 1) % plan_.latest;
  }
}

bool UseCounter::addFromEnd(const UsageLineView& use) {
  const bool neededByCounts = wholeHistory_ || use.day >= earliestDay_ - kDaysOfSlack;
  if (neededByCounts) count(use);
  if (tally_.latest.size() < plan_.latest) tally_.latest.push_back(latestOf(use));
  return neededByCounts || tally_.latest.size() < plan_.latest;
}

UseTally UseCounter::finish() {
  if (!ring_.empty()) {
    // The ring in file order from its oldest, then turned: the last first.
    std::rotate(ring_.begin(), ring_.begin() + static_cast<std::ptrdiff_t>(next_), ring_.end());
    std::reverse(ring_.begin(), ring_.end());
    tally_.latest = std::move(ring_);
  }
  return std::move(tally_);
}

}  // namespace zel
