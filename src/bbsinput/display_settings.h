// The named settings (named_settings.h) of the display files beside the menu:
// the bulletins, the web page, the sysop's own words in the menu and the
// bulletins, and the UTF-8 twins of ANSI files. Without a line each has the
// value that keeps a file of fifteen or sixteen lines working as it always has:
// no bulletin, no page, no twin, the menu's bytes as before.
//
//   TOP-DOORS=PATH         the doors used most of all time (ZEL.DAT); every run
//   TOP-DOORS-WEEK=PATH    ... over the last 7 days (the usage history); every
//                          run that keeps the history, as the lists below
//   TOP-DOORS-MONTH=PATH   ... over the last 30 days
//   TOP-DOORS-PERIOD=PATH  ... over the last PERIOD-DAYS days
//   PERIOD-DAYS=N          1 to 3660; 90 without a line
//   RECENT=PATH            the last RECENT-SIZE uses, with door, caller and when
//   RECENT-SIZE=N          1 to 100; 15 without a line
//   TOP-PLAYERS=PATH       the callers who used the doors most (whole history)
//   TOP-PLAYERS-DOOR=PATH  ... of each door: a run of "#" in the last component
//                          becomes the door's number, zero-padded to the run
//   TOP-SIZE=N             rows of each top list, 1 to 100; 10 without a line
//   NOW=PATH               who is playing which door now (VISITS.DAT); each start
//                          and end of a zel-door visit
//   WEB=PATH               the board's web page (HTML); every run
//   WEB-CHARTS=ON          the page's bar charts of the last 30 days' uses by hour
//                          of day and by weekday, where the usage history is kept
//   MENU-TEMPLATE=PATH     the menu drawn from the sysop's display file, in which
//                          ZEL fills in fields (menu/display_template.h)
//   ROWS-PER-PAGE=N        rows a page of a templated file, 1 to 999; 16 without
//                          a line
//   TITLE=TEXT             the first title line's words instead of ZEL's own
//   CREDIT=TEXT            the second title line's words instead of ZEL's own
//   NEVER-USED=BLANK       blanks, not "0 00:00 00-00", for a door never used
//   YEAR=ON                dates with their four-digit year
//   RECENT-TIMES=RELATIVE  the recent list's times as "12 min ago", "yesterday
//                          21:04"; without it "01-04 21:04", as a file is read
//                          long after it is written
//   UTF8=UTF8ANS or UTF8   a UTF-8 twin beside each ANSI file, its extension
//                          replaced by .UTF8ANS or .UTF8
//   SAME=NAME|OTHER        the lists, the page and stats count NAME's uses as
//                          OTHER's; one line for each name, split at its first "|"
//   HIDE=NAME              the lists, the page and stats' rankings leave NAME out;
//                          one line for each name
//
// A value zel does not take (a count out of its range, an unknown word) counts as
// no line. An empty value is no line too.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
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
inline constexpr std::string_view kNowSetting = "NOW";
inline constexpr std::string_view kWebSetting = "WEB";
inline constexpr std::string_view kWebChartsSetting = "WEB-CHARTS";
inline constexpr std::string_view kMenuTemplateSetting = "MENU-TEMPLATE";
inline constexpr std::string_view kRowsPerPageSetting = "ROWS-PER-PAGE";
inline constexpr std::string_view kTitleSetting = "TITLE";
inline constexpr std::string_view kCreditSetting = "CREDIT";
inline constexpr std::string_view kNeverUsedSetting = "NEVER-USED";
inline constexpr std::string_view kYearSetting = "YEAR";
inline constexpr std::string_view kRecentTimesSetting = "RECENT-TIMES";
inline constexpr std::string_view kUtf8Setting = "UTF8";
inline constexpr std::string_view kSameSetting = "SAME";
inline constexpr std::string_view kHideSetting = "HIDE";
inline constexpr char kSameSeparator = '|';

// The sysop's word on callers' names (SAME, HIDE), each line in file order; the
// names as ZEL.DAT stores them, CP437, without blanks at either end.
struct CallerNameRules {
  std::vector<std::pair<Text, Text>> same;  // NAME, OTHER
  std::vector<Text> hidden;
};
CallerNameRules callerNameRules(const std::vector<NamedSetting>& settings);

// A count's range and its value without a line.
struct CountRange {
  long least;
  long most;
  long absent;
};
inline constexpr CountRange kPeriodDaysRange{1, 3660, 90};
inline constexpr CountRange kListSizeRange{1, 100, 10};  // TOP-SIZE
inline constexpr CountRange kRecentSizeRange{1, 100, 15};
inline constexpr CountRange kRowsPerPageRange{1, 999, 16};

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
  Text menuTemplate;  // MENU-TEMPLATE: empty for the built-in table
  long rowsPerPage = kRowsPerPageRange.absent;
};

inline constexpr long kWeekDays = 7;
inline constexpr long kMonthDays = 30;

// The display files beside the menu that a setting names, one row each: a new
// bulletin is a row here and its writer in menu/ (bulletin_writers.h).
enum class Bulletin {
  kTopDoors,
  kTopDoorsWeek,
  kTopDoorsMonth,
  kTopDoorsPeriod,
  kRecent,
  kTopPlayers,
  kTopPlayersDoor,
  kNow,
  kWeb,
};

// Where a bulletin's list comes from; kVisits: the open visits of VISITS.DAT.
enum class BulletinSource { kZelDat, kHistory, kVisits };

// The kind of list a bulletin holds, which picks its writer.
enum class BulletinList { kTopDoors, kRecent, kTopPlayers, kDoorPlayers, kNow, kPage };

