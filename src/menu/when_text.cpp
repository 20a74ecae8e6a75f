/*
 * Words a use's age by elapsed time up to an hour, and by calendar day after that.
 */
#include "menu/when_text.h"

#include <string>

#include "foundation/text/date_time_text.h"
#include "history/calendar.h"

namespace zel {
namespace {

// Seven days back would have today's weekday name, so the names stop at six.
constexpr long kLastWeekday = 6;  // days back that still name a weekday

}  // namespace

Text whenText(const UseMoment& use, const UseMoment& now, bool fourDigitYear) {
  using namespace std::chrono;
  const seconds ago = now - use;
  const Date date = dateOf(use);
  const Text time = minuteText(timeOfDayOf(use));
  Text dated = monthDayText(date, fourDigitYear) + " " + time;
  // A use 59 seconds ahead is still "just now"; one 60 seconds ahead is dated.
  if (ago < -59s) return dated;
  if (ago < 60s) return "just now";
  if (ago < 1h) return std::to_string(duration_cast<minutes>(ago).count()) + " min ago";
  const long day = dayOf(use);
  // Midnights crossed, not spans of 24 hours: 23:30 seen at 00:45 is "yesterday".
  const long daysAgo = dayOf(now) - day;
  if (daysAgo == 0) return "today " + time;
  if (daysAgo == 1) return "yesterday " + time;
  if (daysAgo <= kLastWeekday) return Text(weekdayName(weekdayOfDay(day))) + " " + time;
  return dated;
}

Text recentWhenText(const UseMoment& use, const UseMoment& now, bool fourDigitYear, bool relative) {
  if (relative) return whenText(use, now, fourDigitYear);
  return monthDayText(dateOf(use), fourDigitYear) + " " + minuteText(timeOfDayOf(use));
}

}  // namespace zel
