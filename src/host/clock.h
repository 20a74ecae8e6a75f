// The host clock, behind a seam so tests can fix the instant.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace zel {

// The finest the clock is read to.
using Hundredths = std::chrono::duration<std::int64_t, std::centi>;

// One reading of the local clock: a time point on the local calendar, with no time
// zone beside it (foundation/date_time.h takes it apart into a date and a time of
// day). A plain <chrono> type, so that the host needs nothing of the rooms above.
using ClockReading = std::chrono::local_time<Hundredths>;

// The reading of a date and a time given in parts, as a host's clock gives them
// (month 1-12, day 1-31, hour 0-23, hundredths 0-99).
constexpr ClockReading readingAt(int year, int month, int day, int hour, int minute, int second,
                                 int hundredths) {
  const std::chrono::local_days date{std::chrono::year{year} / month / day};
  return date + std::chrono::hours{hour} + std::chrono::minutes{minute} +
         std::chrono::seconds{second} + Hundredths{hundredths};
}

// The reading of a clock that cannot be read: midnight of 1980-01-01.
inline constexpr ClockReading kUnreadClock = readingAt(1980, 1, 1, 0, 0, 0, 0);

// The local date and time now, or the fixed reading set for a test.
ClockReading readClock();

// The host's own clock, without the fixed reading (clock_posix.cpp,
// clock_windows.cpp).
ClockReading readHostClock();

// Fixes every later readClock() to `reading`; std::nullopt goes back to the real clock.
void setClockForTesting(std::optional<ClockReading> reading);

}  // namespace zel
