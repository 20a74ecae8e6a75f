/*
 * Cuts a set of counted candidates down to a ranked top list and works out shares as whole tenths
 * of a percent. Ranks are given after the sort and the cut, since each is derived from the entry
 * before.
 */
#include "menu/ranked_list.h"

#include <algorithm>
#include <tuple>

namespace zel {

RankedList rankedList(std::vector<RankedEntry> candidates, std::int64_t total, std::size_t size) {
  std::erase_if(candidates, [](const RankedEntry& entry) { return entry.count <= 0; });
  const auto before = [](const RankedEntry& a, const RankedEntry& b) {
    // The counts are swapped between the two sides to sort them downwards, while door and label
    // sort upwards.
    return std::tie(b.count, a.door, a.label) < std::tie(a.count, b.door, b.label);
  };
  // The limit keeps partial_sort's middle iterator inside the vector when there are fewer
  // candidates than asked for.
  const std::size_t kept = std::min(size, candidates.size());
  std::partial_sort(candidates.begin(), candidates.begin() + static_cast<long>(kept),
                    candidates.end(), before);
  candidates.resize(kept);
  for (std::size_t i = 0; i < candidates.size(); ++i)
    candidates[i].rank = i > 0 && candidates[i].count == candidates[i - 1].count
                             ? candidates[i - 1].rank
                             : static_cast<long>(i) + 1;
  return {std::move(candidates), total};
}

std::int64_t shareInTenths(std::int64_t count, std::int64_t total) {
  if (total <= 0) return 0;
  // Adding half the divisor rounds in whole numbers: 2 of 3 gives 4003 / 6 = 667, or 66.7%.
  return (count * 2000 + total) / (2 * total);
}

}  // namespace zel
