/*
 * Builds each text from fixed-width digit fields joined by separators where the form has them. The
 * date and time forms put together small strings from the helpers for one field, and the forms of
 * an instant split it with dateOf and timeOfDayOf first. The ISO minute form instead writes its
 * fields straight into the caller's text, which spares the small strings when many are made.
 */
#include "foundation/text/date_time_text.h"

namespace zel {
namespace {

// Appends the last `width` decimal digits of `value`, with leading zeros, so
// every field keeps its width whatever it holds.
void appendFixedDigits(Text& out, long long value, int width) {
  // The digits go after whatever `out` already holds, so only the places from here on are filled.
  const std::size_t start = out.size();
  out.append(static_cast<std::size_t>(width), '0');
  // A negative value counts as 0, so the year -5 shows as 0000.
  unsigned long long rest = value < 0 ? 0u : static_cast<unsigned long long>(value);
  // Fills from the right and stops at the width, dropping higher digits: 255 in two places gives
  // 55, and 7 gives 07.
  for (std::size_t place = out.size(); place > start; rest /= 10)
    out[--place] = static_cast<char>('0' + rest % 10);
}

Text fixedDigits(long long value, int width) {
  Text digits;
  appendFixedDigits(digits, value, width);
  return digits;
}

Text yearDigits(const Date& date) { return fixedDigits(static_cast<int>(date.year()), 4); }
Text monthDigits(const Date& date) { return fixedDigits(static_cast<unsigned>(date.month()), 2); }
Text dayDigits(const Date& date) { return fixedDigits(static_cast<unsigned>(date.day()), 2); }

Text hourDigits(const TimeOfDay& time) { return fixedDigits(time.hours().count(), 2); }
Text minuteDigits(const TimeOfDay& time) { return fixedDigits(time.minutes().count(), 2); }
Text secondDigits(const TimeOfDay& time) { return fixedDigits(time.seconds().count(), 2); }

}  // namespace

Text dateText(const Date& date) {
  return monthDigits(date) + "-" + dayDigits(date) + "-" + yearDigits(date);
}

Text yearMonthDayText(const Date& date) {
  return yearDigits(date) + monthDigits(date) + dayDigits(date);
}

Text isoDateText(const Date& date) {
  return yearDigits(date) + "-" + monthDigits(date) + "-" + dayDigits(date);
}

Text monthDayText(const Date& date, bool withYear) {
  Text text = monthDigits(date) + "-" + dayDigits(date);
  if (withYear) text += "-" + yearDigits(date);
  return text;
}

Text timeText(const TimeOfDay& time) {
  return hourDigits(time) + ":" + minuteDigits(time) + ":" + secondDigits(time);
}

// The seconds are cut off, not rounded: 10:15:59 gives 10:15.
Text minuteText(const TimeOfDay& time) { return hourDigits(time) + ":" + minuteDigits(time); }

Text readingText(ClockReading instant) {
  return dateText(dateOf(instant)) + " " + minuteText(timeOfDayOf(instant));
}

Text momentText(ClockReading instant) {
  return isoDateText(dateOf(instant)) + " " + timeText(timeOfDayOf(instant));
}

Text isoSecondText(ClockReading instant) {
  return isoDateText(dateOf(instant)) + "T" + timeText(timeOfDayOf(instant));
}

// Goes through the appending form, so the two can't differ.
Text isoMinuteText(const Date& date, unsigned hour, unsigned minute) {
  Text text;
  appendIsoMinuteText(text, date, hour, minute);
  return text;
}

void appendIsoMinuteText(Text& out, const Date& date, unsigned hour, unsigned minute) {
  appendFixedDigits(out, static_cast<int>(date.year()), 4);
  out += '-';
  appendFixedDigits(out, static_cast<unsigned>(date.month()), 2);
  out += '-';
  appendFixedDigits(out, static_cast<unsigned>(date.day()), 2);
  out += 'T';
  appendFixedDigits(out, hour, 2);
  out += ':';
  appendFixedDigits(out, minute, 2);
}

}  // namespace zel
