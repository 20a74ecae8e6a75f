// Several BBS nodes finishing their runs at the same moment: whichever menu is put
// in place last must show every use that was recorded before it.
#include <gtest/gtest.h>

#include <string>

#include "bbsinput/configuration.h"
#include "database/database_test_files.h"
#include "database/usage_update.h"
#include "foundation/run_error.h"
#include "menu/menu_writer.h"
#include "support/child_process.h"
#include "support/recording_display.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::fileBytes;
using testing::record;

// In a child process: `runs` times the update and the menu of one run; 0 when
// all succeed.
int runDoor(const std::string& directory, const Configuration& configuration, int runs) {
  testing::RecordingDisplay display;
  Text currentFileName;
  try {
    for (int run = 0; run < runs; ++run) {
      DoorDatabase database;
      updateUsage(directory, 1.0F, "NODE", currentFileName, display, database);
      writeMenu(database, configuration, Dialect::kDefault, currentFileName, display);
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

  EXPECT_EQ(testing::runSimultaneousChildren(
                kProcesses,
                [&](int) { return runDoor(directory.path().string(), configuration, kRunsEach); }),
            kProcesses);

  // 6 * 15 = 90 uses, right-aligned in the times-used column.
  const std::string lastUserAndCount = "NODE" + std::string(19, ' ') + "\xB3        90\xB3";
  EXPECT_NE(fileBytes(directory / "DOORS.BBS").find(lastUserAndCount), std::string::npos);
}

}  // namespace
}  // namespace zel
