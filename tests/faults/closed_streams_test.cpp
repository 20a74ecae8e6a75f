// Runs started with standard streams closed, as "zel 1 DIR CALLER 1>&-" starts
// one: no file of the run may take the place of a closed stream, so ZEL.DAT gets
// its one more use and nothing else, and the runs after it find it whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fault_run.h"
#include "support/temp_directory.h"
#include "zel_directory_fixture.h"

namespace zel {
namespace {

using namespace testing;

constexpr int kDoor = 2;

std::string describe(const std::vector<int>& closed) {
  std::string text = "closed:";
  for (const int descriptor : closed) text += " " + std::to_string(descriptor);
  return text;
}

TEST(ClosedStreams, AreAsTheNullDeviceAndNeverBecomeAFileOfTheRun) {
  for (const std::vector<int>& closed :
       std::vector<std::vector<int>>{{1}, {1, 2}, {0, 1, 2}, {0}, {2}}) {
    SCOPED_TRACE(describe(closed));
    TempDirectory directory;
    writeZelDirectory(directory, 5);
    const std::string database = directory.read("ZEL.DAT");

    FaultOptions options;
    options.closedDescriptors = closed;
    for (int run = 1; run <= 2; ++run) {
      const FaultResult result = runZelWithFault(runArguments(directory, kDoor), options);
      ASSERT_FALSE(result.hung);
      EXPECT_EQ(result.exitStatus, 0) << result.standardOutput;
      EXPECT_FALSE(directory.exists("ERROR.LOG")) << directory.read("ERROR.LOG");
      const std::string now = directory.read("ZEL.DAT");
      ASSERT_EQ(now.size(), database.size());
      EXPECT_EQ(now.substr(0, kRecordLength), database.substr(0, kRecordLength)) << "header";
      EXPECT_EQ(timesUsed(now, kDoor), timesUsed(database, kDoor) + run);
      const std::string menu = directory.read("DOORS.PCB");
      ASSERT_GE(menu.size(), kTableEnd.size());
      EXPECT_EQ(menu.substr(menu.size() - kTableEnd.size()), kTableEnd);
      if (closed == std::vector<int>{0} || closed == std::vector<int>{2}) {
        EXPECT_NE(result.standardOutput.find(" Done.\r\n"), std::string::npos);
      }
    }
  }
}

}  // namespace
}  // namespace zel
