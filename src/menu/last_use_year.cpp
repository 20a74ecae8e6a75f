#include "menu/last_use_year.h"

#include <tuple>

#include "history/calendar.h"

namespace zel {

int lastUseYear(const ClockReading& now, unsigned month, unsigned day, unsigned hour,
                unsigned minute) {
  constexpr int kLeapYear = 2000;
  const int m = static_cast<int>(month), d = static_cast<int>(day);
  if (!isCalendarDate(kLeapYear, m, d)) return 0;
  const bool comeThisYear =
      std::tuple(month, day, hour, minute) <=
      std::tuple(static_cast<unsigned>(now.month), static_cast<unsigned>(now.day),
                 static_cast<unsigned>(now.hour), static_cast<unsigned>(now.minute));
  int year = comeThisYear ? now.year : now.year - 1;
  // The 29th of February: the last leap year, at most eight years back.
  while (year > 0 && !isCalendarDate(year, m, d)) --year;
  return year;
}

}  // namespace zel
