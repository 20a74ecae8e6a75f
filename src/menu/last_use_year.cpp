/*
 * Finds the year of a stored month, day and time by comparing them with the present moment, then
 * steps back past years that lack the day.
 */
#include "menu/last_use_year.h"

#include <tuple>

namespace zel {

int lastUseYear(ClockReading now, unsigned month, unsigned day, unsigned hour, unsigned minute) {
  constexpr int kLeapYear = 2000;
  const int m = static_cast<int>(month), d = static_cast<int>(day);
  // Checked against a leap year, so that 02-29 passes while 02-30 and 00-00 give 0.
  if (!calendarDate(kLeapYear, m, d)) return 0;
  const Date today = dateOf(now);
  const TimeOfDay time = timeOfDayOf(now);
  // At 2024-03-10 12:00, a stored 03-10 12:00 belongs to 2024, but 03-10 12:01 to 2023.
  const bool comeThisYear =
      std::tuple(month, day, hour, minute) <=
      std::tuple(static_cast<unsigned>(today.month()), static_cast<unsigned>(today.day()),
                 static_cast<unsigned>(time.hours().count()),
                 static_cast<unsigned>(time.minutes().count()));
  const int thisYear = static_cast<int>(today.year());
  int year = comeThisYear ? thisYear : thisYear - 1;
  // The 29th of February: the last leap year, at most eight years back.
  while (year > 0 && !calendarDate(year, m, d)) --year;
  return year;
}

std::optional<Date> lastUseDate(ClockReading now, unsigned month, unsigned day, unsigned hour,
                                unsigned minute) {
  const int year = lastUseYear(now, month, day, hour, minute);
  if (year == 0) return std::nullopt;
  return Date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
}

}  // namespace zel
