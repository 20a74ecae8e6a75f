/*
 * Reads the local time from Windows and cuts its milliseconds down to hundredths, so 987 ms gives
 * 98.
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
  return readingAt(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond,
                   now.wMilliseconds / kMillisecondsPerHundredth);
}

}  // namespace zel
