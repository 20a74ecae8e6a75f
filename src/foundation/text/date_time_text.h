// Every text of a date or a time of day (foundation/date_time.h): ZEL's own forms
// (month first) for the record, the log, callers and the sysop, ISO forms for the
// usage history, HTML's time elements and scripts, and the art record's CCYYMMDD.
// Each number keeps its width whatever it holds: its last digits, with leading
// zeros (a year before 1 shows as zeros).
#pragma once

#include "foundation/text/date_time.h"
#include "foundation/text/text.h"

namespace zel {

// MM-DD-YYYY.
Text dateText(const Date& date);
// CCYYMMDD, as ANSI art records its date.
Text yearMonthDayText(const Date& date);
// YYYY-MM-DD.
Text isoDateText(const Date& date);
// MM-DD, with "-YYYY" when `withYear` asks.
Text monthDayText(const Date& date, bool withYear);

// HH:MM:SS on the 24-hour clock; hundredths are left out (toWholeSecond rounds
// first where a record or a log line says the instant).
Text timeText(const TimeOfDay& time);
// HH:MM.
Text minuteText(const TimeOfDay& time);

// "MM-DD-YYYY HH:MM" of an instant.
Text readingText(ClockReading instant);
// "YYYY-MM-DD HH:MM:SS" of an instant.
Text momentText(ClockReading instant);
// "YYYY-MM-DDTHH:MM:SS" of an instant.
Text isoSecondText(ClockReading instant);
// "YYYY-MM-DDTHH:MM" of a last use as ZEL.DAT's bytes give its hour and minute,
// taken as stored.
Text isoMinuteText(const Date& date, unsigned hour, unsigned minute);
// The same appended to `out`, for a page of thousands of them.
void appendIsoMinuteText(Text& out, const Date& date, unsigned hour, unsigned minute);

}  // namespace zel
