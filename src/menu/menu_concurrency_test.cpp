// Several BBS nodes finishing their runs at the same moment: whichever menu (top
// list, web page) is put in place last must show every use that was recorded
// before it; and while a pass runs, another process can lock neither the header
// nor any door it lists.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "bbsinput/configuration.h"
#include "bbsinput/named_settings.h"
#include "database/database_test_files.h"
#include "database/usage_update.h"
#include "foundation/run_error.h"
#include "menu/menu_writer.h"
#include "menu/web_page.h"
#include "support/child_process.h"
#include "support/recording_display.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::fileBytes;
using testing::record;

// In a child process: `runs` times the update, the menu (with the top list) and
// the web page of one run, as a run holds the database from one to the last; 0
// when all succeed.
int runDoor(const std::string& directory, const Configuration& configuration, int runs) {
  testing::RecordingDisplay display;
  try {
    for (int run = 0; run < runs; ++run) {
      DoorDatabase database;
      updateUsage(directory, 1.0F, "NODE", display, database);
      const DisplayTargets targets(directory, configuration);
      writeMenu(database, configuration, Dialect::kDefault, display, targets);
      writeWebPage(directory + "/PAGE.HTM", database, directory, configuration, targets);
    }
  } catch (const RunError&) {
    return 1;
  }
  return 0;
}

TEST(MenuConcurrency, TheLastMenuShowsEveryCompletedUse) {
  constexpr int kProcesses = 6;
  constexpr int kRunsEach = 15;
  testing::TempDirectory directory;
  directory.write("ZEL.DAT", record(std::string("\x00\x02", 2)) +
                                 record("Chess Club               " + std::string(29, '\0')));
  Configuration configuration;
  configuration.menuFile = directory / "DOORS.BBS";
  configuration.namedSettings.push_back(
      *parseNamedSetting("TOP-DOORS=" + (directory / "TOP.BBS"), kFirstSettingLine));

  EXPECT_EQ(testing::runSimultaneousChildren(
                kProcesses,
                [&](int) { return runDoor(directory.path().string(), configuration, kRunsEach); }),
            kProcesses);

  // 6 * 15 = 90 uses, right-aligned in the times-used column.
  const std::string lastUserAndCount = "NODE" + std::string(19, ' ') + "\xB3        90\xB3";
  EXPECT_NE(fileBytes(directory / "DOORS.BBS").find(lastUserAndCount), std::string::npos);
  EXPECT_NE(fileBytes(directory / "TOP.BBS").find("Chess Club               \xB3        90\xB3"),
            std::string::npos);
  EXPECT_NE(fileBytes(directory / "PAGE.HTM").find("class=\"f7 r\">90</td>"), std::string::npos);
}

// At the pass's first spinner step, a child process tries to lock each record of
// ZEL.DAT without waiting: "1" for each one it is refused.
class LockProbingDisplay : public testing::RecordingDisplay {
 public:
  LockProbingDisplay(std::string database, int records)
      : database_(std::move(database)), records_(records) {}
  void spinnerStep() override {
    if (spinnerSteps++ > 0) return;
    refusals = testing::runInChild([this] {
      const int file = ::open(database_.c_str(), O_RDWR);
      if (file < 0) return std::string("cannot open");
      std::string refused;
      for (int record = 1; record <= records_; ++record) {
        struct flock range {};
        range.l_type = F_WRLCK;
        range.l_whence = SEEK_SET;
        range.l_start = static_cast<off_t>((record - 1) * 56);
        range.l_len = 56;
        refused += ::fcntl(file, F_SETLK, &range) == 0 ? '0' : '1';
      }
      ::close(file);
      return refused;
    });
  }
  std::string refusals;

 private:
  std::string database_;
  int records_;
};

TEST(MenuConcurrency, APassHoldsTheHeaderAndEveryDoorItListsLocked) {
  constexpr int kDoors = 5;
  testing::TempDirectory directory;
  std::string database = record(std::string{0, kDoors + 1});
  for (int door = 1; door <= kDoors; ++door)
    database +=
        record("Door " + std::to_string(door) + std::string(19, ' ') + std::string(29, '\0'));
  directory.write("ZEL.DAT", database);
  Configuration configuration;
  configuration.menuFile = directory / "DOORS.BBS";
  LockProbingDisplay display(directory / "ZEL.DAT", 1 + kDoors);
  writeMenu(directory.path().string(), configuration, Dialect::kDefault, display);
  EXPECT_EQ(display.refusals, std::string(1 + kDoors, '1')) << "header, then doors 1 to 5";
}

}  // namespace
}  // namespace zel
