// zel-setup on a POSIX host: a file-size limit set in a forked child for the
// programs it starts.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "setup/setup_program_fixture.h"
#include "support/child_process.h"

namespace zel::testing {
namespace {

using InitTest = SetupProgramTest;

TEST_F(InitTest, LeavesNothingBehindWhenTheDiskFills) {
  std::string doors;
  for (int i = 1; i <= 200; ++i) doors += "Door " + std::to_string(i) + "\n";
  directory.write("doors.txt", doors);
  const std::string report = runInChild([&] {
    limitFileSizeOfPrograms(4000);  // about 70 records of the 201
    const auto result = setup({"init", dir(), "--doors", "doors.txt"});
    return std::to_string(result.exitStatus) + " " + result.standardError;
  });
  EXPECT_EQ(report.substr(0, 2), "1 ") << report;
  EXPECT_NE(report.find("the disk is full"), std::string::npos) << report;
  EXPECT_EQ(files(), (std::map<std::string, std::string>{{"doors.txt", doors}}));
}

}  // namespace
}  // namespace zel::testing
