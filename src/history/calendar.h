// Days of the calendar as plain numbers, so that periods, days and weekdays of the
// usage history are counted with integer arithmetic: day 0 is 1970-01-01, the
// count of std::chrono::local_days.
#pragma once

#include <optional>
#include <string_view>

#include "foundation/text/date_time.h"

namespace zel {

// The first day a period or a history may reach: no date before year 1 is written.
inline constexpr Date kFirstDate{std::chrono::year{1}, std::chrono::January, std::chrono::day{1}};

// The day's number (negative before 1970) / the date of a number.
long dayNumber(const Date& date);
Date dateOfDay(long dayNumber);
// The day's number of a moment (a use's, usage_line.h).
long dayOf(std::chrono::local_seconds moment);

// The day of the local clock now (host/clock.h, which a test may fix).
long today();

// 0 for Monday to 6 for Sunday.
int weekdayOfDay(long dayNumber);
// "Monday" to "Sunday".
std::string_view weekdayName(int weekday);

// The day of a text "YYYY-MM-DD" (or ZEL's "MM-DD-YYYY"); nothing when it is no
// such text or names no date.
std::optional<long> dayOfDateText(std::string_view text);

}  // namespace zel
