#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/run_error.h"
#include "foundation/text/number_text.h"

namespace zel {
namespace {

struct ValueCase {
  Text text;
  double value;
};

void expectValues(const ValueCase* begin, const ValueCase* end) {
  for (const ValueCase* c = begin; c != end; ++c) {
    SCOPED_TRACE("text «" + c->text + "»");
    const double value = numberValue(c->text);
    EXPECT_EQ(value, c->value);
    EXPECT_FALSE(std::signbit(value) && value == 0) << "negative zero";
  }
}

struct FailureCase {
  Text text;
  std::uint16_t code;
};

void expectFailures(const FailureCase* begin, const FailureCase* end) {
  for (const FailureCase* c = begin; c != end; ++c) {
    SCOPED_TRACE("text «" + c->text + "»");
    try {
      numberValue(c->text);
      ADD_FAILURE() << "no RunError";
    } catch (const RunError& error) {
      EXPECT_EQ(error.code, c->code);
    }
  }
}

TEST(NumberValueTest, DecimalNumbers) {
  const ValueCase cases[] = {
      {"", 0},
      {"ABC", 0},
      {"-", 0},
      {".", 0},
      {"E5", 0},
      {"-0", 0},
      {"-0.000", 0},
      {"0012", 12},
      {" 7", 7},
      {"+7", 7},
      {"-3", -3},
      {"12AB", 12},
      {"1.2.3", 1.2},
      {".5", 0.5},
      {"-.25", -0.25},
      {"3.", 3},
      // Blanks, tabs and line ends count nowhere inside the number.
      {" 1 2 ", 12},
      {"\t1\n2\r3", 123},
      {"- 1 . 5 E + 2", -150},
      {"\r5", 5},
      // A sign after the mantissa without an exponent letter ends the number.
      {"5-3", 5},
      {"5+3", 5},
  };
  expectValues(std::begin(cases), std::end(cases));
}

TEST(NumberValueTest, Exponents) {
  const ValueCase cases[] = {
      {"1e3", 1000},
      {"1E+3", 1000},
      {"2D2", 200},
      {"2d-2", 0.02},
      {"12E", 12},
      {"12EB", 12},
      {"12E+", 12},
      {"1E2E3", 100},
      {"1E2.5", 100},
      {"1.5e1", 15},
      // An exponent beyond 32767 counts as 32767, however many digits it has.
      {"0E99999", 0},
      {"1E-99999", 0},
      {"1E-99999999999999999999", 0},
      {"1E-400", 0},
      {"2.5E-320", 2.5e-320},
      {"1.7976931348623157E307", 1.7976931348623157e307},
  };
  expectValues(std::begin(cases), std::end(cases));
}

TEST(NumberValueTest, OnlyNineteenDigitsCarryValue) {
  const ValueCase cases[] = {
      // The twentieth and later digits count as zeros.
      {"12345678901234567899", 12345678901234567890.0},
      {"1234567890123456789999", 1234567890123456789000.0},
      {"0.12345678901234567899", 0.1234567890123456789},
      // Leading zeros are not significant.
      {"000000000000000000000000012", 12},
      {"0.000000000000000000000000012", 1.2e-26},
  };
  expectValues(std::begin(cases), std::end(cases));
}

TEST(NumberValueTest, OnlyTheFirst128CharactersAfterLeadingBlanksCount) {
  const Text zeros127(127, '0');
  const ValueCase cases[] = {
      {zeros127 + "5", 5},
      {zeros127 + "05", 0},
      {" \t\n" + zeros127 + "5", 5},
      // A carriage return is not a leading blank, so it uses up one of the 128.
      {"\r" + zeros127 + "5", 0},
      // The mark past the 128th character is not seen, so ".%" does not fail.
      {zeros127 + ".5%", 0},
  };
  expectValues(std::begin(cases), std::end(cases));
}

TEST(NumberValueTest, TypeMarksThatFit) {
  const ValueCase cases[] = {
      {"5%", 5},
      {"5 %", 5},
      {"-32768%", -32768},
      {"32767%", 32767},
      {"-2147483648&", -2147483648.0},
      {"2147483647&", 2147483647},
      {"1.5!", 1.5},
      {"1E30#", 1e30},
      {"1.5x%", 1.5},  // a mark after another character is no mark
      {"1.2345@", 1.2345},
      {"922337203685477.5807@", 922337203685477.5807},
      {"-922337203685477.5808@", -922337203685477.5808},
      {"%", 0},
  };
  expectValues(std::begin(cases), std::end(cases));
}

TEST(NumberValueTest, TypeMarksThatDoNotFitAndOverflow) {
  const FailureCase cases[] = {
      {"1.5%", 13},
      {"1.5 %", 13},
      {"40000%", 13},
      {"32768%", 13},
      {"-32769%", 13},
      {"1E2%", 13},
      {"1.%", 13},
      {"2147483648&", 13},
      {"-2147483649&", 13},
      {"1.5&", 13},
      {"1.23456@", 13},
      {"1E2@", 13},
      {"922337203685477.5808@", 13},
      {"-922337203685477.5809@", 13},
      {"99999999999999999999@", 13},
      {"1E400", 6},
      {"-1E400", 6},
      {"1E99999", 6},
      // Rounds to the largest finite double, which already counts as too large.
      {"1.7976931348623157E308", 6},
      {"1E400%", 6},
  };
  expectFailures(std::begin(cases), std::end(cases));
}

TEST(NumberValueTest, HexAndOctalNumbers) {
  const ValueCase cases[] = {
      {"&hff", 255},
      {"&HFF", 255},
      {"  &H1F", 31},
      {"&HFFFF", -1},
      {"&H8000", -32768},
      {"&H7FFF", 32767},
      {"&H10000", 65536},
      {"&HFFFFFFFF", -1},
      {"&H80000000", -2147483648.0},
      {"&H00000000000FF", 255},
      {"&O17", 15},
      {"&o17", 15},
      {"&17", 15},
      {"&O8", 0},
      {"&18", 1},
      {"&", 0},
      {"&H", 0},
      {"&HG1", 0},
      {"&H+1F", 31},
      {"&H-0", 0},
      {"&H 1", 0},  // nothing is passed over after "&"
      {"&H1FZ", 31},
      {"&HFFFF%", -1},
      {"&H7FFFFFFF&", 2147483647},
      {"&HFFFFFFFF!", -1},
      {"&HFFFFFFFF#", -1},
      {"&HFFFFFFFF@", -1},
  };
  expectValues(std::begin(cases), std::end(cases));
}

TEST(NumberValueTest, InvalidHexAndOctalNumbers) {
  const FailureCase cases[] = {
      {"&H100000000", 6},  {"&O40000000000", 6}, {"&H-", 6},  {"&H+", 6},
      {"&-", 6},           {"&H-1", 6},          {"&O-7", 6}, {"&H10000%", 13},
      {"&HFFFFFFFF&", 13}, {"&H80000000&", 13},
  };
  expectFailures(std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace zel
