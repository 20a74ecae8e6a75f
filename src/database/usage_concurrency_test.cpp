// Several BBS nodes running ZEL on the same door at the same moment: real processes
// on one ZEL.DAT, every use counted.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "database/database_test_files.h"
#include "database/usage_update.h"
#include "foundation/run_error.h"
#include "support/recording_display.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::fileBytes;
using testing::record;

// Child process: `runs` usage updates of door 1, exit status 0 when all succeed.
[[noreturn]] void runUpdates(const std::string& directory, int runs) {
  testing::RecordingDisplay display;
  Text currentFileName;
  try {
    for (int run = 0; run < runs; ++run) {
      const Text caller = "NODE " + std::to_string(getpid());
      if (updateUsage(directory, 1.0F, caller, currentFileName, display) !=
          UsageOutcome::kRecorded) {
        _exit(2);
      }
    }
  } catch (const RunError&) {
    _exit(1);
  }
  _exit(0);
}

TEST(UsageConcurrency, EveryUseOfSimultaneousRunsIsCounted) {
  constexpr int kProcesses = 8;
  constexpr int kRunsEach = 40;
  testing::TempDirectory directory;
  const std::string door = "Chess Club               " + std::string(22, ' ') +
                           std::string("\x00\x00\x05\x00\x00\x01\x01", 7);
  directory.write("ZEL.DAT", record(std::string("\x00\x02", 2)) + record(door));

  std::vector<pid_t> children;
  for (int process = 0; process < kProcesses; ++process) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) runUpdates(directory.path().string(), kRunsEach);
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  }

  // 5 + 8 * 40 = 325: digit bytes (0, 3, 25).
  EXPECT_EQ(fileBytes(directory / "ZEL.DAT").substr(56 + 2 + 47, 3),
            std::string("\x00\x03\x19", 3));
}

}  // namespace
}  // namespace zel
