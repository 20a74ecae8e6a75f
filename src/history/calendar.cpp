/*
 * Converts between dates, running day numbers and texts. dayNumber and dateOfDay are inverses that
 * both let the year begin on 1 March, so that a leap day is the last day of its year and shifts no
 * later month. Neither checks its argument, so dayOfDateText asks isCalendarDate before it
 * computes a number.
 */
#include "history/calendar.h"

#include <array>

#include "host/clock.h"

namespace zel {
namespace {

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; isCalendarDate tests that before it calls
// here.
int daysInMonth(int year, int month) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// The caller must make sure that at + count stays within the text. On failure the value holds the
// digits read so far and is of no use.
bool digitsAt(std::string_view text, std::size_t at, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// Fills from the right over zeros, so 3 in two places gives "03"; digits beyond the count are lost
// on the left.
void placeDigits(Text& out, int value, int count) {
  Text digits(static_cast<std::size_t>(count), '0');
  for (int i = count - 1; i >= 0; --i) {
    digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out += digits;
}

}  // namespace

bool isCalendarDate(int year, int month, int day) {
  return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
         day <= daysInMonth(year, month);
}

// The days-from-civil count of the proleptic Gregorian calendar, in eras of 400
// years that each hold the same number of days.
long dayNumber(const CalendarDate& date) {
  // January and February count as months 10 and 11 of the year before: 2000-02-29 becomes day 365
  // of year 1999, and in the end 11016.
  const long year = date.month <= 2 ? date.year - 1 : date.year;
  // Division truncates toward zero, so negative years are shifted first to round down: year -1
  // belongs to era -1, as its year 399.
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long yearOfEra = year - era * 400;
  const long monthFromMarch = date.month > 2 ? date.month - 3 : date.month + 9;
  // (153 * m + 2) / 5 is the number of days before month m counted from March: 0, 31, 61, 92 and
  // so on.
  const long dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  return era * 146097 + dayOfEra - 719468;
}

CalendarDate dateOfDay(long number) {
  const long shifted = number + 719468;
  const long era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
  const long dayOfEra = shifted - era * 146097;
  // Takes the leap days out before dividing by 365. For the last day of an era, 146096 - 100 + 4 -
  // 1 = 145999 gives year 399, where the plain division would give 400.
  const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long monthFromMarch = (5 * dayOfYear + 2) / 153;
  CalendarDate date;
  date.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  date.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
  return date;
}

long today() {
  const ClockReading now = readClock();
  return dayNumber({now.year, now.month, now.day});
}

int weekdayOfDay(long number) {
  // 1970-01-01 was a Thursday.
  const long weekday = (number + 3) % 7;
  // The remainder takes the sign of the dividend: day -5 gives -2, which becomes 5, a Saturday.
  return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

std::string_view weekdayName(int weekday) {
  constexpr std::array<std::string_view, 7> kNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                      "Friday", "Saturday", "Sunday"};
  return kNames[static_cast<std::size_t>(weekday)];
}

Text isoDateText(long number) {
  const CalendarDate date = dateOfDay(number);
  Text text;
  placeDigits(text, date.year, 4);
  text += '-';
  placeDigits(text, date.month, 2);
  text += '-';
  placeDigits(text, date.day, 2);
  return text;
}

std::optional<long> dayOfDateText(std::string_view text) {
  // The fixed length lets the positions below be indexed without further checks and refuses blanks
  // around the date.
  if (text.size() != 10) return std::nullopt;
  CalendarDate date;
  bool read = false;
  if (text[4] == '-' && text[7] == '-') {
    read = digitsAt(text, 0, 4, date.year) && digitsAt(text, 5, 2, date.month) &&
           digitsAt(text, 8, 2, date.day);
  } else if (text[2] == '-' && text[5] == '-') {
    read = digitsAt(text, 0, 2, date.month) && digitsAt(text, 3, 2, date.day) &&
           digitsAt(text, 6, 4, date.year);
  }
  if (!read || !isCalendarDate(date.year, date.month, date.day)) return std::nullopt;
  return dayNumber(date);
}

}  // namespace zel
