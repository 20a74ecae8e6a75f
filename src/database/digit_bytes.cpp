#include "database/digit_bytes.h"

#include <cmath>
#include <cstdint>

#include "database/door_layout.h"
#include "foundation/number_text.h"
#include "foundation/run_error.h"
#include "foundation/text_parts.h"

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

Text digitText(unsigned char byte) {
  const Text digits = numberText(static_cast<std::int16_t>(byte)).substr(1);
  return digits.size() == 1 ? "0" + digits : digits;
}

Text fieldDigits(const Text& text, int position, int width) {
  Text digits;
  for (int offset = 0; offset < width; ++offset) {
    // characterCode of the empty text past the end is the failure we want.
    const int code = characterCode(middlePart(text, position + offset, 1));
    digits += digitText(static_cast<unsigned char>(code));
  }
  return digits;
}

double fieldValue(const Text& text, int position, int width) {
  return numberValue(fieldDigits(text, position, width));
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
