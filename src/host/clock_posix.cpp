#include <ctime>

#include "host/clock.h"

namespace zel {
namespace {

constexpr long kNanosecondsPerHundredth = 10'000'000;

}  // namespace

ClockReading readHostClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  // localtime_r fails only for years that no clock of ours reaches; the default
  // reading then stands in rather than fields of an unset tm.
  if (localtime_r(&now.tv_sec, &local) == nullptr) return ClockReading{};
  ClockReading reading;
  reading.year = local.tm_year + 1900;
  reading.month = local.tm_mon + 1;
  reading.day = local.tm_mday;
  reading.hour = local.tm_hour;
  reading.minute = local.tm_min;
  reading.second = local.tm_sec;
  reading.hundredths = static_cast<int>(now.tv_nsec / kNanosecondsPerHundredth);
  return reading;
}

}  // namespace zel
