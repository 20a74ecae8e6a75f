// The one date and the one time of day of ZEL: a reading of the clock, a use in
// the history and a record's last use are each a date and a time of the day on
// the local calendar.
#pragma once

#include <chrono>
#include <optional>

#include "host/clock.h"

namespace zel {

// A day of the proleptic Gregorian calendar.
using Date = std::chrono::year_month_day;

// A time of the day, from midnight, to the hundredth of a second.
using TimeOfDay = std::chrono::hh_mm_ss<Hundredths>;

// The date and the time of day of an instant on the local clock (a reading, or a
// use's std::chrono::local_seconds).
Date dateOf(ClockReading instant);
TimeOfDay timeOfDayOf(ClockReading instant);

// The reading rounded to the whole second, a half second up, hundredths zero:
// what a record or a log line says of the instant. The date is not carried along,
// so the last half second of a day stays on that day rather than showing 24:00:00
// or the midnight of the day before.
ClockReading toWholeSecond(ClockReading reading);

// The date of a year, month and day as a text or a record gives them, when it
// exists in the Gregorian calendar and lies in the years 1 to 9999, the years a
// four-digit date can show; nothing otherwise.
std::optional<Date> calendarDate(int year, int month, int day);

}  // namespace zel
