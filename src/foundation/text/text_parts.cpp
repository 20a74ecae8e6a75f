/*
 * Cuts, joins, compares and upper-cases texts byte by byte. The three part functions first refuse
 * bad arguments with a RunError, then clamp the count to the bytes available, so a count that is
 * too large shortens the result instead of failing.
 */
#include "foundation/text/text_parts.h"

#include <algorithm>

#include "foundation/run_error.h"

namespace zel {
namespace {

void requireCount(int count) {
  if (count < 0) throw RunError(errc::kIllegalFunctionCall);
}

// Needs a count already passed by requireCount: a negative one would turn into a huge size_t and
// select the whole text.
std::size_t atMost(int count, std::size_t length) {
  return std::min(static_cast<std::size_t>(count), length);
}

}  // namespace

int characterCode(const Text& text) {
  if (text.empty()) throw RunError(errc::kIllegalFunctionCall);
  // Where char is signed, byte 0xFF would otherwise come out as -1 instead of 255.
  return static_cast<unsigned char>(text.front());
}

Text characterText(int code) {
  if (code < 0 || code > 255) throw RunError(errc::kIllegalFunctionCall);
  return Text(1, static_cast<char>(static_cast<unsigned char>(code)));
}

Text leftPart(const Text& text, int count) {
  requireCount(count);
  return text.substr(0, atMost(count, text.size()));
}

Text rightPart(const Text& text, int count) {
  requireCount(count);
  return text.substr(text.size() - atMost(count, text.size()));
}

Text middlePart(const Text& text, int start, int count) {
  if (start < 1) throw RunError(errc::kIllegalFunctionCall);
  requireCount(count);
  const auto offset = static_cast<std::size_t>(start - 1);
  // Must precede the subtraction below, which would wrap around for an offset past the end. With
  // "abc", start 2 and count 5, the offset is 1 and min(5, 2) bytes give "bc".
  if (offset >= text.size()) return {};
  return text.substr(offset, atMost(count, text.size() - offset));
}

Text upperCase(const Text& text) {
  Text upper = text;
  // Only ASCII letters: bytes from 0x80 up are CP437 glyphs whose case no caller needs.
  for (char& byte : upper)
    if (byte >= 'a' && byte <= 'z') byte = static_cast<char>(byte - 'a' + 'A');
  return upper;
}

bool sameText(const Text& a, const Text& b) { return a == b; }

Text joinTexts(const Text& a, const Text& b) {
  if (a.size() + b.size() > kMaxTextLength) throw RunError(errc::kIllegalFunctionCall);
  return a + b;
}

}  // namespace zel
