// Several BBS nodes running ZEL on the same door at the same moment: real processes
// on one ZEL.DAT, every use counted.
#include <gtest/gtest.h>

#include <string>

#include "database/database_test_files.h"
#include "database/usage_update.h"
#include "foundation/run_error.h"
#include "support/child_process.h"
#include "support/recording_display.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::fileBytes;
using testing::record;

// In a child process: `runs` usage updates of door 1; 0 when all succeed.
int runUpdates(const std::string& directory, int runs) {
  testing::RecordingDisplay display;
  try {
    for (int run = 0; run < runs; ++run) {
      const Text caller = "NODE " + std::to_string(getpid());
      DoorDatabase database;
      if (updateUsage(directory, 1.0F, caller, display, database) != UsageOutcome::kRecorded) {
        return 2;
      }
    }
  } catch (const RunError&) {
    return 1;
  }
  return 0;
}

TEST(UsageConcurrency, EveryUseOfSimultaneousRunsIsCounted) {
  constexpr int kProcesses = 8;
  constexpr int kRunsEach = 40;
  testing::TempDirectory directory;
  const std::string door = "Chess Club               " + std::string(22, ' ') +
                           std::string("\x00\x00\x05\x00\x00\x01\x01", 7);
  directory.write("ZEL.DAT", record(std::string("\x00\x02", 2)) + record(door));

  EXPECT_EQ(testing::runSimultaneousChildren(
                kProcesses, [&](int) { return runUpdates(directory.path().string(), kRunsEach); }),
            kProcesses);

  // 5 + 8 * 40 = 325: digit bytes (0, 3, 25).
  EXPECT_EQ(fileBytes(directory / "ZEL.DAT").substr(56 + 2 + 47, 3),
            std::string("\x00\x03\x19", 3));
}

}  // namespace
}  // namespace zel
