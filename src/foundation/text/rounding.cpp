// Floating values to integers and doubles to singles, as the run stores them.
#include <cfloat>
#include <cmath>
#include <limits>

#include "foundation/run_error.h"
#include "foundation/text/number_text.h"

namespace zel {
namespace {

// Halfway between FLT_MAX and the next power of two: from here on a double rounds
// to infinity when stored into a single.
constexpr double kSingleOverflow = 0x1.ffffffp+127;

// The nearest integer, a value exactly halfway going to the even one. Written out
// rather than left to the floating-point rounding mode, or to std::round, which
// some C libraries compute as floor(value + 0.5) and so take 0.49999999999999994
// to 1.
double roundHalfEven(double value) {
  const double whole = std::trunc(value);
  const double fraction = std::fabs(value - whole);  // exact for every finite double
  const double away = whole + std::copysign(1.0, value);
  if (fraction < 0.5) return whole;
  if (fraction > 0.5) return away;
  return std::fmod(whole, 2.0) == 0 ? whole : away;
}

template <typename Integer>
Integer roundToInteger(double value) {
  if (!std::isfinite(value)) throw RunError(errc::kOverflow);
  const double rounded = roundHalfEven(value);
  if (rounded < static_cast<double>(std::numeric_limits<Integer>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<Integer>::max()))
    throw RunError(errc::kOverflow);
  return static_cast<Integer>(rounded);
}

}  // namespace

std::int16_t roundToInt16(double value) { return roundToInteger<std::int16_t>(value); }

std::int32_t roundToInt32(double value) { return roundToInteger<std::int32_t>(value); }

float toSingle(double value) {
  // A value with no magnitude is no number a run can carry on with.
  if (std::isnan(value) || std::fabs(value) >= kSingleOverflow) throw RunError(errc::kOverflow);
  // Between FLT_MAX and the overflow bound the nearest single is FLT_MAX itself;
  // said outright, since the conversion is not defined past the largest single.
  if (std::fabs(value) > static_cast<double>(FLT_MAX)) return value > 0 ? FLT_MAX : -FLT_MAX;
  return static_cast<float>(value);
}

}  // namespace zel
