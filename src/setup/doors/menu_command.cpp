// menu: the doors menu of a ZEL directory, written as a run of zel writes it (the
// same writer, locks and replacement of the old menu) but without counting a use.
// The commands that change what the menu shows call it once at their end.
#include "setup/doors/menu_command.h"

#include "bbsinput/configuration.h"
#include "bbsinput/dialect.h"
#include "bbsinput/display_settings.h"
#include "foundation/status_display.h"
#include "menu/menu_writer.h"
#include "setup/setup_commands.h"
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

namespace {

constexpr char kMenuFooter[] =
    R"(Writes the doors menu that line 2 of DIR/ZEL.CFG names, from DIR/ZEL.DAT,
byte for byte as the next run of zel would write it less that run's own use:
with the same locks, and put in place of the old menu whole, with the all-time
top list (top-doors) and the menu's UTF-8 twin (utf8) where ZEL.CFG names them.
No use is counted. init and the commands that change what the menu shows (add,
describe, delete, restore, reset, and config of every line but caller-layout and
of top-doors, top-size, title, credit, never-used, year and utf8) do the same at
their end unless given --no-menu.)";

}  // namespace

void MenuWords::take(const CLI::App& command, const Text& hint) {
  directory = takenDirectory(command, directory, hint);
}

std::unique_ptr<CommandWords> declareMenu(CLI::App& app) {
  auto words = std::make_unique<MenuWords>();
  CLI::App* menu =
      addCommand(app, "menu", "write DIR's doors menu now, as a run of zel would", kMenuFooter);
  addDirectory(*menu, words->directory);
  return words;
}

int runMenu(const CommandWords& words) {
  CommandResult result;
  result.output = writeDoorsMenu(normalisedDirectory(wordsAs<MenuWords>(words).directory));
  report(result);
  return kSetupSucceeded;
}

}  // namespace zel
