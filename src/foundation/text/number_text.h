// Text forms of numbers and the number value of a text. Every number text starts
// with a sign position: a blank for a non-negative value, "-" otherwise.
#pragma once

#include <cstdint>

#include "foundation/text/text.h"

namespace zel {

// Integer form: « 0», « 255», «-32768». Never fails.
Text numberText(std::int16_t value);
// Single form: 7 significant digits, exponent letter "E" (« 1E+07», « .5»).
Text numberText(float value);
// Double form: 15 significant digits, exponent letter "D" (« 1D+20»).
Text numberText(double value);

// The number a text holds: decimal with optional exponent, "&H"/"&O" forms and
// type marks. A text without digits is 0. Throws RunError 6 (overflow, bad &H/&O)
// or 13 (a type mark that the number does not fit).
double numberValue(const Text& text);

// Nearest integer, a tie going to the even one. Throws RunError 6 out of range.
std::int16_t roundToInt16(double value);
std::int32_t roundToInt32(double value);

// A double stored into a single, rounded to nearest. Throws RunError 6 beyond the
// single range.
float toSingle(double value);

}  // namespace zel
