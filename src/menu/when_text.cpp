#include "menu/when_text.h"

#include <string>

#include "foundation/decimal_digits.h"
#include "history/calendar.h"

namespace zel {
namespace {

constexpr long kSecondsPerDay = 24L * 60 * 60;
constexpr long kSecondsPerHour = 60L * 60;
constexpr long kLastWeekday = 6;  // days back that still name a weekday

Text twoDigits(long value) {
  Text digits(2, '0');
  placeTwoDigits(digits.data(), static_cast<unsigned>(value % 100));
  return digits;
}

Text clockText(int second) {
  return twoDigits(second / kSecondsPerHour) + ":" + twoDigits(second / 60 % 60);
}

Text dateText(long day, bool fourDigitYear) {
  const CalendarDate date = dateOfDay(day);
  Text text = twoDigits(date.month) + "-" + twoDigits(date.day);
  if (fourDigitYear) text += "-" + twoDigits(date.year / 100) + twoDigits(date.year % 100);
  return text;
}

}  // namespace

Text whenText(const UseMoment& use, const UseMoment& now, bool fourDigitYear) {
  const long secondsAgo = (now.day - use.day) * kSecondsPerDay + (now.second - use.second);
  if (secondsAgo < -59) return dateText(use.day, fourDigitYear) + " " + clockText(use.second);
  if (secondsAgo < 60) return "just now";
  if (secondsAgo < kSecondsPerHour) return std::to_string(secondsAgo / 60) + " min ago";
  const long daysAgo = now.day - use.day;
  if (daysAgo == 0) return "today " + clockText(use.second);
  if (daysAgo == 1) return "yesterday " + clockText(use.second);
  if (daysAgo <= kLastWeekday)
    return Text(weekdayName(weekdayOfDay(use.day))) + " " + clockText(use.second);
  return dateText(use.day, fourDigitYear) + " " + clockText(use.second);
}

}  // namespace zel
