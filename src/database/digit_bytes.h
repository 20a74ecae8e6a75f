// Digit bytes: how ZEL.DAT stores its numbers. Each byte stands for the two
// decimal digits of its value (7 is "07", 42 is "42"); a field's bytes read as the
// concatenation of their digit texts. A stray byte of 100 or more simply
// contributes its three digits (123 is "123"), so (1, 123) reads as 1123.
#pragma once

#include <cstddef>
#include <string_view>

#include "foundation/text/text.h"

namespace zel {

// The digit text of one byte held in place, for the menu, which reads every
// record's digits and so should not allocate a Text for each.
struct ByteDigits {
  char digits[3];
  std::size_t size;  // 2, or 3 for a stray byte of 100 or more

  std::string_view view() const { return {digits, size}; }
};

// What the number texts give for the byte's value: its bare digits, with a "0" in
// front of a single digit.
inline ByteDigits byteDigits(unsigned char byte) {
  const auto digit = [](int value) { return static_cast<char>('0' + value); };
  if (byte < 100) return {{digit(byte / 10), digit(byte % 10), '\0'}, 2};
  return {{digit(byte / 100), digit(byte / 10 % 10), digit(byte % 10)}, 3};
}

// The digit text of one byte value 0-255: "07", "42", "123".
Text digitText(unsigned char byte);

// The digit texts of `width` bytes from text position `position` (from 1),
// concatenated: (9, 99, 99) gives "099999". Throws RunError 5 when the text ends
// before the last of them.
Text fieldDigits(const Text& text, int position, int width);

// The number a field's digit texts read as: (0, 0, 12) is 12, (1, 123) is 1123.
// Throws RunError 5 as fieldDigits.
double fieldValue(const Text& text, int position, int width);

// The record count held by a header text's first two bytes. Throws RunError 5
// for a header shorter than two bytes.
double headerRecordCount(const Text& headerText);

// A whole number 0-999999 as three digit bytes: 12 gives (0, 0, 12), 999999
// gives (99, 99, 99). Throws RunError 5 for anything else (the counter stops at
// 999999).
Text encodeTimesUsed(double count);

// A whole number 0-9999 as the header's two digit bytes: 105 gives (1, 5).
// Throws RunError 5 for anything else.
Text encodeRecordCount(double count);

// The byte of a two-character number piece of a text, as the time and date bytes
// are made from "HH:MM:SS" and "MM-DD-YYYY": ("09:05:00", 4) gives the byte 5.
// Throws RunError 5 when the piece's value is not a byte value.
Text pieceByte(const Text& text, int position);

}  // namespace zel
