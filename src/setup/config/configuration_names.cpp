#include "setup/config/configuration_names.h"

#include <iterator>
#include <vector>

#include "bbsinput/caller_layout.h"
#include "bbsinput/door_limit.h"

namespace zel {
namespace {

constexpr std::string_view kOnOff[] = {"ON", "OFF"};
constexpr std::string_view kBlankZero[] = {"BLANK", "ZERO"};
constexpr std::string_view kTimesWords[] = {"ABSOLUTE", "RELATIVE"};
constexpr std::string_view kTwinWords[] = {"UTF8ANS", "UTF8", "OFF"};
constexpr std::string_view kNameWords[] = {"REAL", "ALIAS", "USUAL"};

constexpr SettingKind kPath = SettingKind::kPath;
constexpr SettingKind kCount = SettingKind::kCount;
constexpr SettingKind kText = SettingKind::kText;
constexpr SettingReader kBulletins = SettingReader::kBulletins;

// Each run appends its use to USAGE.LOG.
constexpr SettingName kHistorySetting{"history", "HISTORY", kOnOff, "OFF"};
// Which name each run takes from a drop file that carries two.
constexpr SettingName kCallerNameSetting{"caller-name", zel::kCallerNameSetting, kNameWords,
                                         "USUAL"};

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
    // The page's charts came later: listed only where a sysop set them.
    {"web-charts",
     kWebChartsSetting,
     kOnOff,
     "OFF",
     SettingKind::kWord,
     {},
     SettingReader::kRuns,
     false},
    // The sysop's own look came later: listed only where a sysop set it.
    {"menu-template", kMenuTemplateSetting, {}, "", kPath, {}, SettingReader::kRuns, false},
    {"rows-per-page",
     kRowsPerPageSetting,
     {},
     "16",
     kCount,
     kRowsPerPageRange,
     SettingReader::kRuns,
     false},
};

// The settings of the doors' visits: the launcher's busy file, and the visits
// too short to count in the time a door is played.
constexpr SettingName kVisitSettings[] = {
    {"busy", kBusySetting, {}, "", kPath, {}, SettingReader::kLauncher, false},
    {"min-seconds",
     kMinSecondsSetting,
     {},
     "0",
     kCount,
     kMinSecondsRange,
     SettingReader::kStats,
     false},
};

std::vector<SettingName> allSettingNames() {
  std::vector<SettingName> names{kHistorySetting, kCallerNameSetting};
  for (const BulletinRow& row : kBulletinRows) {
    // The visits' list came with the launcher: listed only where a sysop set it.
    const bool visits = row.source == BulletinSource::kVisits;
    const SettingReader reader = row.everyRun ? SettingReader::kRuns
                                 : visits     ? SettingReader::kLauncher
                                              : kBulletins;
    names.push_back({row.name, row.setting, {}, "", kPath, {}, reader, !visits});
    // The sysop's own look came later: listed only where a sysop set it.
    if (!row.templateName.empty())
      names.push_back({row.templateName, row.templateSetting, {}, "", kPath, {}, reader, false});
    for (const CountAfter& count : kBulletinCounts)
      if (count.after == row.bulletin) names.push_back(count.count);
  }
  names.insert(names.end(), std::begin(kWordSettings), std::end(kWordSettings));
  names.insert(names.end(), std::begin(kVisitSettings), std::end(kVisitSettings));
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
