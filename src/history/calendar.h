// Days of the calendar as plain numbers, so that periods, days and weekdays of the
// usage history are counted with integer arithmetic: day 0 is 1970-01-01.
#pragma once

#include <optional>
#include <string_view>

#include "foundation/text/text.h"

namespace zel {

struct CalendarDate {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
};

// Whether the date exists in the Gregorian calendar (years 1 to 9999).
bool isCalendarDate(int year, int month, int day);

// The day's number (negative before 1970); the date must exist.
long dayNumber(const CalendarDate& date);
CalendarDate dateOfDay(long dayNumber);

// The day of the local clock now (host/clock.h, which a test may fix).
long today();

// 0 for Monday to 6 for Sunday.
int weekdayOfDay(long dayNumber);
// "Monday" to "Sunday".
std::string_view weekdayName(int weekday);

// "YYYY-MM-DD".
Text isoDateText(long dayNumber);
// The day of a text "YYYY-MM-DD" (or ZEL's "MM-DD-YYYY"); nothing when it is no
// such text or names no date.
std::optional<long> dayOfDateText(std::string_view text);

}  // namespace zel
