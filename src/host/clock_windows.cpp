/*
 * Fills a ClockReading from the local time that Windows reports through GetLocalTime.
 */
#include <windows.h>

#include "host/clock.h"

namespace zel {
namespace {

constexpr int kMillisecondsPerHundredth = 10;

}  // namespace

ClockReading readHostClock() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  ClockReading reading;
  reading.year = now.wYear;
  reading.month = now.wMonth;
  reading.day = now.wDay;
  reading.hour = now.wHour;
  reading.minute = now.wMinute;
  reading.second = now.wSecond;
  // The division cuts and never rounds up, so 999 milliseconds give 99.
  reading.hundredths = now.wMilliseconds / kMillisecondsPerHundredth;
  return reading;
}

}  // namespace zel
