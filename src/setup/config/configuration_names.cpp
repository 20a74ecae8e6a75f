#include "setup/config/configuration_names.h"

namespace zel {
namespace {

constexpr std::string_view kOnOff[] = {"ON", "OFF"};
constexpr std::string_view kBlankZero[] = {"BLANK", "ZERO"};
constexpr std::string_view kTwinWords[] = {"UTF8ANS", "UTF8", "OFF"};

constexpr SettingKind kPath = SettingKind::kPath;
constexpr SettingKind kCount = SettingKind::kCount;
constexpr SettingKind kText = SettingKind::kText;
constexpr SettingReader kBulletins = SettingReader::kBulletins;

constexpr SettingName kSettingNames[] = {
    // Each run appends its use to USAGE.LOG.
    {"history", "HISTORY", kOnOff, "OFF"},
    // The display files beside the menu: the all-time top list and the web page,
    // which every run writes, and the bulletins of the usage history.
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
    {"utf8", kUtf8Setting, kTwinWords, "OFF"},
};

}  // namespace

std::span<const SettingName> settingNames() { return kSettingNames; }

const SettingName* settingNamed(std::string_view name) {
  for (const SettingName& named : kSettingNames)
    if (named.name == name) return &named;
  return nullptr;
}

}  // namespace zel
