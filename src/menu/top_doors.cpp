#include "menu/top_doors.h"

#include <algorithm>

#include "database/door_layout.h"
#include "database/door_record.h"

namespace zel {
namespace {

// The heap's order: the entry that would be dropped first on top. Doors come in
// their order, so of equal counts the later door is dropped first.
bool keptBefore(const RankedEntry& a, const RankedEntry& b) {
  return a.count != b.count ? a.count > b.count : a.door < b.door;
}

}  // namespace

void TopDoors::offer(long door, std::string_view doorText) {
  if (doorText.size() < static_cast<std::size_t>(door_layout::kDoorTextLength)) return;
  const std::int64_t count = timesUsedValue(doorText);
  total_ += count;
  if (count == 0 || size_ == 0) return;
  if (heap_.size() == size_) {
    if (count <= heap_.front().count) return;
    std::pop_heap(heap_.begin(), heap_.end(), keptBefore);
    heap_.pop_back();
  }
  heap_.push_back({0, door,
                   Text(doorText.substr(door_layout::kDescriptionPosition - 1,
                                        door_layout::kDescriptionWidth)),
                   count});
  std::push_heap(heap_.begin(), heap_.end(), keptBefore);
}

RankedList TopDoors::ranked() const { return rankedList(heap_, total_, size_); }

}  // namespace zel
