// The number a text holds: a decimal number with an optional exponent, or an &H/&O
// number, either one optionally followed by a type mark that it must fit.
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/run_error.h"
#include "foundation/text/number_text.h"

namespace zel {
namespace {

// Only this many characters, counted from the first that is not a leading blank,
// are looked at.
constexpr std::size_t kExaminedLength = 128;
// Mantissa digits past this many count towards the magnitude only.
constexpr int kValueDigits = 19;
// A larger exponent counts as this one.
constexpr int kExponentLimit = 32767;

constexpr char kTab = '\t';
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kBasePrefix = '&';

bool isLeadingBlank(char c) { return c == ' ' || c == kTab || c == kLineFeed; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number may hold blanks, tabs and line ends anywhere; this reader passes
// over them before every character it shows.
class DecimalReader {
 public:
  explicit DecimalReader(std::string_view text) : text_(text) {}

  std::optional<char> peek() {
    while (at_ < text_.size() && (isLeadingBlank(text_[at_]) || text_[at_] == kCarriageReturn))
      ++at_;
    if (at_ == text_.size()) return std::nullopt;
    return upper(text_[at_]);
  }
  void advance() { ++at_; }
  // Takes the next character when it is `wanted`.
  bool take(char wanted) {
    if (peek() != wanted) return false;
    advance();
    return true;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// A decimal number as written: value = ±mantissa x 10^(scale + exponent).
struct DecimalNumber {
  bool negative = false;
  std::uint64_t mantissa = 0;  // its first kValueDigits significant digits
  int valueDigits = 0;
  int scale = 0;
  int exponent = 0;
  bool hasPoint = false;
  bool hasExponent = false;
  int fractionDigits = 0;  // digits written after the point
};

void readMantissa(DecimalReader& reader, DecimalNumber& number) {
  for (auto c = reader.peek(); c; c = reader.peek()) {
    if (*c == '.') {
      if (number.hasPoint) return;  // a second point ends the number
      number.hasPoint = true;
    } else if (isDigit(*c)) {
      if (number.hasPoint) ++number.fractionDigits;
      const bool leadingZero = number.valueDigits == 0 && *c == '0';
      if (!leadingZero && number.valueDigits < kValueDigits) {
        number.mantissa = number.mantissa * 10 + static_cast<std::uint64_t>(*c - '0');
        ++number.valueDigits;
        if (number.hasPoint) --number.scale;
      } else if (leadingZero && number.hasPoint) {
        --number.scale;
      } else if (!leadingZero && !number.hasPoint) {
        ++number.scale;  // a digit past the nineteenth still moves the point
      }
    } else {
      return;
    }
    reader.advance();
  }
}

void readExponent(DecimalReader& reader, DecimalNumber& number) {
  if (!reader.take('E') && !reader.take('D')) return;
  number.hasExponent = true;
  bool negative = false;
  if (reader.take('-'))
    negative = true;
  else
    reader.take('+');
  for (auto c = reader.peek(); c && isDigit(*c); c = reader.peek()) {
    number.exponent = std::min(number.exponent * 10 + (*c - '0'), kExponentLimit);
    reader.advance();
  }
  if (negative) number.exponent = -number.exponent;
}

double decimalValue(const DecimalNumber& number) {
  if (number.mantissa == 0) return 0;  // "-0" is 0, not negative zero
  const int power = number.scale + number.exponent;
  // Written out and read back: from_chars gives the nearest double of any decimal.
  const std::string written = std::to_string(number.mantissa) + 'e' + std::to_string(power);
  double magnitude = 0;
  const auto result = std::from_chars(written.data(), written.data() + written.size(), magnitude);
  if (result.ec == std::errc::result_out_of_range) {
    // Out of range on the large side is an overflow; on the small side it is 0.
    if (number.valueDigits - 1 + power > 0) throw RunError(errc::kOverflow);
    return 0;
  }
  if (magnitude >= DBL_MAX) throw RunError(errc::kOverflow);
  return number.negative ? -magnitude : magnitude;
}

void requireWholeWithin(const DecimalNumber& number, double value, double lowest, double highest) {
  if (number.hasPoint || number.hasExponent || value < lowest || value > highest)
    throw RunError(errc::kTypeMismatch);
}

// "@": at most four places after the point and no exponent, and the value in
// ten-thousandths must fit a signed 64-bit integer.
void requireCurrency(const DecimalNumber& number) {
  constexpr int kCurrencyPlaces = 4;
  if (number.hasExponent || number.fractionDigits > kCurrencyPlaces)
    throw RunError(errc::kTypeMismatch);
  std::uint64_t units = number.mantissa;
  for (int place = number.scale + kCurrencyPlaces; place > 0; --place)
    if (__builtin_mul_overflow(units, std::uint64_t{10}, &units))
      throw RunError(errc::kTypeMismatch);
  const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) +
                              (number.negative ? 1 : 0);
  if (units > limit) throw RunError(errc::kTypeMismatch);
}

void checkDecimalTypeMark(DecimalReader& reader, const DecimalNumber& number, double value) {
  switch (reader.peek().value_or('\0')) {
    case '%':
      requireWholeWithin(number, value, std::numeric_limits<std::int16_t>::min(),
                         std::numeric_limits<std::int16_t>::max());
      break;
    case '&':
      requireWholeWithin(number, value, std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max());
      break;
    case '@':
      requireCurrency(number);
      break;
    default:  // "!" and "#" fit every value; anything else is not a mark
      break;
  }
}

double readDecimal(std::string_view text) {
  DecimalReader reader(text);
  DecimalNumber number;
  if (reader.take('-'))
    number.negative = true;
  else
    reader.take('+');
  readMantissa(reader, number);
  readExponent(reader, number);
  const double value = decimalValue(number);
  checkDecimalTypeMark(reader, number, value);
  return value;
}

int digitValue(char c, int base) {
  const char u = upper(c);
  int value = base;
  if (isDigit(u))
    value = u - '0';
  else if (u >= 'A' && u <= 'F')
    value = u - 'A' + 10;
  return value < base ? value : -1;
}

// The text after "&". Nothing in it is passed over.
double readBased(std::string_view text) {
  std::size_t at = 0;
  int base = 8;
  if (at < text.size() && upper(text[at]) == 'H') {
    base = 16;
    ++at;
  } else if (at < text.size() && upper(text[at]) == 'O') {
    ++at;
  }
  bool signedNumber = false;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    signedNumber = true;
    negative = text[at] == '-';
    ++at;
  }
  constexpr std::uint64_t kLargest32 = 0xFFFFFFFF;
  std::uint64_t digits = 0;
  bool anyDigit = false;
  for (; at < text.size() && digitValue(text[at], base) >= 0; ++at) {
    digits = digits * static_cast<std::uint64_t>(base) +
             static_cast<std::uint64_t>(digitValue(text[at], base));
    if (digits > kLargest32) throw RunError(errc::kOverflow);
    anyDigit = true;
  }
  if ((signedNumber && !anyDigit) || (negative && digits != 0)) throw RunError(errc::kOverflow);
  if (at < text.size()) {
    // "@" is accepted without a check: every 32-bit value in ten-thousandths fits
    // 64 bits, which is all that a decimal number with "@" must do.
    if (text[at] == '%' && digits > 0xFFFF) throw RunError(errc::kTypeMismatch);
    if (text[at] == '&' && digits > 0x7FFFFFFF) throw RunError(errc::kTypeMismatch);
  }
  // 16 bits read as a signed 16-bit integer, more as a signed 32-bit one.
  if (digits <= 0xFFFF)
    return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(digits)));
  return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(digits)));
}

}  // namespace

double numberValue(const Text& text) {
  std::string_view examined(text);
  std::size_t start = 0;
  while (start < examined.size() && isLeadingBlank(examined[start])) ++start;
  examined = examined.substr(start, kExaminedLength);
  if (!examined.empty() && examined.front() == kBasePrefix) return readBased(examined.substr(1));
  return readDecimal(examined);
}

}  // namespace zel
