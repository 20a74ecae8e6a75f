#include "setup/config/configuration_names.h"

#include <iterator>
#include <vector>

namespace zel {
namespace {

constexpr std::string_view kOnOff[] = {"ON", "OFF"};
constexpr std::string_view kBlankZero[] = {"BLANK", "ZERO"};
constexpr std::string_view kTimesWords[] = {"ABSOLUTE", "RELATIVE"};
constexpr std::string_view kTwinWords[] = {"UTF8ANS", "UTF8", "OFF"};

constexpr SettingKind kPath = SettingKind::kPath;
constexpr SettingKind kCount = SettingKind::kCount;
constexpr SettingKind kText = SettingKind::kText;
constexpr SettingReader kBulletins = SettingReader::kBulletins;

// Each run appends its use to USAGE.LOG.
constexpr SettingName kHistorySetting{"history", "HISTORY", kOnOff, "OFF"};

// The display files beside the menu come from their table (display_settings.h),
// each count after the file it sizes.
struct CountAfter {
  Bulletin after;
  SettingName count;
};
constexpr CountAfter kBulletinCounts[] = {
    {Bulletin::kTopDoorsPeriod,
     {"period-days", kPeriodDaysSetting, {}, "90", kCount, kPeriodDaysRange, kBulletins}},
    {Bulletin::kRecent,
     {"recent-size", kRecentSizeSetting, {}, "15", kCount, kRecentSizeRange, kBulletins}},
    {Bulletin::kTopPlayersDoor, {"top-size", kTopSizeSetting, {}, "10", kCount, kListSizeRange}},
};

// The sysop's words and choices in the menu and the bulletins.
constexpr SettingName kWordSettings[] = {
    {"title", kTitleSetting, {}, "", kText},
    {"credit", kCreditSetting, {}, "", kText},
    {"never-used", kNeverUsedSetting, kBlankZero, "ZERO"},
    {"year", kYearSetting, kOnOff, "OFF"},
    {"recent-times", kRecentTimesSetting, kTimesWords, "ABSOLUTE"},
    {"utf8", kUtf8Setting, kTwinWords, "OFF"},
};

std::vector<SettingName> allSettingNames() {
  std::vector<SettingName> names{kHistorySetting};
  for (const BulletinRow& row : kBulletinRows) {
    names.push_back({row.name,
                     row.setting,
                     {},
                     "",
                     kPath,
                     {},
                     row.everyRun ? SettingReader::kRuns : kBulletins});
    for (const CountAfter& count : kBulletinCounts)
      if (count.after == row.bulletin) names.push_back(count.count);
  }
  names.insert(names.end(), std::begin(kWordSettings), std::end(kWordSettings));
  return names;
}

const std::vector<SettingName>& settingNameList() {
  static const std::vector<SettingName> names = allSettingNames();
  return names;
}

}  // namespace

std::span<const SettingName> settingNames() { return settingNameList(); }

const SettingName* settingNamed(std::string_view name) {
  for (const SettingName& named : settingNameList())
    if (named.name == name) return &named;
  return nullptr;
}

}  // namespace zel
