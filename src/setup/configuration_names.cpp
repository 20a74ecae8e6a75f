/*
 * Holds two fixed tables, the numbered lines of ZEL.CFG and the settings that go by name, and
 * looks entries up in them. The searches go from the top and compare names exactly, case included.
 * What they return points into the tables, which last as long as the program, so callers may keep
 * it.
 */
#include "setup/configuration_names.h"

namespace zel {
namespace {

constexpr NamedLine kNamedLines[] = {
    {"bbs", 1},
    {"menu", 2},
    {"title-code", 3},
    {"frame-code", 4},
    {"number-heading-code", 5},
    {"description-heading-code", 6},
    {"last-user-heading-code", 7},
    {"times-used-heading-code", 8},
    {"last-used-heading-code", 9},
    {"number-code", 10},
    {"description-code", 11},
    {"last-user-code", 12},
    {"times-used-code", 13},
    {"time-code", 14},
    {"date-code", 15},
    {"caller-layout", kCallerLayoutLine},
};

// The settings hold spans over these word lists, not copies, so the lists need static storage.
constexpr std::string_view kOnOff[] = {"ON", "OFF"};
constexpr std::string_view kBlankZero[] = {"BLANK", "ZERO"};
constexpr std::string_view kTwinWords[] = {"UTF8ANS", "UTF8", "OFF"};

// Short names that keep the table's rows readable; a row without a kind takes a word.
constexpr SettingKind kPath = SettingKind::kPath;
constexpr SettingKind kCount = SettingKind::kCount;
constexpr SettingKind kText = SettingKind::kText;

// The fourth field is the value that holds when ZEL.CFG has no such line. For a setting with a
// word list it must be one of those words, as OFF is for utf8.
constexpr SettingName kSettingNames[] = {
    {"history", "HISTORY", kOnOff, "OFF", "each use goes to USAGE.LOG too"},
    {"top-doors", kTopDoorsSetting, {}, "", "the doors used most of all time; every run", kPath},
    {"top-doors-week", kTopDoorsWeekSetting, {}, "", "... of the last 7 days", kPath},
    {"top-doors-month", kTopDoorsMonthSetting, {}, "", "... of the last 30 days", kPath},
    {"top-doors-period", kTopDoorsPeriodSetting, {}, "", "... of the last period-days", kPath},
    {"period-days", kPeriodDaysSetting, {}, "90", "the days of top-doors-period", kCount,
     kPeriodDaysRange},
    {"recent", kRecentSetting, {}, "", "the latest uses: door, caller, when", kPath},
    {"recent-size", kRecentSizeSetting, {}, "15", "the uses in recent", kCount,
     kRecentSizeRange},
    {"top-players", kTopPlayersSetting, {}, "", "the callers who used the doors most", kPath},
    {"top-players-door", kTopPlayersDoorSetting, {}, "",
     "... of each door: # in the name becomes its number", kPath},
    {"top-size", kTopSizeSetting, {}, "10", "the rows of each top list", kCount, kListSizeRange},
    {"web", kWebSetting, {}, "", "the board's web page; every run", kPath},
    {"title", kTitleSetting, {}, "", "the first title line's words", kText},
    {"credit", kCreditSetting, {}, "", "the second title line's words", kText},
    {"never-used", kNeverUsedSetting, kBlankZero, "ZERO", "how a door never used shows"},
    {"year", kYearSetting, kOnOff, "OFF", "dates with their four-digit year"},
    {"utf8", kUtf8Setting, kTwinWords, "OFF", "a UTF-8 twin beside each ANSI file"},
};

}  // namespace

std::span<const SettingName> settingNames() { return kSettingNames; }

const SettingName* settingNamed(std::string_view name) {
  for (const SettingName& named : kSettingNames)
    if (named.name == name) return &named;
  return nullptr;
}

std::span<const NamedLine> namedLines() { return kNamedLines; }

const NamedLine* lineNamed(std::string_view name) {
  for (const NamedLine& named : kNamedLines)
    if (named.name == name) return &named;
  return nullptr;
}

// The line must be from 1 to 16; the index is not checked.
std::string_view nameOfLine(int line) { return kNamedLines[line - 1].name; }

}  // namespace zel
