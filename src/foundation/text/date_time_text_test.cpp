/*
 * Checks the date and time texts, the rounding to whole seconds, the calendar check and the clock
 * that feeds them. The first three tests run tables of cases, built from fixed readings or plain
 * numbers, and name the failing row in the trace. The clock tests share a fixture that drops the
 * reading set for testing after each test, so it can't reach the next one.
 */
#include "foundation/text/date_time_text.h"

#include <gtest/gtest.h>

#include <ctime>

namespace zel {
namespace {

// The years 980 and 1 show that short years are filled up with zeros.
TEST(DateTimeTextTest, EachFormOfADateOrATimeKeepsItsFieldsWidths) {
  const struct {
    ClockReading reading;
    const char *date, *yearMonthDay, *iso, *monthDay, *time, *minute, *moment, *isoSecond;
  } cases[] = {
      {readingAt(1999, 12, 31, 0, 0, 0, 0), "12-31-1999", "19991231", "1999-12-31", "12-31-1999",
       "00:00:00", "00:00", "1999-12-31 00:00:00", "1999-12-31T00:00:00"},
      // Hundredths are left out, not rounded: only a record and a log line round.
      {readingAt(2024, 2, 9, 23, 59, 59, 99), "02-09-2024", "20240209", "2024-02-09", "02-09-2024",
       "23:59:59", "23:59", "2024-02-09 23:59:59", "2024-02-09T23:59:59"},
      {readingAt(980, 1, 1, 9, 5, 3, 50), "01-01-0980", "09800101", "0980-01-01", "01-01-0980",
       "09:05:03", "09:05", "0980-01-01 09:05:03", "0980-01-01T09:05:03"},
      {readingAt(1, 1, 1, 0, 0, 0, 0), "01-01-0001", "00010101", "0001-01-01", "01-01-0001",
       "00:00:00", "00:00", "0001-01-01 00:00:00", "0001-01-01T00:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.iso);
    const Date date = dateOf(c.reading);
    const TimeOfDay time = timeOfDayOf(c.reading);
    EXPECT_EQ(dateText(date), c.date);
    EXPECT_EQ(yearMonthDayText(date), c.yearMonthDay);
    EXPECT_EQ(isoDateText(date), c.iso);
    EXPECT_EQ(monthDayText(date, true), c.monthDay);
    // The first five characters of MM-DD-YYYY are the form without the year, so the table needs no
    // column for it.
    EXPECT_EQ(monthDayText(date, false), Text(c.monthDay).substr(0, 5));
    EXPECT_EQ(timeText(time), c.time);
    EXPECT_EQ(minuteText(time), c.minute);
    EXPECT_EQ(momentText(c.reading), c.moment);
    EXPECT_EQ(isoSecondText(c.reading), c.isoSecond);
    EXPECT_EQ(readingText(c.reading), Text(c.date) + " " + c.minute);
  }
  // A record's hour and minute bytes as stored, their last two digits each.
  EXPECT_EQ(isoMinuteText(dateOf(readingAt(2026, 3, 12, 0, 0, 0, 0)), 9, 5), "2026-03-12T09:05");
  // Only the last two digits of 255 fit the field, and 99 passes through though no clock shows it.
  EXPECT_EQ(isoMinuteText(dateOf(readingAt(2026, 3, 12, 0, 0, 0, 0)), 255, 99), "2026-03-12T55:99");
}

TEST(DateTimeTextTest, AReadingIsRoundedToTheWholeSecondOnItsOwnDay) {
  struct Case {
    ClockReading reading;
    const char* moment;
  };
  // 49 hundredths round down and 50 round up, with the carry running on into the minute and the
  // hour.
  const Case cases[] = {
      {readingAt(2000, 1, 1, 10, 15, 30, 49), "2000-01-01 10:15:30"},
      {readingAt(2000, 1, 1, 10, 15, 30, 50), "2000-01-01 10:15:31"},
      {readingAt(2000, 1, 1, 10, 15, 59, 50), "2000-01-01 10:16:00"},
      {readingAt(2000, 1, 1, 10, 59, 59, 50), "2000-01-01 11:00:00"},
      {readingAt(2000, 1, 1, 9, 5, 3, 0), "2000-01-01 09:05:03"},
      {readingAt(2000, 1, 1, 0, 0, 0, 0), "2000-01-01 00:00:00"},
      {readingAt(2000, 1, 1, 23, 59, 59, 49), "2000-01-01 23:59:59"},
      // No date goes with the carry, so the last half second stays on its day.
      {readingAt(2000, 1, 1, 23, 59, 59, 50), "2000-01-01 23:59:59"},
      {readingAt(2000, 1, 1, 23, 59, 59, 99), "2000-01-01 23:59:59"},
      {readingAt(2000, 1, 1, 23, 59, 58, 50), "2000-01-01 23:59:59"},
      {readingAt(1969, 12, 31, 23, 59, 59, 50), "1969-12-31 23:59:59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    const ClockReading whole = toWholeSecond(c.reading);
    EXPECT_EQ(momentText(whole), c.moment);
    // momentText leaves hundredths out, so a reading that kept them would pass the check above;
    // this one catches it.
    EXPECT_EQ(timeOfDayOf(whole).subseconds().count(), 0);
  }
}

// The refused rows differ in cause: a day that the month lacks, a year outside the range, or a
// month or day outside 1-12 or 1-31.
TEST(DateTimeTextTest, ACalendarDateIsOneOfTheYears1To9999) {
  const struct {
    int year, month, day;
    bool exists;
  } cases[] = {
      {2000, 2, 29, true},
      {1900, 2, 29, false},
      {2026, 4, 31, false},
      {1, 1, 1, true},
      {9999, 12, 31, true},
      {0, 12, 31, false},
      {10000, 1, 1, false},
      {2026, 0, 1, false},
      {2026, 13, 1, false},
      {2026, 1, 0, false},
      {2026, 1, 32, false},
      // The calendar's types keep a month's or a day's low bits only: 257 is no 1.
      {2026, 257, 1, false},
      {2026, 1, 257, false},
      {2026, -255, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                 std::to_string(c.day));
    const std::optional<Date> date = calendarDate(c.year, c.month, c.day);
    EXPECT_EQ(date.has_value(), c.exists);
    // Reading an empty optional is undefined, so the day is compared only when there is a date.
    if (date) {
      EXPECT_EQ(static_cast<unsigned>(date->day()), static_cast<unsigned>(c.day));
    }
  }
}

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { setClockForTesting(std::nullopt); }
};

TEST_F(ClockTest, TheReadingIsTheOneSetForTesting) {
  setClockForTesting(readingAt(1999, 12, 31, 10, 15, 59, 50));
  // The 50 hundredths stay in the reading, yet the text cuts them: 59 doesn't become the next
  // minute.
  EXPECT_EQ(momentText(readClock()), "1999-12-31 10:15:59");
  EXPECT_EQ(timeOfDayOf(readClock()).subseconds().count(), 50);
}

// The real clock against the C library's own local time, taken just before and
// just after the reading.
TEST_F(ClockTest, RealClockIsTheLocalTime) {
  setClockForTesting(std::nullopt);
  const time_t before = time(nullptr);
  const ClockReading reading = readClock();
  const time_t after = time(nullptr);
  // From here `time` is this variable and hides the C function, so both calls to it come first.
  const TimeOfDay time = timeOfDayOf(reading);
  EXPECT_GE(time.subseconds().count(), 0);
  EXPECT_LE(time.subseconds().count(), 99);
  bool matched = false;
  // The clock may tick between the two calls, so any second from `before` to `after` counts as a
  // match.
  for (time_t second = before; second <= after && !matched; ++second) {
    // The test's one thread may use the C library's shared result.
    const tm* found = std::localtime(&second);
    ASSERT_NE(found, nullptr);
    const tm local = *found;
    // The reading carries hundredths and `tm` doesn't, so both sides are compared as whole
    // seconds; `tm` counts years from 1900 and months from 0.
    matched = std::chrono::floor<std::chrono::seconds>(reading) ==
              std::chrono::floor<std::chrono::seconds>(
                  readingAt(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, local.tm_sec, 0));
  }
  EXPECT_TRUE(matched) << momentText(reading);
}

}  // namespace
}  // namespace zel
