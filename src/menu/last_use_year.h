// The year of a door's last use, which ZEL.DAT stores without one.
#pragma once

#include <optional>

#include "foundation/text/date_time.h"

namespace zel {

// The latest year, up to that of `now`, in which the moment (month, day, hour,
// minute) had come by `now`: the year of every last use of the past twelve
// months. 0 when the month and day name no day of any year ("00-00" of a door
// never used, a damaged record). Bytes are taken as stored.
int lastUseYear(ClockReading now, unsigned month, unsigned day, unsigned hour, unsigned minute);
// The date of that last use; nothing where lastUseYear gives 0.
std::optional<Date> lastUseDate(ClockReading now, unsigned month, unsigned day, unsigned hour,
                                unsigned minute);

}  // namespace zel
