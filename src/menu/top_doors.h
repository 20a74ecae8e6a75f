// The doors used most of all time, gathered during the menu's own pass over
// ZEL.DAT: a door costs a comparison unless it is among the most used so far, and
// then a copy of its description into a short row of plain entries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "menu/ranked_list.h"

namespace zel {

class TopDoors {
 public:
  // The `size` doors used most.
  explicit TopDoors(std::size_t size) : size_(size) {}

  // A door the menu lists, in door order. A text too short to decode counts
  // nothing.
  void offer(long door, std::string_view doorText);

  // The list, the total of every listed door's uses.
  RankedList ranked() const;

 private:
  struct Kept {
    std::int64_t count;
    long door;
    std::array<char, 25> description;
  };

  std::size_t size_;
  std::int64_t total_ = 0;
  std::vector<Kept> kept_;  // the most used first; of equal counts the earlier door
};

}  // namespace zel
