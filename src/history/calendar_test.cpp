/*
 * Checks day numbers against known dates in both directions, and the reading of date texts in both
 * forms. The dates sit at edges: the days around 1970, a leap day, the first day of year 1 and the
 * last of 9999. Each row of a table is traced by its number or text, so a failure names its case.
 */
#include "history/calendar.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(Calendar, DaysNumberAndNameTheDatesOfTheGregorianCalendar) {
  const struct {
    int year, month, day;
    long number;
    const char* weekday;
  } cases[] = {
      {1970, 1, 1, 0, "Thursday"},      {1969, 12, 31, -1, "Wednesday"},
      {2000, 2, 29, 11016, "Tuesday"},  {2000, 3, 1, 11017, "Wednesday"},
      {2024, 12, 31, 20088, "Tuesday"}, {2026, 3, 12, 20524, "Thursday"},
      {1, 1, 1, -719162, "Monday"},     {9999, 12, 31, 2932896, "Friday"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    const std::optional<Date> date = calendarDate(c.year, c.month, c.day);
    ASSERT_TRUE(date);
    EXPECT_EQ(dayNumber(*date), c.number);
    EXPECT_EQ(dateOfDay(c.number), *date);
    // 86399 seconds reach the last second of the day, which must still count as that day, also
    // where the number is negative.
    EXPECT_EQ(dayOf(std::chrono::local_days{*date} + std::chrono::seconds{86399}), c.number);
    EXPECT_EQ(weekdayName(weekdayOfDay(c.number)), c.weekday);
  }
}

TEST(Calendar, DateTextsInEitherFormThatNameADay) {
  const struct {
    const char* text;
    std::optional<long> day;
  } cases[] = {
      {"2026-03-12", 20524}, {"03-12-2026", 20524},
      {"2000-02-29", 11016}, {"1900-02-29", {}},
      {"2026-13-01", {}},    {"2026-04-31", {}},
      {"2026-3-12", {}},     {"2026/03/12", {}},
      {"2026-03-12 ", {}},   {"", {}},
      {"0000-01-01", {}},    {"2026-0a-12", {}},
      {"2026-00-12", {}},    {"2026-03-00", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // An empty optional is a refused text: 2026-3-12 is one character short, and 1900 was no leap
    // year.
    EXPECT_EQ(dayOfDateText(c.text), c.day);
  }
}

}  // namespace
}  // namespace zel
