#include "foundation/text/date_time_text.h"

#include <gtest/gtest.h>

#include <ctime>

namespace zel {
namespace {

ClockReading at(int year, int month, int day, int hour, int minute, int second, int hundredths) {
  return {year, month, day, hour, minute, second, hundredths};
}

TEST(DateTimeTextTest, DateIsMonthDayYearWithLeadingZeros) {
  EXPECT_EQ(dateText(at(1999, 12, 31, 0, 0, 0, 0)), "12-31-1999");
  EXPECT_EQ(dateText(at(2024, 2, 9, 23, 59, 59, 99)), "02-09-2024");
  EXPECT_EQ(dateText(at(980, 1, 1, 0, 0, 0, 0)), "01-01-0980");
  EXPECT_EQ(yearMonthDayText(at(2024, 2, 9, 23, 59, 59, 99)), "20240209");
  EXPECT_EQ(yearMonthDayText(at(980, 12, 31, 0, 0, 0, 0)), "09801231");
}

TEST(DateTimeTextTest, TimeIsRoundedToTheWholeSecond) {
  struct Case {
    ClockReading reading;
    const char* text;
  };
  const Case cases[] = {
      {at(2000, 1, 1, 10, 15, 30, 49), "10:15:30"},
      {at(2000, 1, 1, 10, 15, 30, 50), "10:15:31"},
      {at(2000, 1, 1, 10, 15, 59, 50), "10:16:00"},
      {at(2000, 1, 1, 10, 59, 59, 50), "11:00:00"},
      {at(2000, 1, 1, 9, 5, 3, 0), "09:05:03"},
      {at(2000, 1, 1, 0, 0, 0, 0), "00:00:00"},
      {at(2000, 1, 1, 23, 59, 59, 49), "23:59:59"},
      // No date goes with the carry, so the last half second stays on its day.
      {at(2000, 1, 1, 23, 59, 59, 50), "23:59:59"},
      {at(2000, 1, 1, 23, 59, 59, 99), "23:59:59"},
      {at(2000, 1, 1, 23, 59, 58, 50), "23:59:59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(timeText(c.reading), c.text);
  }
}

class CurrentDateTimeTest : public ::testing::Test {
 protected:
  void TearDown() override { setClockForTesting(std::nullopt); }
};

TEST_F(CurrentDateTimeTest, TextsComeFromTheClockSetForTesting) {
  setClockForTesting(at(1999, 12, 31, 10, 15, 59, 50));
  EXPECT_EQ(currentDateText(), "12-31-1999");
  EXPECT_EQ(currentTimeText(), "10:16:00");
}

// The real clock against the C library's own local time, taken just before and
// just after the reading.
TEST_F(CurrentDateTimeTest, RealClockIsTheLocalTime) {
  setClockForTesting(std::nullopt);
  const time_t before = time(nullptr);
  const ClockReading reading = readClock();
  const time_t after = time(nullptr);
  EXPECT_GE(reading.hundredths, 0);
  EXPECT_LE(reading.hundredths, 99);
  bool matched = false;
  for (time_t second = before; second <= after && !matched; ++second) {
    // The test's one thread may use the C library's shared result.
    const tm* found = std::localtime(&second);
    ASSERT_NE(found, nullptr);
    const tm local = *found;
    matched = reading.year == local.tm_year + 1900 && reading.month == local.tm_mon + 1 &&
              reading.day == local.tm_mday && reading.hour == local.tm_hour &&
              reading.minute == local.tm_min && reading.second == local.tm_sec;
  }
  EXPECT_TRUE(matched) << dateText(reading) << " " << timeText(reading);
  EXPECT_EQ(currentDateText().size(), 10u);
  EXPECT_EQ(currentTimeText().size(), 8u);
}

}  // namespace
}  // namespace zel
