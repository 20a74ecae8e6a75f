// The doors used most of all time, gathered during the menu's own pass over
// ZEL.DAT: a door costs a comparison unless it is among the most used so far, and
// then a copy of its description into a row of plain entries that is cut back to
// the size asked for whenever it is full, so that even doors that come in rising
// order cost a few instructions each.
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

  // A deleted door: the uses its record keeps count in the total, as the
  // history's lists count the uses of a door deleted since; it takes no row.
  void countDeleted(std::string_view doorText);

  // The list, the total of every door's uses, deleted ones' too.
  RankedList ranked() const;

 private:
  struct Kept {
    std::int64_t count;
    long door;
    std::array<char, 25> description;
  };
  // Keeps the `size_` best of kept_, and the count a door must pass from then on.
  void cut();

  std::size_t size_;
  std::int64_t total_ = 0;
  std::int64_t least_ = 0;  // once cut: the count of the last kept, which a door must pass
  std::vector<Kept> kept_;  // room for the candidates, the first used_ of them in no order
  std::size_t used_ = 0;
};

}  // namespace zel
