// The host clock, behind a seam so tests can fix the instant.
#pragma once

#include <optional>

namespace zel {

// One reading of the local clock.
struct ClockReading {
  int year = 1980;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;   // 0-23
  int minute = 0;
  int second = 0;
  int hundredths = 0;  // 0-99
};

// The local date and time now, or the fixed reading set for a test.
ClockReading readClock();

// The host's own clock, without the fixed reading (clock_posix.cpp,
// clock_windows.cpp).
ClockReading readHostClock();

// Fixes every later readClock() to `reading`; std::nullopt goes back to the real clock.
void setClockForTesting(std::optional<ClockReading> reading);

}  // namespace zel
