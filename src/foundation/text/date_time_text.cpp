#include "foundation/text/date_time_text.h"

namespace zel {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kLastSecondOfDay = 23 * kSecondsPerHour + 59 * kSecondsPerMinute + 59;
constexpr int kHalfSecondInHundredths = 50;

// The last `width` decimal digits of `value`, with leading zeros, so every field
// keeps its width whatever a reading holds.
Text fixedDigits(int value, int width) {
  Text digits(static_cast<std::size_t>(width), '0');
  unsigned rest = value < 0 ? 0u : static_cast<unsigned>(value);
  for (auto place = digits.rbegin(); place != digits.rend(); ++place) {
    *place = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  return digits;
}

}  // namespace

Text dateText(const ClockReading& reading) {
  return fixedDigits(reading.month, 2) + "-" + fixedDigits(reading.day, 2) + "-" +
         fixedDigits(reading.year, 4);
}

Text yearMonthDayText(const ClockReading& reading) {
  return fixedDigits(reading.year, 4) + fixedDigits(reading.month, 2) + fixedDigits(reading.day, 2);
}

ClockReading toWholeSecond(const ClockReading& reading) {
  int seconds =
      reading.hour * kSecondsPerHour + reading.minute * kSecondsPerMinute + reading.second;
  if (reading.hundredths >= kHalfSecondInHundredths) ++seconds;
  // The date is not carried along, so the last half second of a day stays on that
  // day rather than showing 24:00:00 or the midnight of the day before.
  if (seconds > kLastSecondOfDay) seconds = kLastSecondOfDay;
  ClockReading whole = reading;
  whole.hour = seconds / kSecondsPerHour;
  whole.minute = seconds % kSecondsPerHour / kSecondsPerMinute;
  whole.second = seconds % kSecondsPerMinute;
  whole.hundredths = 0;
  return whole;
}

Text timeText(const ClockReading& reading) {
  const ClockReading whole = toWholeSecond(reading);
  return fixedDigits(whole.hour, 2) + ":" + fixedDigits(whole.minute, 2) + ":" +
         fixedDigits(whole.second, 2);
}

Text currentDateText() { return dateText(readClock()); }

Text currentYearMonthDayText() { return yearMonthDayText(readClock()); }

Text currentTimeText() { return timeText(readClock()); }

}  // namespace zel
