#include "menu/when_text.h"

#include <string>

#include "history/calendar.h"
#include "menu/moment_text.h"

namespace zel {
namespace {

constexpr long kSecondsPerDay = 24L * 60 * 60;
constexpr long kSecondsPerHour = 60L * 60;
constexpr long kLastWeekday = 6;  // days back that still name a weekday

}  // namespace

Text whenText(const UseMoment& use, const UseMoment& now, bool fourDigitYear) {
  const long secondsAgo = (now.day - use.day) * kSecondsPerDay + (now.second - use.second);
  Text dated = monthDayText(use.day, fourDigitYear) + " " + clockText(use.second);
  if (secondsAgo < -59) return dated;
  if (secondsAgo < 60) return "just now";
  if (secondsAgo < kSecondsPerHour) return std::to_string(secondsAgo / 60) + " min ago";
  const long daysAgo = now.day - use.day;
  if (daysAgo == 0) return "today " + clockText(use.second);
  if (daysAgo == 1) return "yesterday " + clockText(use.second);
  if (daysAgo <= kLastWeekday)
    return Text(weekdayName(weekdayOfDay(use.day))) + " " + clockText(use.second);
  return dated;
}

Text recentWhenText(const UseMoment& use, const UseMoment& now, bool fourDigitYear, bool relative) {
  if (relative) return whenText(use, now, fourDigitYear);
  return monthDayText(use.day, fourDigitYear) + " " + clockText(use.second);
}

}  // namespace zel
