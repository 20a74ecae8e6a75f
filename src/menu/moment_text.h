// The dates and times of the bulletins, the web page and its JSON: ZEL's own forms
// (month first) for callers, ISO forms for HTML's time elements and for scripts.
#pragma once

#include "foundation/text/text.h"
#include "history/history_lines.h"
#include "host/clock.h"

namespace zel {

// "HH:MM" of a second of the day.
Text clockText(int second);
// "MM-DD" of a day (calendar.h), with "-YYYY" when `year` asks.
Text monthDayText(long day, bool year);
// "MM-DD-YYYY HH:MM" of a reading of the clock.
Text readingText(const ClockReading& reading);

// "YYYY-MM-DDTHH:MM" of a last use as ZEL.DAT's bytes give it and its year.
Text isoMinuteText(int year, unsigned month, unsigned day, unsigned hour, unsigned minute);
// "YYYY-MM-DDTHH:MM:SS".
Text isoSecondText(const UseMoment& moment);
Text isoSecondText(const ClockReading& reading);

// The moment of a reading of the clock, as the history's uses have theirs.
UseMoment momentOf(const ClockReading& reading);

}  // namespace zel
