#include "menu/top_doors.h"

#include <algorithm>
#include <cstring>

#include "database/door_layout.h"
#include "database/door_record.h"

namespace zel {

static_assert(door_layout::kDescriptionWidth == 25);

void TopDoors::offer(long door, std::string_view doorText) {
  if (doorText.size() < static_cast<std::size_t>(door_layout::kDoorTextLength)) return;
  const std::int64_t count = timesUsedValue(doorText);
  total_ += count;
  if (count == 0 || size_ == 0) return;
  // Doors come in their order, so a later door of an equal count goes after.
  if (kept_.size() == size_ && count <= kept_.back().count) return;
  const auto place = std::find_if(kept_.begin(), kept_.end(),
                                  [count](const Kept& kept) { return kept.count < count; }) -
                     kept_.begin();
  if (kept_.size() == size_) kept_.pop_back();
  Kept entry{count, door, {}};
  std::memcpy(entry.description.data(), doorText.data() + (door_layout::kDescriptionPosition - 1),
              entry.description.size());
  kept_.insert(kept_.begin() + place, entry);
}

RankedList TopDoors::ranked() const {
  std::vector<RankedEntry> entries;
  for (const Kept& kept : kept_)
    entries.push_back(
        {0, kept.door, Text(kept.description.data(), kept.description.size()), kept.count});
  return rankedList(std::move(entries), total_, size_);
}

}  // namespace zel
