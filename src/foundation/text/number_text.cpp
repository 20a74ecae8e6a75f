#include "foundation/text/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string_view>

namespace zel {
namespace {

constexpr char kBlank = ' ';
constexpr char kMinus = '-';
constexpr char kPlus = '+';
constexpr char kPoint = '.';

// Every significant digit of a double's exact decimal value fits in this many: the
// longest, of the smallest subnormals, has 767. Beyond the last one the digits are
// zeros, so formatting with this precision never rounds.
constexpr int kExactPrecision = 780;
// Every magnitude is first rounded to this many significant digits.
constexpr std::size_t kFirstRounding = 16;

struct FloatingForm {
  std::size_t digits;  // significant digits kept
  char exponentLetter;
  double wholeLimit;  // 10^digits: whole numbers below it have no more digits
};
constexpr FloatingForm kSingleForm{7, 'E', 1e7};
constexpr FloatingForm kDoubleForm{15, 'D', 1e15};

// A magnitude as d1...dn x 10^lastPower, d1 not zero and dn not zero.
struct DecimalDigits {
  std::string digits;
  int lastPower = 0;
};

void dropTrailingZeros(DecimalDigits& value) {
  const auto last = value.digits.find_last_not_of('0');
  value.lastPower += static_cast<int>(value.digits.size() - (last + 1));
  value.digits.erase(last + 1);
}

// Whole numbers below this are exact in a double and have at most 16 digits.
constexpr double kExactWholeLimit = 9007199254740992.0;  // 2^53

// The exact decimal value of a positive finite double.
DecimalDigits exactDigits(double magnitude) {
  // Door numbers and counts: their digits come straight from the integer, which
  // is also far cheaper than writing out 780 digits.
  if (magnitude < kExactWholeLimit && magnitude == std::floor(magnitude)) {
    char whole[24];
    auto* const end = std::to_chars(std::begin(whole), std::end(whole),
                                    static_cast<unsigned long long>(magnitude))
                          .ptr;
    DecimalDigits value;
    value.digits.assign(whole, end);
    dropTrailingZeros(value);
    return value;
  }
  char buffer[kExactPrecision + 16];
  auto* const end = std::to_chars(std::begin(buffer), std::end(buffer), magnitude,
                                  std::chars_format::scientific, kExactPrecision)
                        .ptr;
  // The form is d.ddd...e+XX or d.ddd...e-XXX.
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  const auto exponentAt = text.find('e');
  DecimalDigits value;
  value.digits.push_back(text[0]);
  value.digits.append(text.substr(2, exponentAt - 2));
  // from_chars takes no "+", so the exponent's sign is read apart.
  const bool negativePower = text[exponentAt + 1] == kMinus;
  int firstPower = 0;
  std::from_chars(text.data() + exponentAt + 2, text.data() + text.size(), firstPower);
  if (negativePower) firstPower = -firstPower;
  value.lastPower = firstPower - static_cast<int>(value.digits.size() - 1);
  dropTrailingZeros(value);
  return value;
}

// Keeps `count` significant digits, a cut-off first digit of 5 or more rounding up.
void roundHalfUp(DecimalDigits& value, std::size_t count) {
  if (value.digits.size() <= count) return;
  const bool up = value.digits[count] >= '5';
  value.lastPower += static_cast<int>(value.digits.size() - count);
  value.digits.erase(count);
  if (up) {
    std::size_t kept = count;
    while (kept > 0 && value.digits[kept - 1] == '9') --kept;
    value.lastPower += static_cast<int>(count - kept);
    value.digits.erase(kept);
    if (kept == 0)
      value.digits.push_back('1');  // all nines: one power of ten higher
    else
      ++value.digits[kept - 1];
  }
  dropTrailingZeros(value);
}

Text fixedForm(const DecimalDigits& value) {
  const auto n = static_cast<int>(value.digits.size());
  const int beforePoint = n + value.lastPower;
  if (beforePoint >= n) return value.digits + Text(static_cast<std::size_t>(beforePoint - n), '0');
  if (beforePoint > 0) {
    const auto split = static_cast<std::size_t>(beforePoint);
    return value.digits.substr(0, split) + kPoint + value.digits.substr(split);
  }
  // No "0" before the point.
  return kPoint + Text(static_cast<std::size_t>(-beforePoint), '0') + value.digits;
}

Text exponentForm(const DecimalDigits& value, char letter) {
  Text text(1, value.digits[0]);
  if (value.digits.size() > 1) text += kPoint + value.digits.substr(1);
  const int power = value.lastPower + static_cast<int>(value.digits.size()) - 1;
  text += letter;
  text += power >= 0 ? kPlus : kMinus;
  const int magnitude = std::abs(power);
  if (magnitude >= 100) text += static_cast<char>('0' + magnitude / 100);
  text += static_cast<char>('0' + magnitude / 10 % 10);
  text += static_cast<char>('0' + magnitude % 10);
  return text;
}

Text floatingText(double value, FloatingForm form) {
  Text text(1, std::signbit(value) ? kMinus : kBlank);
  if (value == 0) return " 0";
  // No operation of a run makes these; they get a plain word rather than digits.
  if (std::isnan(value)) return " NAN";
  if (std::isinf(value)) return text + "INF";
  // A whole number of at most P digits is always in the fixed form, as its digits.
  const double magnitude = std::fabs(value);
  if (magnitude < form.wholeLimit && magnitude == std::floor(magnitude)) {
    char whole[24];
    auto* const end = std::to_chars(std::begin(whole), std::end(whole),
                                    static_cast<unsigned long long>(magnitude))
                          .ptr;
    return text.append(whole, end);
  }
  DecimalDigits digits = exactDigits(magnitude);
  roundHalfUp(digits, kFirstRounding);
  roundHalfUp(digits, form.digits);
  const auto p = static_cast<int>(form.digits);
  const bool fixed = std::abs(digits.lastPower) <= p &&
                     static_cast<int>(digits.digits.size()) + digits.lastPower <= p;
  return text + (fixed ? fixedForm(digits) : exponentForm(digits, form.exponentLetter));
}

}  // namespace

Text numberText(std::int16_t value) {
  Text text(1, value < 0 ? kMinus : kBlank);
  char digits[8];
  const int magnitude = std::abs(static_cast<int>(value));
  auto* const end = std::to_chars(std::begin(digits), std::end(digits), magnitude).ptr;
  text.append(digits, end);
  return text;
}

Text numberText(float value) { return floatingText(static_cast<double>(value), kSingleForm); }

Text numberText(double value) { return floatingText(value, kDoubleForm); }

}  // namespace zel
