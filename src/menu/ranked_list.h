// A top list: the doors or callers used most, ranked, with their counts and the
// total the shares are taken of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/text/text.h"

namespace zel {

struct RankedEntry {
  long rank = 0;  // 1 for the most used; equal counts share a rank ("1, 2, 2, 4")
  long door = 0;  // the door's number; 0 for a caller
  Text label;     // CP437 as stored: the door's description or the caller's name
  std::int64_t count = 0;
};

struct RankedList {
  std::vector<RankedEntry> entries;  // most used first
  std::int64_t total = 0;            // every use of the period, listed or not
};

// The `size` entries of `candidates` with the highest counts, most first; equal
// counts in door order, then by their labels' bytes. Entries of no use are left
// out. Ranks are given here; `total` is kept for the shares.
RankedList rankedList(std::vector<RankedEntry> candidates, std::int64_t total, std::size_t size);

// The share of `count` in `total` in tenths of a percent, rounded half up: 1 of 8
// is 125 (12.5%). 0 for a total of 0.
std::int64_t shareInTenths(std::int64_t count, std::int64_t total);

}  // namespace zel
