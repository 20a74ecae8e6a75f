/*
 * Converts dates, moments and date texts to day numbers, and numbers to dates and weekdays.
 * Everything rests on std::chrono's count of days. A date text is checked for its shape first and
 * then by calendarDate, so a well-formed text can still give nothing.
 */
#include "history/calendar.h"

#include <array>

#include "host/clock.h"

namespace zel {
namespace {

// The caller must have checked that the text reaches at + count. On false, value may hold the
// digits read before the bad one.
bool digitsAt(std::string_view text, std::size_t at, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

std::chrono::local_days localDay(long number) {
  return std::chrono::local_days{std::chrono::days{number}};
}

}  // namespace

long dayNumber(const Date& date) {
  return static_cast<long>(std::chrono::local_days{date}.time_since_epoch().count());
}

Date dateOfDay(long number) { return Date{localDay(number)}; }

long dayOf(std::chrono::local_seconds moment) {
  // Rounds down, not toward zero: one second before 1970 belongs to day -1, not to day 0.
  return static_cast<long>(
      std::chrono::floor<std::chrono::days>(moment).time_since_epoch().count());
}

long today() { return dayNumber(dateOf(readClock())); }

int weekdayOfDay(long number) {
  // ISO's encoding counts Monday 1 to Sunday 7.
  return static_cast<int>(std::chrono::weekday{localDay(number)}.iso_encoding()) - 1;
}

std::string_view weekdayName(int weekday) {
  constexpr std::array<std::string_view, 7> kNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                      "Friday", "Saturday", "Sunday"};
  // There is no range check here: weekday must be 0 to 6.
  return kNames[static_cast<std::size_t>(weekday)];
}

std::optional<long> dayOfDateText(std::string_view text) {
  if (text.size() != 10) return std::nullopt;
  int year = 0, month = 0, day = 0;
  bool read = false;
  // The dashes tell the two forms apart: 2026-03-12 has them at 4 and 7, 03-12-2026 at 2 and 5.
  if (text[4] == '-' && text[7] == '-') {
    read = digitsAt(text, 0, 4, year) && digitsAt(text, 5, 2, month) && digitsAt(text, 8, 2, day);
  } else if (text[2] == '-' && text[5] == '-') {
    read = digitsAt(text, 0, 2, month) && digitsAt(text, 3, 2, day) && digitsAt(text, 6, 4, year);
  }
  if (!read) return std::nullopt;
  const std::optional<Date> date = calendarDate(year, month, day);
  if (!date) return std::nullopt;
  return dayNumber(*date);
}

}  // namespace zel
