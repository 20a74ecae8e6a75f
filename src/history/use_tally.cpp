#include "history/use_tally.h"

#include <algorithm>
#include <utility>

namespace zel {
namespace {

// A day back from the period's start: uses of another node whose clock is a little
// behind stand a little out of order.
constexpr long kDaysOfSlack = 1;

// Doors counted in rows by their number; a number no ZEL.DAT can hold is counted
// in the totals only.
constexpr long kMostDoors = 9999;

// Fibonacci hashing: the key's bits spread over the slot's number.
std::size_t slotOf(std::uint64_t key, std::size_t slots) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 32) & (slots - 1);
}

}  // namespace

void UseCounter::PairCounts::add(std::uint64_t key) {
  // Kept at most half full, so that a probe ends soon.
  if (2 * (used_ + 1) > slots_.size()) grow();
  for (std::size_t at = slotOf(key, slots_.size());; at = (at + 1) & (slots_.size() - 1)) {
    Slot& slot = slots_[at];
    if (slot.keyPlusOne == key + 1) {
      ++slot.count;
      return;
    }
    if (slot.keyPlusOne == 0) {
      slot = {key + 1, 1};
      ++used_;
      return;
    }
  }
}

void UseCounter::PairCounts::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
  for (const Slot& slot : old) {
    if (slot.keyPlusOne == 0) continue;
    std::size_t at = slotOf(slot.keyPlusOne - 1, slots_.size());
    while (slots_[at].keyPlusOne != 0) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = slot;
  }
}

UseCounter::UseCounter(TallyPlan plan) : plan_(std::move(plan)) {
  earliestDay_ = plan_.today;
  for (const long days : plan_.periods)
    earliestDay_ = std::min(earliestDay_, plan_.today - days + 1);
  if (plan_.callers) earliestDay_ = std::min(earliestDay_, plan_.callersFrom);
  wholeHistory_ = plan_.callersOfEachDoor ||
                  (plan_.callers && plan_.callersFrom == std::numeric_limits<long>::min());
  periodDoors_.assign(plan_.periods.size(), std::vector<std::int64_t>(kMostDoors + 1));
  tally_.periodTotals.resize(plan_.periods.size());
  ring_.resize(plan_.latest);
}

std::uint32_t UseCounter::callerNumber(std::string_view field) {
  const auto found = callerNumbers_.find(field);
  if (found != callerNumbers_.end()) return found->second;
  const auto number = static_cast<std::uint32_t>(callerFields_.size());
  callerFields_.emplace_back(field);
  callerUses_.push_back(0);
  callerNumbers_.emplace(std::string(field), number);
  return number;
}

void UseCounter::count(const UsageLineView& use) {
  if (use.day > plan_.today) return;
  const bool rowed = use.door >= 0 && use.door <= kMostDoors;
  for (std::size_t i = 0; i < plan_.periods.size(); ++i) {
    if (use.day < plan_.today - plan_.periods[i] + 1) continue;
    if (rowed) ++periodDoors_[i][static_cast<std::size_t>(use.door)];
    ++tally_.periodTotals[i];
  }
  const bool caller = plan_.callers && use.day >= plan_.callersFrom;
  if (!caller && !plan_.callersOfEachDoor) return;
  const std::optional<std::string_view> counted = plan_.merges.countedAs(use.callerField);
  if (caller) ++tally_.callerTotal;
  if (!counted) {
    if (caller) ++tally_.hiddenUses;
    return;
  }
  const std::uint32_t number = callerNumber(*counted);
  if (caller) ++callerUses_[number];
  if (plan_.callersOfEachDoor && rowed)
    doorCallerUses_.add(static_cast<std::uint64_t>(use.door) << 32 | number);
}

void UseCounter::add(const UsageLineView& use) { count(use); }

bool UseCounter::addLatest(const UsageLineView& use) {
  if (fromEnd_ < plan_.latest) keep(use);
  return fromEnd_ < plan_.latest;
}

bool UseCounter::addFromEnd(const UsageLineView& use) {
  const bool neededByCounts = wholeHistory_ || use.day >= earliestDay_ - kDaysOfSlack;
  if (neededByCounts) count(use);
  if (fromEnd_ < plan_.latest) keep(use);
  return neededByCounts || fromEnd_ < plan_.latest;
}

void UseCounter::keep(const UsageLineView& use) {
  const std::optional<std::string_view> counted = plan_.merges.countedAs(use.callerField);
  if (!counted) return;  // a hidden caller's use is no latest use of the lists
  LatestUse& kept = ring_[fromEnd_++];
  kept.door = use.door;
  kept.caller.assign(*counted);  // the field for now, its name at the end
  kept.moment = momentOf(use);
}

UseTally UseCounter::finish() {
  tally_.doorsByPeriod.resize(plan_.periods.size());
  for (std::size_t i = 0; i < plan_.periods.size(); ++i)
    for (std::size_t door = 0; door < periodDoors_[i].size(); ++door)
      if (periodDoors_[i][door] > 0)
        tally_.doorsByPeriod[i][static_cast<long>(door)] = periodDoors_[i][door];
  for (std::size_t number = 0; number < callerFields_.size(); ++number)
    if (callerUses_[number] > 0) tally_.callers.emplace(callerFields_[number], callerUses_[number]);
  if (plan_.callersOfEachDoor) {
    // Each caller's name made once, however many doors the caller used.
    tally_.callerNames.reserve(callerFields_.size());
    for (const std::string& field : callerFields_)
      tally_.callerNames.push_back(callerOfField(field));
    doorCallerUses_.forEach([this](std::uint64_t key, std::int64_t uses) {
      DoorCallers& door = tally_.callersByDoor[static_cast<long>(key >> 32)];
      door.callers.push_back({static_cast<std::uint32_t>(key & 0xFFFFFFFF), uses});
      door.total += uses;
    });
  }
  ring_.resize(fromEnd_);
  for (LatestUse& use : ring_) use.caller = callerOfField(use.caller);
  tally_.latest = std::move(ring_);
  return std::move(tally_);
}

}  // namespace zel
