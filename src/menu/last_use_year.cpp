#include "menu/last_use_year.h"

namespace zel {
namespace {

// The moment's four numbers in one, ordered as the moments are: each is a byte.
std::uint64_t momentKey(unsigned month, unsigned day, unsigned hour, unsigned minute) {
  return static_cast<std::uint64_t>(month) << 48 | static_cast<std::uint64_t>(day) << 32 |
         static_cast<std::uint64_t>(hour) << 16 | minute;
}

// The days of each month in a leap year.
constexpr unsigned kLongestMonths[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

LastUseYears::LastUseYears(ClockReading now) {
  const Date today = dateOf(now);
  const TimeOfDay time = timeOfDayOf(now);
  now_ = momentKey(static_cast<unsigned>(today.month()), static_cast<unsigned>(today.day()),
                   static_cast<unsigned>(time.hours().count()),
                   static_cast<unsigned>(time.minutes().count()));
  thisYear_ = static_cast<int>(today.year());
}

int LastUseYears::yearOf(unsigned month, unsigned day, unsigned hour, unsigned minute) const {
  if (month < 1 || month > 12 || day < 1 || day > kLongestMonths[month - 1]) return 0;
  int year = momentKey(month, day, hour, minute) <= now_ ? thisYear_ : thisYear_ - 1;
  // The 29th of February: the last leap year, at most eight years back.
  if (month == 2 && day == 29)
    while (year > 0 && !calendarDate(year, 2, 29)) --year;
  return year;
}

int lastUseYear(ClockReading now, unsigned month, unsigned day, unsigned hour, unsigned minute) {
  return LastUseYears(now).yearOf(month, day, hour, minute);
}

std::optional<Date> lastUseDate(ClockReading now, unsigned month, unsigned day, unsigned hour,
                                unsigned minute) {
  const int year = lastUseYear(now, month, day, hour, minute);
  if (year == 0) return std::nullopt;
  return Date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
}

}  // namespace zel
