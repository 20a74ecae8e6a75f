// The year of a door's last use, which ZEL.DAT stores without one.
#pragma once

#include <cstdint>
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

// lastUseYear of many moments seen from one `now`, which is taken apart once.
class LastUseYears {
 public:
  explicit LastUseYears(ClockReading now);
  int yearOf(unsigned month, unsigned day, unsigned hour, unsigned minute) const;

 private:
  std::uint64_t now_ = 0;  // now's month, day, hour and minute, in that order of weight
  int thisYear_ = 0;
};

}  // namespace zel
