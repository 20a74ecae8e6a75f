#include "database/digit_bytes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "database/door_layout.h"
#include "foundation/run_error.h"
#include "foundation/text/number_text.h"
#include "foundation/text/text_parts.h"

namespace zel {
namespace {

// A number text without its sign position.
Text bareDigits(float value) { return numberText(value).substr(1); }

// A whole number of at most 2 * byteCount digits as byteCount digit bytes: its
// digits padded with "0" on the left, cut into two-character pieces, each piece
// stored as the byte of its value.
Text encodeDigitBytes(double count, int byteCount) {
  const int digitCount = 2 * byteCount;
  const double largest = std::pow(10.0, digitCount) - 1.0;
  if (!(count >= 0.0 && count <= largest) || std::floor(count) != count) {
    throw RunError(errc::kIllegalFunctionCall);
  }
  const Text digits = bareDigits(toSingle(count));
  const Text padded = Text(static_cast<std::size_t>(digitCount) - digits.size(), '0') + digits;
  Text bytes;
  for (int piece = 0; piece < byteCount; ++piece) bytes += pieceByte(padded, 2 * piece + 1);
  return bytes;
}

}  // namespace

Text digitText(unsigned char byte) { return Text(byteDigits(byte).view()); }

Text fieldDigits(const Text& text, int position, int width) {
  Text digits;
  digits.reserve(static_cast<std::size_t>(3 * std::max(width, 0)));
  for (int offset = 0; offset < width; ++offset) {
    // A position before the text or past its end is the empty-text failure.
    const int at = position + offset;
    if (at < 1 || static_cast<std::size_t>(at) > text.size()) {
      throw RunError(errc::kIllegalFunctionCall);
    }
    digits += byteDigits(static_cast<unsigned char>(text[static_cast<std::size_t>(at - 1)])).view();
  }
  return digits;
}

double fieldValue(const Text& text, int position, int width) {
  const Text digits = fieldDigits(text, position, width);
  // Plain digits: their value is exact in a double up to 15 of them.
  if (digits.size() > 15) return numberValue(digits);
  double value = 0;
  for (const char digit : digits) value = value * 10 + (digit - '0');
  return value;
}

double headerRecordCount(const Text& headerText) {
  return fieldValue(headerText, door_layout::kRecordCountPosition, door_layout::kRecordCountWidth);
}

Text encodeTimesUsed(double count) { return encodeDigitBytes(count, door_layout::kTimesUsedWidth); }

Text encodeRecordCount(double count) {
  return encodeDigitBytes(count, door_layout::kRecordCountWidth);
}

Text pieceByte(const Text& text, int position) {
  return characterText(roundToInt16(numberValue(middlePart(text, position, 2))));
}

}  // namespace zel
