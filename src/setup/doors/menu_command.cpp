// menu: the doors menu of a ZEL directory, written as a run of zel writes it (the
// same writer, locks and replacement of the old menu) but without counting a use.
// The commands that change what the menu shows call it once at their end.
#include <initializer_list>
#include <string_view>

#include "bbsinput/configuration.h"
#include "bbsinput/configuration_lines.h"
#include "bbsinput/dialect.h"
#include "bbsinput/display_settings.h"
#include "foundation/status_display.h"
#include "menu/menu_writer.h"
#include "setup/command_line/setup_commands.h"
#include "setup/config/configuration_names.h"
#include "setup/whole_file.h"
#include "setup/zel_directory.h"

namespace zel {
namespace {

// No screen: zel-setup reports on standard output when the menu is in place.
class NoDisplay final : public StatusDisplay {
 public:
  void showStatus(const Text&, bool) override {}
  void showSetupMissing() override {}
  void spinnerStep() override {}
};

// The settings that change the menu's bytes, or the top list written with it.
bool settingShownByMenu(std::string_view name) {
  const SettingName* named = settingNamed(name);
  if (named == nullptr) return false;
  for (const std::string_view setting :
       {kTopDoorsSetting, kTopSizeSetting, kTitleSetting, kCreditSetting, kNeverUsedSetting,
        kYearSetting, kUtf8Setting})
    if (named->setting == setting) return true;
  return false;
}

}  // namespace

Text writeDoorsMenu(const Text& zelDirectory) {
  // Refuses a directory without a usable ZEL.DAT in zel-setup's words; its lock
  // is gone before the writer takes its own.
  { const CheckedDatabase database(zelDirectory, CheckedDatabase::Tail::kAllow); }
  const Configuration configuration = readConfiguration(zelDirectory);
  NoDisplay display;
  writeMenu(zelDirectory, configuration, dialectFor(configuration), display);
  Text report = "Wrote the doors menu " + hostPathOf(configuration.menuFile) + ".\n";
  const Text topDoors = bulletinFiles(configuration.namedSettings).path(Bulletin::kTopDoors);
  if (!topDoors.empty())
    report += "Wrote the all-time top doors bulletin " + hostPathOf(topDoors) + ".\n";
  return report;
}

bool changesMenu(const SetupRequest& request, MenuAfter when) {
  if (request.noMenu) return false;
  switch (when) {
    case MenuAfter::kAlways:
      return true;
    case MenuAfter::kForShownLines: {
      // The caller file's layout is the one line the menu does not show.
      const ConfigurationLine* named = lineNamed(request.configurationName);
      if (named != nullptr) return request.valueGiven && named->line != kCallerLayoutLine;
      return request.valueGiven && settingShownByMenu(request.configurationName);
    }
    case MenuAfter::kNever:
      break;
  }
  return false;
}

CommandResult runMenu(const SetupRequest& request) {
  CommandResult result;
  result.output = writeDoorsMenu(normalisedDirectory(request.directory));
  return result;
}

}  // namespace zel
