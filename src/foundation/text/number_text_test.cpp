/*
 * Pins the exact text of numbers in the integer, single and double forms, mostly through tables of
 * values and expected texts. The argument's type chooses the numberText overload, so the casts to
 * float decide which form is tested. Later tests cover double rounding, the last character of a
 * text, and infinities and NaN.
 */
#include "foundation/text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zel {
namespace {

// Keep the -32768 row: its magnitude has no signed 16-bit form, so it must be taken as an int.
TEST(NumberTextTest, IntegerFormHasSignPositionAndBareDigits) {
  struct Case {
    std::int16_t value;
    const char* text;
  };
  const Case cases[] = {
      {0, " 0"}, {7, " 7"}, {255, " 255"}, {-1, "-1"}, {32767, " 32767"}, {-32768, "-32768"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(numberText(c.value), c.text);
  }
}

struct FloatingCase {
  double value;
  const char* singleText;
  const char* doubleText;
};

TEST(NumberTextTest, SingleAndDoubleForms) {
  // The form changes where the digits run out: 9999999 fills the single's seven places and stays
  // fixed, 10000000 would need eight and becomes 1E+07. Below one, the last digit may stand at
  // most seven places after the point, so 1E-08 has an exponent in the single form but not in the
  // double.
  const FloatingCase cases[] = {
      {0, " 0", " 0"},
      {-0.0, " 0", " 0"},
      {42, " 42", " 42"},
      {-5, "-5", "-5"},
      {999999, " 999999", " 999999"},
      {1000000, " 1000000", " 1000000"},
      {9999999, " 9999999", " 9999999"},
      {10000000, " 1E+07", " 10000000"},
      {12345678, " 1.234568E+07", " 12345678"},
      {255255255, " 2.552552E+08", " 255255255"},
      {0.5, " .5", " .5"},
      {0.0000001, " .0000001", " .0000001"},
      {0.00000001, " 1E-08", " .00000001"},
      {1e20, " 1E+20", " 1D+20"},
      // The single 0.1 is 0.100000001490116...: widened exactly, it still reads .1.
      {0.1, " .1", " .1"},
      {-0.25, "-.25", "-.25"},
      {1.5, " 1.5", " 1.5"},
      {123.25, " 123.25", " 123.25"},
      {1e-10, " 1E-10", " .0000000001"},
      {1e38, " 1E+38", " 1D+38"},
      // The single nearest 1/3 is 0.3333333432674407958984375.
      {1.0 / 3, " .3333333", " .333333333333333"},
      {2.0 / 3, " .6666667", " .666666666666667"},
  };
  for (const FloatingCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(numberText(static_cast<float>(c.value)), c.singleText);
    EXPECT_EQ(numberText(c.value), c.doubleText);
  }
}

TEST(NumberTextTest, DoubleFormRoundsFromTheExactValue) {
  struct Case {
    double value;
    const char* text;
  };
  // 5e-324 shows both roundings: 4.94065645841246544... is cut to sixteen digits ending in 465,
  // and that 5 then lifts the fifteenth, giving ...247.
  const Case cases[] = {
      // Exactly halfway at the sixteenth digit: half up gives ...445, which then
      // rounds up at the fifteenth; rounding to even first would lose it.
      {1234567890123444.5, " 1.23456789012345D+15"},
      // 999999999999999.875 carries through every nine into one power more.
      {999999999999999.9, " 1D+15"},
      // Fifteen digits fit fixed form; sixteen before the point do not.
      {123456789012345, " 123456789012345"},
      {1e15, " 1D+15"},
      {0.000000000000001, " .000000000000001"},
      {1e-16, " 1D-16"},
      {1e100, " 1D+100"},
      {-1e-100, "-1D-100"},
      {-1.7976931348623157e308, "-1.79769313486232D+308"},
      {5e-324, " 4.94065645841247D-324"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(numberText(c.value), c.text);
  }
}

TEST(NumberTextTest, NoFormEndsWithABlank) {
  for (double value : {0.0, 1.0, -1.0, 10000000.0, 0.5}) {
    EXPECT_NE(numberText(value).back(), ' ');
    EXPECT_NE(numberText(static_cast<float>(value)).back(), ' ');
  }
}

// Infinity keeps its sign, while NAN gets a blank whatever its sign bit.
TEST(NumberTextTest, ValuesNoRunMakesStillGiveAText) {
  EXPECT_EQ(numberText(std::numeric_limits<double>::infinity()), " INF");
  EXPECT_EQ(numberText(-std::numeric_limits<float>::infinity()), "-INF");
  EXPECT_EQ(numberText(std::nan("")), " NAN");
}

}  // namespace
}  // namespace zel
