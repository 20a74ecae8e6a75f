/*
 * Cuts local clock readings at midnight into a date and a time of day, rounds them to whole
 * seconds and checks calendar dates.
 */
#include "foundation/text/date_time.h"

namespace zel {
namespace {

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
constexpr int kMonthsPerYear = 12;
constexpr int kMostDaysPerMonth = 31;
constexpr Hundredths kHalfSecond{50};
constexpr std::chrono::seconds kLastSecondOfDay{24 * 60 * 60 - 1};

}  // namespace

// Flooring, unlike truncation, keeps instants before 1970 on their own day.
Date dateOf(ClockReading instant) { return Date{std::chrono::floor<std::chrono::days>(instant)}; }

TimeOfDay timeOfDayOf(ClockReading instant) {
  return TimeOfDay{instant - std::chrono::floor<std::chrono::days>(instant)};
}

ClockReading toWholeSecond(ClockReading reading) {
  using std::chrono::seconds;
  const auto midnight = std::chrono::floor<std::chrono::days>(reading);
  const Hundredths sinceMidnight = reading - midnight;
  seconds whole = std::chrono::floor<seconds>(sinceMidnight);
  if (sinceMidnight - whole >= kHalfSecond) whole += seconds{1};
  // From 23:59:59.50 the line above makes 86400 seconds; the cap brings it back to 86399, so the
  // date stays.
  return midnight + std::min(whole, kLastSecondOfDay);
}

std::optional<Date> calendarDate(int year, int month, int day) {
  // Each part in its range first: the calendar's types keep only the low bits of a
  // month or a day out of it.
  if (year < kFirstYear || year > kLastYear || month < 1 || month > kMonthsPerYear || day < 1 ||
      day > kMostDaysPerMonth)
    return std::nullopt;
  const Date date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                  std::chrono::day{static_cast<unsigned>(day)}};
  // Refuses days that the month lacks, such as April 31 or February 29 of 1900.
  if (!date.ok()) return std::nullopt;
  return date;
}

}  // namespace zel
