// zel-setup's commands for finding out why a run failed: log, check and config,
// run as a sysop runs them, on directories that zel itself has used.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "setup/setup_program_fixture.h"

namespace zel::testing {
namespace {

using LogTest = SetupProgramTest;

// Makes zel fail in two different ways, then reads the two entries back through log: all of them,
// the last one alone, and the last one as JSON.
TEST_F(LogTest, ExplainsEachEntryThatZelLogged) {
  ASSERT_EQ(setup({"init", dir(), "--door", "Chess"}).exitStatus, 0);
  directory.write("CALLER.TXT", "JOHN SMITH\r\n");
  // Both failing runs still exit with 0, so the exit status does not show the failure and the log
  // has to.
  ASSERT_EQ(zel({"0", dir(), dir() + "/CALLER.TXT"}).exitStatus, 0);  // no such door: 63
  // Removed only after the first run, which needs the configuration to get as far as judging the
  // door number.
  std::filesystem::remove(directory.path() / "ZEL.CFG");
  ASSERT_EQ(zel({"1", dir(), dir() + "/CALLER.TXT"}).exitStatus, 0);  // 53

  const auto all = setup({"log", dir()});
  ASSERT_EQ(all.exitStatus, 0) << all.standardError;
  EXPECT_EQ(all.standardError, "");
  // The logged path is in capitals, so the expected text needs the directory in capitals too. The
  // cast to unsigned char is needed because std::toupper is undefined for negative values other
  // than EOF.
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
  // Entries are listed in the order they were logged, oldest first.
  EXPECT_LT(first, second);

  // --last counts from the end: with 1, the newer error 53 stays and the older 63 goes.
  const auto last = setup({"log", dir(), "--last", "1"});
  EXPECT_EQ(last.standardOutput.find("error 63"), std::string::npos);
  EXPECT_NE(last.standardOutput.find("error 53"), std::string::npos);

  // The "--last=1" form must work like "--last 1" above.
  const auto json = setup({"log", dir(), "--json", "--last=1"});
  EXPECT_NE(json.standardOutput.find("\"code\": 53,\n"), std::string::npos) << json.standardOutput;
  // The searched text stops before the backslash that follows the directory, because JSON writes a
  // backslash escaped.
  EXPECT_NE(json.standardOutput.find("\"message\": \"File " + upperDirectory), std::string::npos);
}

// Exit status 1 stands for a directory that is not there, 2 for a wrong command line; a directory
// without a log is neither and gives 0.
TEST_F(LogTest, NoLogIsNoFailureAndBadUsageIsRefused) {
  const auto none = setup({"log", dir()});
  EXPECT_EQ(none.exitStatus, 0);
  EXPECT_EQ(none.standardOutput,
            "No ERROR.LOG in " + dir() + ": zel has logged no failure there.\n");
  // Asking for the log must not create one.
  EXPECT_TRUE(files().empty());
  EXPECT_EQ(setup({"log", dir() + "/missing"}).exitStatus, 1);
  EXPECT_EQ(setup({"log", dir(), "--last", "x"}).exitStatus, 2);
  // A count of 0 is refused just like a word that is no number.
  EXPECT_EQ(setup({"log", dir(), "--last", "0"}).exitStatus, 2);
}

using ConfigTest = SetupProgramTest;

const std::string kPcbCodes =
    "@X0F\r\n@X09\r\n@X0E\r\n@X0E\r\n@X0E\r\n@X0E\r\n@X0E\r\n"
    "@X0F\r\n@X0B\r\n@X0A\r\n@X0D\r\n@X07\r\n@X07\r\n";

TEST_F(ConfigTest, ShowsTheLinesByNameAndSetsOneWithCrLf) {
  ASSERT_EQ(setup({"init", dir(), "--dialect", "pcb"}).exitStatus, 0);
  const auto shown = setup({"config", dir()});
  ASSERT_EQ(shown.exitStatus, 0) << shown.standardError;
  EXPECT_EQ(
      shown.standardOutput,
      "bbs                       PCB  (the PCB dialect)\n"
      "menu                      " +
          dir() +
          "/DOORS.MNU\n"
          "title-code                @X0F\n"
          "frame-code                @X09\n"
          "number-heading-code       @X0E\n"
          "description-heading-code  @X0E\n"
          "last-user-heading-code    @X0E\n"
          "times-used-heading-code   @X0E\n"
          "last-used-heading-code    @X0E\n"
          "number-code               @X0F\n"
          "description-code          @X0B\n"
          "last-user-code            @X0A\n"
          "times-used-code           @X0D\n"
          "time-code                 @X07\n"
          "date-code                 @X07\n"
          "caller-layout             (none: the caller file's name, then the dialect, decide)\n");
  // With a name and no value, config prints the bare value, without the name or padding.
  EXPECT_EQ(setup({"config", dir(), "frame-code"}).standardOutput, "@X09\n");

  const auto set = setup({"config", dir(), "title-code", "@X0C"});
  ASSERT_EQ(set.exitStatus, 0) << set.standardError;
  EXPECT_EQ(set.standardOutput, "Line 3 of " + dir() +
                                    "/ZEL.CFG, title-code, is now \"@X0C\" (was \"@X0F\"); zel "
                                    "uses it from its next run.\n");
  // The layout word as zel-setup writes it, as line 16; a relative menu made absolute.
  ASSERT_EQ(setup({"config", dir(), "caller-layout", " door32.sys  real"}).exitStatus, 0);
  // The directory must exist before the menu is set, since a menu path in a missing directory is
  // refused.
  std::filesystem::create_directory(directory.path() / "bbs");
  ASSERT_EQ(setup({"config", dir(), "menu", "bbs/DOORS.MNU"}).exitStatus, 0);
  // substr(4) drops the first code, "@X0F", but keeps its line end, so the new "@X0C" takes its
  // place and the other twelve lines must be unchanged.
  EXPECT_EQ(directory.read("ZEL.CFG"), "PCB\r\n" + dir() + "/bbs/DOORS.MNU\r\n@X0C" +
                                           kPcbCodes.substr(4) + "DOOR32.SYS REAL\r\n");
  EXPECT_EQ(setup({"config", dir(), "caller-layout"}).standardOutput, "DOOR32.SYS REAL\n");
  // Emptied, line 16 goes.
  ASSERT_EQ(setup({"config", dir(), "caller-layout", ""}).exitStatus, 0);
  EXPECT_EQ(directory.read("ZEL.CFG"),
            "PCB\r\n" + dir() + "/bbs/DOORS.MNU\r\n@X0C" + kPcbCodes.substr(4));

  // An unknown dialect word is accepted with a warning on standard error, unlike an unknown layout
  // word, which is refused.
  const auto other = setup({"config", dir(), "bbs", "Wildcat"});
  EXPECT_EQ(other.exitStatus, 0);
  EXPECT_NE(other.standardError.find("\"Wildcat\" is no dialect word, so zel takes the default"),
            std::string::npos)
      << other.standardError;
}

// Each case starts from its own ZEL.CFG, tries one change that must be refused, and compares the
// whole directory before and after.
TEST_F(ConfigTest, RefusalsLeaveZelCfgAsItWas) {
  struct Case {
    const char* name;
    std::string configuration;  // empty: none
    std::vector<std::string> arguments;
    int status;
    std::string message;
  };
  const std::string sound = "PCB\r\nM\r\n" + kPcbCodes;
  // Only the unknown line name is a usage error with status 2; the other refusals give 1. In the
  // "LF alone" case the file has 15 lines to the eye but counts as 1, because LF without CR does
  // not end a line.
  const Case cases[] = {
      {"unknown name", sound, {"colour", "x"}, 2, "ZEL.CFG has no line \"colour\"; the names are"},
      {"no layout word", sound, {"caller-layout", "DOOR64.SYS"}, 1, "\"DOOR64.SYS\" is no layout"},
      {"menu in a missing directory", sound, {"menu", "/nowhere/M"}, 1, "does not exist"},
      {"empty menu", sound, {"menu", ""}, 1, "zel needs a menu file"},
      {"not UTF-8", sound, {"title-code", "@X0C\x82"}, 1, "not valid UTF-8"},
      {"a line end", sound, {"title-code", "@X0C\r\n@X0D"}, 1, "cannot hold a line end"},
      {"short", "PCB\r\nM\r\n", {"title-code", "@X0C"}, 1, "has 2 lines where zel needs 15"},
      {"LF alone",
       "PCB\nM\n@X0F\n@X09\n@X0E\n@X0E\n@X0E\n@X0E\n@X0E\n@X0F\n@X0B\n@X0A\n"
       "@X0D\n@X07\n@X07\n",
       {"title-code", "@X0C"},
       1,
       "has 1 line where zel needs 15"},
      {"no ZEL.CFG", "", {"title-code", "@X0C"}, 1, "has no ZEL.CFG (zel-setup init"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one directory, so the file of the previous case must go, or the case without
    // a ZEL.CFG would find one. Removing a file that is not there is no error.
    std::filesystem::remove(directory.path() / "ZEL.CFG");
    if (!c.configuration.empty()) directory.write("ZEL.CFG", c.configuration);
    // Taken after the case's file is written and before the command runs, so any difference comes
    // from the command, including a file left behind.
    const auto before = files();
    std::vector<std::string> arguments{"config", dir()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const auto result = setup(arguments);
    EXPECT_EQ(result.exitStatus, c.status);
    EXPECT_NE(result.standardError.find(c.message), std::string::npos) << result.standardError;
    EXPECT_EQ(files(), before);
  }
}

}  // namespace
}  // namespace zel::testing
