// zel-setup on a POSIX host: a file-size limit set in a forked child for the
// programs it starts; a log grown larger than any reading of it whole, made of
// a sparse file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

using LogTest = SetupProgramTest;

// zel keeps appending for as long as the board runs: an ERROR.LOG of 300 MiB is
// still read, its last entries from its end.
TEST_F(LogTest, ALogOfAnySizeIsRead) {
  const std::string rule(40, '\xC4');
  const std::string entries =
      rule + "\r\n12-24-2026 09:05:07  Error in ZEL:  53\r\nFile X not " + "found\r\n" + rule +
      "\r\n12-24-2026 09:06:00  Error in ZEL:  76\r\n" + "Path Not Found\r\n";
  const auto log = directory.path() / "ERROR.LOG";
  directory.write("ERROR.LOG", "");
  std::filesystem::resize_file(log, std::uintmax_t{300} << 20);  // zero bytes, none on disk
  {
    std::ofstream end(log, std::ios::binary | std::ios::app);
    end << "\r\n" << entries;
  }
  const auto last = setup({"log", dir(), "--last", "1"});
  EXPECT_EQ(last.exitStatus, 0) << last.standardError;
  EXPECT_EQ(last.standardOutput.find("error 53"), std::string::npos) << last.standardOutput;
  EXPECT_EQ(last.standardOutput.rfind("12-24-2026 09:06:00  error 76: Path Not Found\n", 0), 0u)
      << last.standardOutput;
  EXPECT_EQ(last.standardError, "");

  const auto all = setup({"log", dir(), "--json"});
  EXPECT_EQ(all.exitStatus, 0) << all.standardError;
  EXPECT_NE(all.standardOutput.find("\"code\": 53,"), std::string::npos) << all.standardOutput;
  EXPECT_NE(all.standardOutput.find("\"code\": 76,"), std::string::npos);
  // The zero bytes are one line that belongs to no entry.
  EXPECT_EQ(all.standardError, "zel-setup: warning: 1 line of " + dir() +
                                   "/ERROR.LOG belongs to no entry and is left out\n");
}

}  // namespace
}  // namespace zel::testing
