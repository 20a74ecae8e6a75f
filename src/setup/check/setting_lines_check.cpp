/*
 * Reads the named lines of ZEL.CFG for those that zel would pass over in silence. Each line is
 * sorted by its name: known settings are left alone, door limits have their value tested, and
 * other names are compared with the known ones to tell a likely slip from a note. A last step,
 * outside the loop, looks at the file name for the top players of each door. Nothing is changed;
 * the fixes are commands for the sysop.
 */
#include "setup/check/setting_lines_check.h"

#include <string>

#include "bbsinput/display_settings.h"
#include "bbsinput/door_limit.h"
#include "menu/bulletins.h"
#include "setup/check/nearest_name.h"
#include "setup/config/configuration_names.h"
#include "setup/unicode_bridge.h"

namespace zel {
namespace {

// The names a misspelling is measured against. Names handled apart, such as door limits, are
// suggested only if the table has them.
std::vector<Text> knownSettings() {
  std::vector<Text> known;
  for (const SettingName& named : settingNames()) known.emplace_back(named.setting);
  return known;
}

// Matches the name exactly and gives null for one the table lacks.
const SettingName* settingOf(const Text& setting) {
  for (const SettingName& named : settingNames())
    if (named.setting == setting) return &named;
  return nullptr;
}

// A name zel does not know is a note to zel, which is what the sysop who
// misspelt a setting does not expect: the nearest known name is said either way.
Finding unknownName(const Text& zelDirectory, const NamedSetting& setting, const Text& nearest,
                    bool slip) {
  const Text named = "line " + std::to_string(setting.line) + " names \"" +
                     utf8FromCp437(setting.name) + "\", which is no setting zel knows";
  if (!slip)
    return {"ZEL.CFG", FindingLevel::kNote,
            named + " (the nearest is " + nearest + "), so zel takes the line for a note."};
  // The pointer needs no test because nearest was picked from knownSettings, which is made from
  // the same table that settingOf searches.
  return {"ZEL.CFG", FindingLevel::kWarning,
          named + " (" + nearest + " misspelt?), so zel takes the line for a note and ignores " +
              "it. zel-setup config " + zelDirectory + " " + Text(settingOf(nearest)->name) +
              " VALUE sets " + nearest + "."};
}

}  // namespace

std::vector<Finding> settingLineFindings(const Text& zelDirectory,
                                         const Configuration& configuration) {
  std::vector<Finding> findings;
  const std::vector<Text> known = knownSettings();
  for (const NamedSetting& setting : configuration.namedSettings) {
    // SAME and HIDE take a line for each name: zel-setup callers edits them.
    if (settingOf(setting.name) != nullptr || setting.name == kSameSetting ||
        setting.name == kHideSetting)
      continue;
    // Warns only if the value is not empty, yields no limit, and stands on the line that
    // findSetting returns. That last test compares addresses, so the loop must go by reference; it
    // keeps a repeated name from being warned of twice.
    if (const std::optional<long> door = limitSettingDoor(setting.name)) {
      if (!setting.value.empty() && doorLimit(configuration.namedSettings, *door) == 0 &&
          findSetting(configuration.namedSettings, setting.name) == &setting)
        findings.push_back({"limit", FindingLevel::kWarning,
                            "line " + std::to_string(setting.line) + ", \"" +
                                utf8FromCp437(setting.value) + "\", is no count from 1 to " +
                                std::to_string(kMostDoorLimit) + ", so door " +
                                std::to_string(*door) + " has no limit: zel-setup config " +
                                zelDirectory + " limit " + std::to_string(*door) + " K sets one."});
      continue;
    }
    // With no nearest name the line passes without a finding. Otherwise a distance up to
    // kSlipDistance makes a warning, and a larger one a mere note.
    const std::optional<NearestName> nearest = nearestName(setting.name, known);
    if (nearest)
      findings.push_back(
          unknownName(zelDirectory, setting, nearest->name, nearest->distance <= kSlipDistance));
  }
  // An absent or empty setting is no fault. The example name for door 7 comes from
  // doorBulletinPath itself, so the sysop sees what that value really gives.
  const NamedSetting* door = findSetting(configuration.namedSettings, kTopPlayersDoorSetting);
  if (door != nullptr && !door->value.empty() && !holdsDoorNumberPlace(door->value))
    findings.push_back(
        {"top-players-door", FindingLevel::kWarning,
         "line " + std::to_string(door->line) + ", \"" + utf8FromCp437(door->value) +
             "\", has no \"#\" in its file name, so zel-setup bulletins puts each door's number "
             "before its extension (" +
             utf8FromCp437(doorBulletinPath(door->value, 7)) +
             " for door 7). Put a run of # where the number goes (TOPP####.ANS gives " +
             "TOPP0007.ANS): zel-setup config " + zelDirectory + " top-players-door PATH."});
  return findings;
}

}  // namespace zel
