/*
 * Turns clock readings, day numbers and seconds of the day into fixed-width text, and a clock
 * reading into the day and second that the history uses. The public functions are built from
 * two-digit pieces, so each field is zero-padded and ISO texts of the same form sort in time order
 * for four-digit years. Day numbers go through the calendar's dateOfDay and dayNumber, while clock
 * readings already hold their fields and are formatted directly.
 */
#include "menu/moment_text.h"

#include "foundation/text/decimal_digits.h"
#include "history/calendar.h"

namespace zel {
namespace {

constexpr int kSecondsPerHour = 60 * 60;

Text twoDigits(int value) {
  Text digits(2, '0');
  // A value above 99 keeps its last two digits. It must not be negative: the remainder would keep
  // the sign and the cast make it huge.
  placeTwoDigits(digits.data(), static_cast<unsigned>(value % 100));
  return digits;
}

// 2026 is joined from "20" and "26".
Text fourDigits(int value) { return twoDigits(value / 100) + twoDigits(value % 100); }

// Reduced before the cast, so the value always fits an int.
Text twoDigits(unsigned value) { return twoDigits(static_cast<int>(value % 100)); }

Text isoDate(int year, int month, int day) {
  return fourDigits(year) + "-" + twoDigits(month) + "-" + twoDigits(day);
}

}  // namespace

Text clockText(int second) {
  // For 54245 this gives 54245 / 3600 = 15 and 904 % 60 = 4, "15:04"; the 5 seconds left over are
  // dropped.
  return twoDigits(second / kSecondsPerHour) + ":" + twoDigits(second / 60 % 60);
}

Text monthDayText(long day, bool year) {
  const CalendarDate date = dateOfDay(day);
  Text text = twoDigits(date.month) + "-" + twoDigits(date.day);
  if (year) text += "-" + fourDigits(date.year);
  return text;
}

Text readingText(const ClockReading& reading) {
  return twoDigits(reading.month) + "-" + twoDigits(reading.day) + "-" + fourDigits(reading.year) +
         " " + twoDigits(reading.hour) + ":" + twoDigits(reading.minute);
}

Text isoMinuteText(int year, unsigned month, unsigned day, unsigned hour, unsigned minute) {
  return fourDigits(year) + "-" + twoDigits(month) + "-" + twoDigits(day) + "T" + twoDigits(hour) +
         ":" + twoDigits(minute);
}

Text isoSecondText(const UseMoment& moment) {
  const CalendarDate date = dateOfDay(moment.day);
  return isoDate(date.year, date.month, date.day) + "T" + clockText(moment.second) + ":" +
         twoDigits(moment.second % 60);
}

Text isoSecondText(const ClockReading& reading) {
  return isoDate(reading.year, reading.month, reading.day) + "T" + twoDigits(reading.hour) + ":" +
         twoDigits(reading.minute) + ":" + twoDigits(reading.second);
}

UseMoment momentOf(const ClockReading& reading) {
  return {dayNumber({reading.year, reading.month, reading.day}),
          (reading.hour * 60 + reading.minute) * 60 + reading.second};
}

}  // namespace zel
