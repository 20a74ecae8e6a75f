// ZEL.CFG is never rewritten in place, where runs reading it meanwhile could meet
// it torn: where its new file cannot be made beside it, zel-setup config refuses,
// says what is in the way, and leaves ZEL.CFG as it was. Run as an unprivileged
// user when the tests run as root, where permission bits refuse nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "fault_run.h"
#include "support/skip_test.h"
#include "support/temp_directory.h"
#include "zel_directory_fixture.h"

namespace zel {
namespace {

using namespace testing;
namespace fs = std::filesystem;

struct Obstacle {
  const char* what;
  bool needsRoot;  // to leave a file of another user
  // Done once the directory belongs to the unprivileged user.
  std::function<void(const TempDirectory&)> make;
  std::string message;  // in zel-setup's refusal; DIR stands for the directory
};

TEST(ConfigurationEdit, IsRefusedWhereTheNewFileCannotBeMadeBesideTheOld) {
  const Obstacle obstacles[] = {
      {"a leftover of another user", true,
       [](const TempDirectory& d) {
         d.write("ZEL.CFG.zel-new", "left by a killed edit\r\n");
         ASSERT_EQ(::chown((d / "ZEL.CFG.zel-new").c_str(), 0, 0), 0);
       },
       "DIR/ZEL.CFG.zel-new is in the way"},
      {"a directory that takes no new file", false,
       [](const TempDirectory& d) { fs::permissions(d.path(), fs::perms(0555)); },
       "zel-setup cannot create and rename files in DIR"},
  };
  for (const Obstacle& obstacle : obstacles) {
    SCOPED_TRACE(obstacle.what);
    if (rowSkipped(obstacle.needsRoot && !runningAsRoot(),
                   "only root may leave a file of another user"))
      continue;
    TempDirectory directory;
    writeZelDirectory(directory, 3);
    giveToUnprivilegedUser(directory.path());
    obstacle.make(directory);
    const std::string before = directory.read("ZEL.CFG");

    FaultOptions options;
    options.unprivileged = true;
    const FaultResult result = runWithFault(
        "zel-setup", {"config", directory.path().string(), "title-code", "@X0C"}, options);
    EXPECT_EQ(result.exitStatus, 1) << result.standardOutput;
    std::string message = obstacle.message;
    message.replace(message.find("DIR"), 3, directory.path().string());
    EXPECT_NE(result.standardOutput.find(message), std::string::npos) << result.standardOutput;
    EXPECT_EQ(directory.read("ZEL.CFG"), before);
    fs::permissions(directory.path(), fs::perms(0755));
  }
}

}  // namespace
}  // namespace zel
