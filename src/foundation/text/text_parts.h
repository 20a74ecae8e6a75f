// Taking texts apart and comparing them. Positions count from 1; counts beyond the
// end of a text are not errors, negative counts are (RunError 5).
#pragma once

#include <cstdint>

#include "foundation/text/text.h"

namespace zel {

// The value of the first byte, 0-255. Throws RunError 5 on the empty text.
int characterCode(const Text& text);
// The one-byte text of a code 0-255. Throws RunError 5 for any other code.
Text characterText(int code);

// The first / last min(count, length) bytes. Throws RunError 5 when count < 0.
Text leftPart(const Text& text, int count);
Text rightPart(const Text& text, int count);
// min(count, length - start + 1) bytes from `start`; empty past the end.
// Throws RunError 5 when start < 1 or count < 0.
Text middlePart(const Text& text, int start, int count);

// a-z become A-Z; every other byte stays.
Text upperCase(const Text& text);
// Same length and same bytes: case and trailing blanks count.
bool sameText(const Text& a, const Text& b);

// a + b. Throws RunError 5 when the result would pass kMaxTextLength.
Text joinTexts(const Text& a, const Text& b);

}  // namespace zel
