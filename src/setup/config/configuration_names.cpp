#include "setup/config/configuration_names.h"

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

constexpr std::string_view kOnOff[] = {"ON", "OFF"};
constexpr std::string_view kBlankZero[] = {"BLANK", "ZERO"};
constexpr std::string_view kTimesWords[] = {"ABSOLUTE", "RELATIVE"};
constexpr std::string_view kTwinWords[] = {"UTF8ANS", "UTF8", "OFF"};

constexpr SettingKind kPath = SettingKind::kPath;
constexpr SettingKind kCount = SettingKind::kCount;
constexpr SettingKind kText = SettingKind::kText;
constexpr SettingReader kBulletins = SettingReader::kBulletins;

constexpr SettingName kSettingNames[] = {
    // Each run appends its use to USAGE.LOG.
    {"history", "HISTORY", kOnOff, "OFF"},
    // The display files beside the menu: the all-time top list and the web page,
    // which every run writes, and the bulletins of the usage history, which runs
    // that keep it write after each use.
    {"top-doors", kTopDoorsSetting, {}, "", kPath},
    {"top-doors-week", kTopDoorsWeekSetting, {}, "", kPath, {}, kBulletins},
    {"top-doors-month", kTopDoorsMonthSetting, {}, "", kPath, {}, kBulletins},
    {"top-doors-period", kTopDoorsPeriodSetting, {}, "", kPath, {}, kBulletins},
    {"period-days", kPeriodDaysSetting, {}, "90", kCount, kPeriodDaysRange, kBulletins},
    {"recent", kRecentSetting, {}, "", kPath, {}, kBulletins},
    {"recent-size", kRecentSizeSetting, {}, "15", kCount, kRecentSizeRange, kBulletins},
    {"top-players", kTopPlayersSetting, {}, "", kPath, {}, kBulletins},
    {"top-players-door", kTopPlayersDoorSetting, {}, "", kPath, {}, kBulletins},
    {"top-size", kTopSizeSetting, {}, "10", kCount, kListSizeRange},
    {"web", kWebSetting, {}, "", kPath},
    // The sysop's words and choices in the menu and the bulletins.
    {"title", kTitleSetting, {}, "", kText},
    {"credit", kCreditSetting, {}, "", kText},
    {"never-used", kNeverUsedSetting, kBlankZero, "ZERO"},
    {"year", kYearSetting, kOnOff, "OFF"},
    {"recent-times", kRecentTimesSetting, kTimesWords, "ABSOLUTE"},
    {"utf8", kUtf8Setting, kTwinWords, "OFF"},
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

std::string_view nameOfLine(int line) { return kNamedLines[line - 1].name; }

}  // namespace zel
