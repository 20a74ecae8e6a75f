#include "menu/top_doors.h"

#include <algorithm>
#include <cstring>

#include "database/door_layout.h"
#include "database/door_record.h"

namespace zel {

static_assert(door_layout::kDescriptionWidth == 25);

namespace {

// Candidates gathered between two cuts beyond the size asked for: at least this
// many, so that a cut costs a few instructions a door.
constexpr std::size_t kLeastRoom = 64;

}  // namespace

void TopDoors::offer(long door, std::string_view doorText) {
  if (doorText.size() < static_cast<std::size_t>(door_layout::kDoorTextLength)) return;
  const std::int64_t count = timesUsedValue(doorText);
  total_ += count;
  // Doors come in their order, so a later door of an equal count is never better.
  if (count <= least_ || size_ == 0) return;
  if (kept_.empty()) kept_.resize(size_ + std::max(size_, kLeastRoom));
  Kept& entry = kept_[used_++];
  entry.count = count;
  entry.door = door;
  std::memcpy(entry.description.data(), doorText.data() + (door_layout::kDescriptionPosition - 1),
              entry.description.size());
  if (used_ == kept_.size()) cut();
}

void TopDoors::countDeleted(std::string_view doorText) {
  if (doorText.size() < static_cast<std::size_t>(door_layout::kDoorTextLength)) return;
  total_ += timesUsedValue(doorText);
}

void TopDoors::cut() {
  if (used_ <= size_) return;
  const auto first = kept_.begin();
  // The better of two: more uses, or of equal uses the earlier door.
  std::nth_element(first, first + static_cast<std::ptrdiff_t>(size_ - 1),
                   first + static_cast<std::ptrdiff_t>(used_), [](const Kept& a, const Kept& b) {
                     return a.count != b.count ? a.count > b.count : a.door < b.door;
                   });
  used_ = size_;
  least_ = kept_[size_ - 1].count;
}

RankedList TopDoors::ranked() const {
  TopDoors best = *this;
  best.cut();
  std::vector<RankedEntry> entries;
  for (std::size_t i = 0; i < best.used_; ++i) {
    const Kept& kept = best.kept_[i];
    entries.push_back(
        {0, kept.door, Text(kept.description.data(), kept.description.size()), kept.count});
  }
  return rankedList(std::move(entries), total_, size_);
}

}  // namespace zel
