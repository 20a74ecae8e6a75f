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
  // localtime_r fails only for years that no clock of ours reaches; the unread
  // clock's reading then stands in rather than fields of an unset tm.
  if (localtime_r(&now.tv_sec, &local) == nullptr) return kUnreadClock;
  return readingAt(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                   local.tm_min, local.tm_sec,
                   static_cast<int>(now.tv_nsec / kNanosecondsPerHundredth));
}

}  // namespace zel
