// The named settings (named_settings.h) of the display files beside the menu:
// the bulletins, the web page, the sysop's own words in the menu and the
// bulletins, and the UTF-8 twins of ANSI files. Without a line each has the
// value that keeps a file of fifteen or sixteen lines working as it always has:
// no bulletin, no page, no twin, the menu's bytes as before.
//
//   TOP-DOORS=PATH         the doors used most of all time (ZEL.DAT); every run
//   TOP-DOORS-WEEK=PATH    ... over the last 7 days (the usage history)
//   TOP-DOORS-MONTH=PATH   ... over the last 30 days
//   TOP-DOORS-PERIOD=PATH  ... over the last PERIOD-DAYS days
//   PERIOD-DAYS=N          1 to 3660; 90 without a line
//   RECENT=PATH            the last RECENT-SIZE uses, with door, caller and when
//   RECENT-SIZE=N          1 to 100; 15 without a line
//   TOP-PLAYERS=PATH       the callers who used the doors most (whole history)
//   TOP-PLAYERS-DOOR=PATH  ... of each door: a run of "#" in the last component
//                          becomes the door's number, zero-padded to the run
//   TOP-SIZE=N             rows of each top list, 1 to 100; 10 without a line
//   WEB=PATH               the board's web page (HTML); every run
//   TITLE=TEXT             the first title line's words instead of ZEL's own
//   CREDIT=TEXT            the second title line's words instead of ZEL's own
//   NEVER-USED=BLANK       blanks, not "0 00:00 00-00", for a door never used
//   YEAR=ON                dates with their four-digit year
//   RECENT-TIMES=RELATIVE  the recent list's times as "12 min ago", "yesterday
//                          21:04"; without it "01-04 21:04", as a file is read
//                          long after it is written
//   UTF8=UTF8ANS or UTF8   a UTF-8 twin beside each ANSI file, its extension
//                          replaced by .UTF8ANS or .UTF8
//
// A value zel does not take (a count out of its range, an unknown word) counts as
// no line. An empty value is no line too.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "bbsinput/named_settings.h"
#include "foundation/text/text.h"

namespace zel {

inline constexpr std::string_view kTopDoorsSetting = "TOP-DOORS";
inline constexpr std::string_view kTopDoorsWeekSetting = "TOP-DOORS-WEEK";
inline constexpr std::string_view kTopDoorsMonthSetting = "TOP-DOORS-MONTH";
inline constexpr std::string_view kTopDoorsPeriodSetting = "TOP-DOORS-PERIOD";
inline constexpr std::string_view kPeriodDaysSetting = "PERIOD-DAYS";
inline constexpr std::string_view kRecentSetting = "RECENT";
inline constexpr std::string_view kRecentSizeSetting = "RECENT-SIZE";
inline constexpr std::string_view kTopPlayersSetting = "TOP-PLAYERS";
inline constexpr std::string_view kTopPlayersDoorSetting = "TOP-PLAYERS-DOOR";
inline constexpr std::string_view kTopSizeSetting = "TOP-SIZE";
inline constexpr std::string_view kWebSetting = "WEB";
inline constexpr std::string_view kTitleSetting = "TITLE";
inline constexpr std::string_view kCreditSetting = "CREDIT";
inline constexpr std::string_view kNeverUsedSetting = "NEVER-USED";
inline constexpr std::string_view kYearSetting = "YEAR";
inline constexpr std::string_view kRecentTimesSetting = "RECENT-TIMES";
inline constexpr std::string_view kUtf8Setting = "UTF8";

// A count's range and its value without a line.
struct CountRange {
  long least;
  long most;
  long absent;
};
inline constexpr CountRange kPeriodDaysRange{1, 3660, 90};
inline constexpr CountRange kListSizeRange{1, 100, 10};  // TOP-SIZE
inline constexpr CountRange kRecentSizeRange{1, 100, 15};

// The extension of a UTF-8 twin, or none.
enum class Utf8Twin { kNone, kUtf8Ans, kUtf8 };

// How the menu and the bulletins look.
struct DisplayWords {
  std::optional<Text> title;   // TITLE: the words of the first title line
  std::optional<Text> credit;  // CREDIT: the words of the second
  bool blankNeverUsed = false;
  bool fourDigitYear = false;
  bool relativeTimes = false;  // RECENT-TIMES=RELATIVE
  Utf8Twin utf8Twin = Utf8Twin::kNone;
};

// Which bulletins and page there are, and their sizes. An empty path: none.
struct BulletinFiles {
  Text topDoors;
  Text topDoorsWeek;
  Text topDoorsMonth;
  Text topDoorsPeriod;
  long periodDays = kPeriodDaysRange.absent;
  Text recent;
  long recentSize = kRecentSizeRange.absent;
  Text topPlayers;
  Text topPlayersDoor;
  long topSize = kListSizeRange.absent;
  Text webPage;

  // Whether any file needs the usage history.
  bool needHistory() const;
};

DisplayWords displayWords(const std::vector<NamedSetting>& settings);
BulletinFiles bulletinFiles(const std::vector<NamedSetting>& settings);

// The count a value gives, or nothing when it is no whole number in `range`.
std::optional<long> countInRange(const Text& value, const CountRange& range);

// The word of a UTF8 value (UTF8ANS or UTF8, any case), or nothing; OFF is kNone.
std::optional<Utf8Twin> utf8TwinNamed(const Text& value);

}  // namespace zel
