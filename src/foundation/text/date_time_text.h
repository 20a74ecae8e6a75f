// The current date and time as the database and the log write them.
#pragma once

#include "foundation/text/text.h"
#include "host/clock.h"

namespace zel {

// MM-DD-YYYY.
Text dateText(const ClockReading& reading);
// CCYYMMDD, as ANSI art records its date.
Text yearMonthDayText(const ClockReading& reading);
// HH:MM:SS on the 24-hour clock, rounded to the whole second.
Text timeText(const ClockReading& reading);
// The reading rounded to the whole second as timeText shows it, hundredths zero:
// what a record or a log line says of the instant.
ClockReading toWholeSecond(const ClockReading& reading);

// The same from a fresh reading of the clock each. A caller that needs several
// pieces of one instant reads the clock once and uses the two above.
Text currentDateText();
Text currentYearMonthDayText();
Text currentTimeText();

}  // namespace zel
