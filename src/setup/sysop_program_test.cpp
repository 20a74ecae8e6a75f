// zel-setup's commands for finding out why a run failed: log, check and config,
// run as a sysop runs them, on directories that zel itself has used.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "setup/setup_program_fixture.h"

namespace zel::testing {
namespace {

using LogTest = SetupProgramTest;

TEST_F(LogTest, ExplainsEachEntryThatZelLogged) {
  ASSERT_EQ(setup({"init", dir(), "--door", "Chess"}).exitStatus, 0);
  directory.write("CALLER.TXT", "JOHN SMITH\r\n");
  ASSERT_EQ(zel({"0", dir(), dir() + "/CALLER.TXT"}).exitStatus, 0);  // no such door: 63
  std::filesystem::remove(directory.path() / "ZEL.CFG");
  ASSERT_EQ(zel({"1", dir(), dir() + "/CALLER.TXT"}).exitStatus, 0);  // 53

  const auto all = setup({"log", dir()});
  ASSERT_EQ(all.exitStatus, 0) << all.standardError;
  EXPECT_EQ(all.standardError, "");
  const std::string upperDirectory = [this] {
    std::string upper = dir();
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
  }();
  const std::size_t first = all.standardOutput.find(
      "  error 63, no message logged\n"
      "    The door number is not a door of the "
      "database: 0 or less,");
  const std::size_t second = all.standardOutput.find(
      "  error 53: File " + upperDirectory + "\\ZEL.CFG not found\n    A file that must be there");
  EXPECT_NE(first, std::string::npos) << all.standardOutput;
  EXPECT_NE(second, std::string::npos) << all.standardOutput;
  EXPECT_LT(first, second);

  const auto last = setup({"log", dir(), "--last", "1"});
  EXPECT_EQ(last.standardOutput.find("error 63"), std::string::npos);
  EXPECT_NE(last.standardOutput.find("error 53"), std::string::npos);

  const auto json = setup({"log", dir(), "--json", "--last=1"});
  EXPECT_NE(json.standardOutput.find("\"code\": 53,\n"), std::string::npos) << json.standardOutput;
  EXPECT_NE(json.standardOutput.find("\"message\": \"File " + upperDirectory), std::string::npos);
}

TEST_F(LogTest, NoLogIsNoFailureAndBadUsageIsRefused) {
  const auto none = setup({"log", dir()});
  EXPECT_EQ(none.exitStatus, 0);
  EXPECT_EQ(none.standardOutput,
            "No ERROR.LOG in " + dir() + ": zel has logged no failure there.\n");
  EXPECT_TRUE(files().empty());
  EXPECT_EQ(setup({"log", dir() + "/missing"}).exitStatus, 1);
  EXPECT_EQ(setup({"log", dir(), "--last", "x"}).exitStatus, 2);
  EXPECT_EQ(setup({"log", dir(), "--last", "0"}).exitStatus, 2);
}

}  // namespace
}  // namespace zel::testing