// A row's window: the days it counts, or one of these.
inline constexpr long kWholeWindow = 0;        // all time, or the whole history
inline constexpr long kPeriodDaysWindow = -1;  // PERIOD-DAYS

struct BulletinRow {
  Bulletin bulletin;
  std::string_view setting;  // its line in ZEL.CFG
  std::string_view name;     // zel-setup config's word, and check's
  BulletinSource source;
  BulletinList list;
  long window;
  bool everyRun;          // written by each run of zel; else see writtenByRuns
                          // (and a visits' list by zel-door too)
  std::string_view what;  // zel-setup bulletins' words for it; a window's days follow
  // The sysop's template for it (menu/display_template.h): its line in ZEL.CFG
  // and zel-setup config's word; empty for the web page, which is no display file.
  std::string_view templateSetting;
  std::string_view templateName;
};

// Whether the runs of zel write `row`'s file: every run writes the files of
// ZEL.DAT, and each run that keeps the history (`historyKept`) the history's too,
// from its summary once ZEL.DAT's lock is gone. zel-setup bulletins writes all.
constexpr bool writtenByRuns(const BulletinRow& row, bool historyKept) {
  return row.everyRun || (historyKept && row.source == BulletinSource::kHistory);
}

// In the order zel-setup config lists them; the files of every run are written
// (and so claim a shared file) first.
inline constexpr BulletinRow kBulletinRows[] = {
    {Bulletin::kTopDoors, kTopDoorsSetting, "top-doors", BulletinSource::kZelDat,
     BulletinList::kTopDoors, kWholeWindow, true, "the doors used most of all time",
     "TOP-DOORS-TEMPLATE", "top-doors-template"},
    {Bulletin::kTopDoorsWeek, kTopDoorsWeekSetting, "top-doors-week", BulletinSource::kHistory,
     BulletinList::kTopDoors, kWeekDays, false, "the doors used most in the last",
     "TOP-DOORS-WEEK-TEMPLATE", "top-doors-week-template"},
    {Bulletin::kTopDoorsMonth, kTopDoorsMonthSetting, "top-doors-month", BulletinSource::kHistory,
     BulletinList::kTopDoors, kMonthDays, false, "the doors used most in the last",
     "TOP-DOORS-MONTH-TEMPLATE", "top-doors-month-template"},
    {Bulletin::kTopDoorsPeriod, kTopDoorsPeriodSetting, "top-doors-period",
     BulletinSource::kHistory, BulletinList::kTopDoors, kPeriodDaysWindow, false,
     "the doors used most in the last", "TOP-DOORS-PERIOD-TEMPLATE", "top-doors-period-template"},
    {Bulletin::kRecent, kRecentSetting, "recent", BulletinSource::kHistory, BulletinList::kRecent,
     kWholeWindow, false, "the latest uses", "RECENT-TEMPLATE", "recent-template"},
    {Bulletin::kTopPlayers, kTopPlayersSetting, "top-players", BulletinSource::kHistory,
     BulletinList::kTopPlayers, kWholeWindow, false, "the callers who used the doors most",
     "TOP-PLAYERS-TEMPLATE", "top-players-template"},
    {Bulletin::kTopPlayersDoor, kTopPlayersDoorSetting, "top-players-door",
     BulletinSource::kHistory, BulletinList::kDoorPlayers, kWholeWindow, false,
     "each door's top players", "TOP-PLAYERS-DOOR-TEMPLATE", "top-players-door-template"},
    {Bulletin::kNow, kNowSetting, "now", BulletinSource::kVisits, BulletinList::kNow, kWholeWindow,
     false, "who is playing a door now", "NOW-TEMPLATE", "now-template"},
    {Bulletin::kWeb, kWebSetting, "web", BulletinSource::kZelDat, BulletinList::kPage, kWholeWindow,
     true, "the web page", "", ""},
};
inline constexpr std::size_t kBulletinCount = std::size(kBulletinRows);

constexpr const BulletinRow& bulletinRow(Bulletin bulletin) {
  return kBulletinRows[static_cast<std::size_t>(bulletin)];
}

// The row of zel-setup config's `name`, or none.
const BulletinRow* bulletinNamed(std::string_view name);

// Which bulletins and page there are, and their sizes. An empty path: none.
struct BulletinFiles {
  std::array<Text, kBulletinCount> paths;
  std::array<Text, kBulletinCount> templates;  // empty: ZEL's own table
  long periodDays = kPeriodDaysRange.absent;
  long recentSize = kRecentSizeRange.absent;
  long topSize = kListSizeRange.absent;
  CallerNameRules callerNames;
  bool webCharts = false;  // WEB-CHARTS=ON

  const Text& path(Bulletin bulletin) const { return paths[static_cast<std::size_t>(bulletin)]; }
  // The days `row` counts, kWholeWindow for none.
  long days(const BulletinRow& row) const;
  // Whether any file needs the usage history; whether any is named at all.
  bool needHistory() const;
  bool any() const;
};

DisplayWords displayWords(const std::vector<NamedSetting>& settings);
BulletinFiles bulletinFiles(const std::vector<NamedSetting>& settings);

// The count a value gives, or nothing when it is no whole number in `range`.
std::optional<long> countInRange(const Text& value, const CountRange& range);

// The word of a UTF8 value (UTF8ANS or UTF8, any case), or nothing; OFF is kNone.
std::optional<Utf8Twin> utf8TwinNamed(const Text& value);

}  // namespace zel
