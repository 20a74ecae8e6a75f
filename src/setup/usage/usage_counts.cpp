#include "setup/usage/usage_counts.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "history/calendar.h"
#include "history/usage_line.h"
#include "history/visit_pairs.h"

namespace zel {
namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameWithoutCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

// The uses of one day come in long runs, since the file is in time order: the
// count of the day is kept at hand until the run ends.
class RunningCount {
 public:
  explicit RunningCount(std::map<long, long>& counts) : counts_(counts) {}
  void add(long key) {
    if (current_ == nullptr || key != key_) {
      key_ = key;
      current_ = &counts_[key];
    }
    ++*current_;
  }

 private:
  std::map<long, long>& counts_;
  long key_ = 0;
  long* current_ = nullptr;  // map nodes stay where they are
};

// Counts by door in a row indexed by the door's number, which a board's doors
// keep small; a line naming a door beyond it (a hand-edited one) goes to a map.
class DoorTally {
 public:
  void add(long door) {
    if (door >= 0 && door < kMostInRow) {
      const auto index = static_cast<std::size_t>(door);
      if (index >= row_.size()) row_.resize(index + 1, 0);
      ++row_[index];
      return;
    }
    ++beyond_[door];
  }
  std::map<long, long> counts() const {
    std::map<long, long> all = beyond_;
    for (std::size_t door = 0; door < row_.size(); ++door)
      if (row_[door] != 0) all[static_cast<long>(door)] = row_[door];
    return all;
  }

 private:
  static constexpr long kMostInRow = 100000;
  std::vector<long> row_;
  std::map<long, long> beyond_;
};

// Counts by a 64-bit key in one flat table, open addressing with linear probing:
// a caller's doors touch a slot or two of one array, where a table of nodes
// would miss the cache on every line.
class KeyTally {
 public:
  void add(std::uint64_t key) {
    if ((used_ + 1) * 2 > slots_.size()) grow();
    std::size_t at = slotOf(key);
    while (slots_[at].uses != 0 && slots_[at].key != key) at = (at + 1) & (slots_.size() - 1);
    if (slots_[at].uses == 0) {
      slots_[at].key = key;
      ++used_;
    }
    ++slots_[at].uses;
  }
  template <typename Each>
  void forEach(Each each) const {
    for (const Slot& slot : slots_)
      if (slot.uses != 0) each(slot.key, slot.uses);
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    long uses = 0;  // 0: a free slot
  };
  std::size_t slotOf(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 32) & (slots_.size() - 1);
  }
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
    for (const Slot& slot : old) {
      if (slot.uses == 0) continue;
      std::size_t at = slotOf(slot.key);
      while (slots_[at].uses != 0) at = (at + 1) & (slots_.size() - 1);
      slots_[at] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

// Callers numbered as they first appear, and each caller's doors by that number.
class CallerTally {
 public:
  void add(std::string_view field, long door, bool withDoors) {
    auto found = numbers_.find(field);
    if (found == numbers_.end())
      found = numbers_.emplace(std::string(field), static_cast<std::uint32_t>(uses_.size())).first;
    const std::uint32_t number = found->second;
    if (number == uses_.size()) uses_.push_back(0);
    ++uses_[number];
    if (withDoors)
      doors_.add(static_cast<std::uint64_t>(number) << 32 | static_cast<std::uint32_t>(door));
  }
  void fill(UsageCounts& counts) const {
    std::vector<CallerCount*> byNumber(uses_.size());
    for (const auto& [field, number] : numbers_) {
      CallerCount& count = counts.byCaller[field];
      count.uses = uses_[number];
      byNumber[number] = &count;
    }
    doors_.forEach([&](std::uint64_t key, long uses) {
      byNumber[key >> 32]->doors[static_cast<long>(static_cast<std::uint32_t>(key))] = uses;
    });
  }

 private:
  std::unordered_map<std::string, std::uint32_t, FieldHash, std::equal_to<>> numbers_;
  std::vector<long> uses_;
  KeyTally doors_;
};

}  // namespace

void VisitTime::add(const VisitEnd& end, long minSeconds) {
  if (end.how == VisitEnd::How::kUnseen) {
    ++unseen;
  } else if (end.seconds < minSeconds) {
    ++shortVisits;
  } else {
    ++visits;
    seconds += end.seconds;
    longest = std::max(longest, end.seconds);
  }
}

UsageCounts countUses(const Text& path, const UsageFilter& filter) {
  UsageCounts counts;
  const std::optional<Text> callerField =
      filter.caller ? std::optional<Text>(zel::callerField(*filter.caller)) : std::nullopt;
  RunningCount days(counts.byDay);
  DoorTally doors;
  DoorTally wholeDoors;
  CallerTally callers;
  const bool callerDoors = filter.callerDoors;
  std::unordered_set<std::string, FieldHash, std::equal_to<>> hidden;
  VisitPairs visits;
  const auto onEnd = [&](const VisitEnd& end) {
    const std::optional<PairedUse> began = visits.end(end);
    if (!began) {
      ++counts.unpairedEnds;
      return;
    }
    if (!began->counted) return;
    counts.time.add(end, filter.minSeconds);
    counts.timeByDoor[began->door].add(end, filter.minSeconds);
    if (!began->countedAs.empty())
      counts.timeByCaller[began->countedAs].add(end, filter.minSeconds);
  };
  const auto onUse = [&](const UsageLineView& use) {
    wholeDoors.add(use.door);
    bool inView = !(filter.firstDay && use.day < *filter.firstDay) &&
                  !(filter.lastDay && use.day > *filter.lastDay) &&
                  !(filter.door && use.door != *filter.door);
    // A name counts as the caller the sysop said it is; --caller finds a hidden one.
    std::optional<std::string_view> counted;
    std::string_view caller = use.callerField;
    if (inView) {
      counted = filter.merges.countedAs(use.callerField);
      caller = counted.value_or(use.callerField);
      inView = !callerField || sameWithoutCase(caller, *callerField);
    }
    const bool named = counted || callerField;
    if (filter.visitTimes) visits.use(use, inView, named ? caller : std::string_view());
    if (!inView) return;
    ++counts.uses;
    const UseMoment moment = momentOf(use);
    if (!counts.first || moment < *counts.first) counts.first = moment;
    if (!counts.last || *counts.last < moment) counts.last = moment;
    doors.add(use.door);
    days.add(use.day);
    ++counts.byHour[static_cast<std::size_t>(use.hour)];
    ++counts.byWeekday[static_cast<std::size_t>(weekdayOfDay(use.day))];
    if (!filter.byCaller) return;
    if (named) {
      callers.add(caller, use.door, callerDoors);
    } else {
      ++counts.hiddenUses;
      hidden.emplace(use.callerField);
    }
  };
  counts.findings =
      filter.visitTimes ? readUsageHistory(path, onUse, onEnd) : readUsageHistory(path, onUse);
  counts.byDoor = doors.counts();
  counts.wholeHistoryByDoor = wholeDoors.counts();
  callers.fill(counts);
  counts.hiddenNames = static_cast<long>(hidden.size());
  return counts;
}

}  // namespace zel
