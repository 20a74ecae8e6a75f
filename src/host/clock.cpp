#include "host/clock.h"

namespace zel {
namespace {

// One run has one thread, so a plain variable is enough for the test override.
std::optional<ClockReading> fixedReading;

}  // namespace

ClockReading readClock() { return fixedReading ? *fixedReading : readHostClock(); }

void setClockForTesting(std::optional<ClockReading> reading) { fixedReading = reading; }

}  // namespace zel
