// Decimal digits written straight into a text's storage, for the menu, which
// writes the numbers of thousands of doors: two digits a copy, from a table.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace zel {

// "00" to "99", one after the other.
inline constexpr std::array<char, 200> kTwoDigitPairs = [] {
  std::array<char, 200> digits{};
  for (int value = 0; value < 100; ++value) {
    digits[static_cast<std::size_t>(2 * value)] = static_cast<char>('0' + value / 10);
    digits[static_cast<std::size_t>(2 * value + 1)] = static_cast<char>('0' + value % 10);
  }
  return digits;
}();

// The two digits of `value` (0-99) at `at`: 7 gives "07".
inline void placeTwoDigits(char* at, unsigned value) {
  std::memcpy(at, kTwoDigitPairs.data() + 2 * value, 2);
}

// The digits of `value`, without leading zeros, ending just before `end`.
// Returns where the first of them is.
inline char* placeDigitsBefore(char* end, std::uint32_t value) {
  while (value >= 100) {
    end -= 2;
    placeTwoDigits(end, value % 100);
    value /= 100;
  }
  if (value >= 10) {
    end -= 2;
    placeTwoDigits(end, value);
  } else {
    *--end = static_cast<char>('0' + value);
  }
  return end;
}

}  // namespace zel
