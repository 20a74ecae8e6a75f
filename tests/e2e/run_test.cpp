// Whole runs of build/zel with standard output in a file, as a BBS batch file runs
// it: the screen texts as plain bytes, ERROR.LOG, and the exit status.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/program_run.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::builtProgram;
using testing::runProgram;
using testing::TempDirectory;

// Starts the built program with its output captured and compares what it prints byte for byte with
// text assembled here. The small helpers build that text from the same pieces a run prints:
// banner, status line, error line. The tests go from command lines that never reach a door,
// through a failure that is logged and ends with status 0, to a failure that ends with 255.
const std::string kCrLf = "\r\n";
// One byte per column: 0xC4 is the horizontal line of code page 437, so rule(40) is 40 bytes long.
std::string rule(std::size_t length) { return std::string(length, '\xC4'); }

// The banner as plain bytes: the clearing writes nothing to a stream.
std::string bannerBytes() {
  return kCrLf + "ZEL v1.0" + kCrLf + "WYN SoftWare" + kCrLf + rule(40) + kCrLf +
         "Call for latest updates!" + kCrLf + "Door usage statistics for your BBS" + kCrLf +
         rule(40) + kCrLf;
}
std::string statusBytes(const std::string& text) { return "  \xFE" + text + kCrLf; }
// The space after \xFE also ends the hex escape; without it the E of Error would be read as
// another hex digit.
std::string errorBytes(const std::string& message) { return "  \xFE Error:  " + message + kCrLf; }

// The directory as the command line delivers it: upper-cased.
std::string upper(std::string text) {
  // Only a to z change, whatever the locale, so digits, slashes and bytes above 127 in a path stay
  // as they are.
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

TEST(WholeRun, ShowsTheUsageScreenWhenTheCommandLineDoesNotParse) {
  const std::string usage = std::string(" INVALID COMMAND LINE PARAMETERS ") + kCrLf + rule(53) +
                            kCrLf + "Command Line Parameters:" + kCrLf +
                            "ZEL [DoorNumber] [Path to ZEL] [Path & CallerInfo File]" + kCrLf +
                            kCrLf + "Command Line Examples:" + kCrLf +
                            "ZEL 1 C:\\WC30\\WD C:\\WC30\\WCWORK\\NODE1\\USERINFO.DAT" + kCrLf +
                            "ZEL 1 C:\\PCB\\WD C:\\PCB\\PCBOARD.SYS" + kCrLf + rule(53) + kCrLf;
  // Only "--version" and "--help" alone ask the program itself; "-h" or a second
  // argument is a door's command line like any other.
  const std::vector<std::string> commandLines[] = {
      {}, {"1", "C:\\ZEL"}, {"-h"}, {"--version", "x"}, {"--HELP"}};
  for (const auto& arguments : commandLines) {
    SCOPED_TRACE(arguments.size());
    // A fresh directory for each case keeps a file left by one from failing the emptiness check of
    // the next.
    TempDirectory directory;
    const auto result = runProgram(builtProgram("zel"), arguments, directory.path().string());
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardOutput, usage);
    EXPECT_TRUE(std::filesystem::is_empty(directory.path()));  // no file touched
  }
}

TEST(WholeRun, VersionAndHelpAsTheOnlyArgument) {
  TempDirectory directory;
  const auto version = runProgram(builtProgram("zel"), {"--version"}, directory.path().string());
  EXPECT_EQ(version.exitStatus, 0);
  // This text ends in a bare line feed, unlike the CR LF of the screens.
  EXPECT_EQ(version.standardOutput, "zel 1.0.0\n");
  const auto help = runProgram(builtProgram("zel"), {"--help"}, directory.path().string());
  EXPECT_EQ(help.exitStatus, 0);
  // Searching backwards from position 0 can only match at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(help.standardOutput.rfind("Usage: zel DoorNumber ZelDirectory CallerInfoFile\n", 0),
            0u);
  EXPECT_NE(help.standardOutput.find("See zel(1), zel-setup(1) and zel-files(5).\n"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

TEST(WholeRun, LogsAHandledFailureAndEndsWithStatusZero) {
  TempDirectory directory;
  directory.write("ERROR.LOG", "older entry\r\n");
  // The log is read back below through the path as created. Where that path has lower-case
  // letters, the program must therefore find the directory from a name in another case.
  const std::string zelDirectory = upper(directory.path().string());
  const auto result =
      runProgram(builtProgram("zel"), {"3", zelDirectory, zelDirectory + "/PCBOARD.SYS"});

  // The file name is joined with a backslash even though the directory itself was given with
  // forward slashes.
  const std::string message = "File " + zelDirectory + "\\ZEL.CFG not found";
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput,
            bannerBytes() + statusBytes(" Reading User Information...") + errorBytes(message));

  const std::string log = directory.read("ERROR.LOG");
  // The older entry must still stand first, so the log is appended to. The message goes into the
  // pattern with its special characters escaped, for example \ZEL.CFG as \\ZEL\.CFG, and the full
  // match allows nothing after the new entry.
  const std::regex entry(
      "older entry\r\n" + rule(40) +
      "\r\n\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d  Error in ZEL:  53\r\n" +
      std::regex_replace(message, std::regex(R"([\\/.^$|()\[\]{}*+?])"), R"(\$&)") + "\r\n");
  EXPECT_TRUE(std::regex_match(log, entry)) << log;
}

TEST(WholeRun, ReportsAFailureInsideTheHandlerWithStatus255AndNoWait) {
  TempDirectory directory;
  // Here the directory itself is missing, where the test above lacked only ZEL.CFG; that is what
  // turns status 0 into 255.
  const std::string missing = upper(directory.path().string()) + "/NO/SUCH/DIR";
  const auto result = runProgram(builtProgram("zel"), {"1", missing, "X"});

  EXPECT_EQ(result.exitStatus, 255);
  const std::string expectedStart = bannerBytes() + statusBytes(" Reading User Information...") +
                                    errorBytes("Path Not Found") + kCrLf +
                                    "Path not found in line No line number in module ZEL      "
                                    "at address ";
  // This has to stop the test on a mismatch, because the substr below throws when the output is
  // shorter than the expected start.
  ASSERT_EQ(result.standardOutput.substr(0, expectedStart.size()), expectedStart);
  const std::string rest = result.standardOutput.substr(expectedStart.size());
  // The offset may be any four hex digits, but the output must end right after it, so no key
  // prompt was written.
  EXPECT_TRUE(std::regex_match(rest, std::regex("0003:[0-9A-F]{4}\r\n"))) << rest;
  // The program must not create the missing path in order to write its log.
  EXPECT_FALSE(directory.exists("NO"));
}

}  // namespace
}  // namespace zel
