/*
 * Checks the conversions that store a double in a narrower type: a 16-bit integer, a 32-bit
 * integer or a single. Each test first compares a table of accepted values exactly, then sends
 * values that must fail through the shared helper, which expects the overflow RunError. The values
 * cluster at the edges: ties, the last inputs that still round into range and the first that no
 * longer do.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "foundation/run_error.h"
#include "foundation/text/number_text.h"

namespace zel {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Passes only when the call throws RunError with the overflow code; a normal return runs on into
// ADD_FAILURE.
template <typename Operation>
void expectOverflow(Operation operation, double value) {
  SCOPED_TRACE(value);
  try {
    operation(value);
    ADD_FAILURE() << "no RunError";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code, errc::kOverflow);
  }
}

TEST(RoundingTest, RoundToInt16GoesToNearestAndTiesToEven) {
  struct Case {
    double value;
    std::int16_t rounded;
  };
  const Case cases[] = {
      {0, 0},
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {0.49999999999999994, 0},
      {2.5000000000000004, 3},
      {-0.4, 0},
      {1.6, 2},
      {-1.6, -2},
      {32767.4, 32767},
      {-32768.5, -32768},
      {-32768.4, -32768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(roundToInt16(c.value), c.rounded);
  }
  // The range is tested after rounding: 32767.5 ties to the even 32768 and overflows, while
  // -32768.5 in the table ties to the even -32768 and still fits.
  for (double value : {32767.5, 32768.0, -32768.6, -32769.0, 1e300, kInfinity, -kInfinity, kNaN})
    expectOverflow(roundToInt16, value);
}

TEST(RoundingTest, RoundToInt32GoesToNearestAndTiesToEven) {
  struct Case {
    double value;
    std::int32_t rounded;
  };
  const Case cases[] = {
      {2.5, 2},
      {-3.5, -4},
      {65536.5, 65536},
      {2147483647.4, 2147483647},
      {-2147483648.5, -2147483647 - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(roundToInt32(c.value), c.rounded);
  }
  for (double value : {2147483647.5, 2147483648.0, -2147483648.6, 1e10, kInfinity, kNaN})
    expectOverflow(roundToInt32, value);
}

TEST(RoundingTest, ToSingleRoundsToNearestAndFailsBeyondTheSingleRange) {
  struct Case {
    double value;
    float single;
  };
  const Case cases[] = {
      {0.1, 0.1f},
      {16777217, 16777216.0f},  // a tie, to the even single
      {1e-50, 0.0f},
      {FLT_MAX, FLT_MAX},
      // Past the largest single but nearer to it than to the overflow.
      {0x1.fffffefffffffp+127, FLT_MAX},
      {-0x1.fffffefffffffp+127, -FLT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(toSingle(c.value), c.single);
  }
  // 0x1.ffffffp+127 is the very next double after the table's 0x1.fffffefffffffp+127, so the two
  // pin the limit from both sides and the limit itself must fail.
  for (double value : {0x1.ffffffp+127, -0x1.ffffffp+127, 1e39, DBL_MAX, kInfinity, kNaN})
    expectOverflow(toSingle, value);
}

}  // namespace
}  // namespace zel
