// zel-setup on what a caller, a hand edit or a stray program may leave in a ZEL
// directory: each case a set-up made by init, one thing done to it, and one
// command whose answer and files are looked at.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "setup/setup_program_fixture.h"

namespace zel::testing {
namespace {

namespace fs = std::filesystem;

// Kept without a line end so that each history can choose its own: CR LF in four of them, CR alone
// in the one that tests it.
const std::string kHeading = "date,time,door,node,caller,ZEL usage log format 1";

// A use of door 1 with the node left empty. The name goes between the quotes as it is, without
// escaping, so a caller's field that holds a double quote would end early.
std::string useLine(const std::string& callerField) {
  return "2025-03-12,09:05:07,1,,\"" + callerField + "\"";
}

class HostileInputTest : public SetupProgramTest {};

TEST_F(HostileInputTest, EachIsAnsweredPlainlyAndLeavesZelsFilesWhole) {
  struct Case {
    const char* name;
    std::function<void(const TempDirectory&)> prepare;
    std::vector<std::string> arguments;  // "DIR" at the start stands for the directory
    int exitStatus;                      // 2: refused as a usage error
    std::string said;                    // in standard output or standard error
    std::function<void(const TempDirectory&)> after = nullptr;
  };
  // The bytes are captured by copy because the argument is often a temporary, gone long before the
  // loop below calls the lambda.
  const auto history = [](const std::string& bytes) {
    return [bytes](const TempDirectory& d) { d.write("USAGE.LOG", bytes); };
  };
  const std::string longTitle(40000, 'x');
  // The four names for the spreadsheet have one use each and come back in byte order (+, -, =, @),
  // not in the order of the history, each behind an apostrophe that makes a spreadsheet take it as
  // text. The 30 days until 0001-01-05 would reach back past the first year, so the period is cut
  // to begin at 0001-01-01 and the command still succeeds, while a length above 36600 days is
  // refused with status 2.
  const Case cases[] = {
      {"init of a directory that is not there yet makes it",
       nullptr,
       {"init", "DIR/new"},
       0,
       "Created the directory ",
       [](const TempDirectory& d) { EXPECT_TRUE(d.exists("new/ZEL.DAT")); }},
      {"callers' names that a spreadsheet would evaluate",
       history(kHeading + "\r\n" + useLine("=cmd|'/c calc'!A1") + "\r\n" + useLine("+SUM(1+1)") +
               "\r\n" + useLine("-2+3") + "\r\n" + useLine("@SUM(A1)") + "\r\n"),
       {"stats", "DIR", "--view", "callers", "--csv"},
       0,
       "caller,uses\n'+SUM(1+1),1\n'-2+3,1\n'=cmd|'/c calc'!A1,1\n'@SUM(A1),1\n"},
      {"--days of a million days",
       nullptr,
       {"stats", "DIR", "--days", "1000000", "--json"},
       2,
       "--days takes at most 36600 days"},
      {"--keep of a million days",
       history(kHeading + "\r\n"),
       {"history", "DIR", "--keep", "1000000"},
       2,
       "--keep takes at most 36600 days"},
      {"a period that would begin before the year 1",
       nullptr,
       {"stats", "DIR", "--days", "30", "--until", "0001-01-05", "--json"},
       0,
       "\"since\": \"0001-01-01\""},
      {"a history whose lines end in CR alone",
       history(kHeading + "\r" + useLine("ANN") + "\r" + useLine("BOB") + "\r"),
       {"stats", "DIR", "--json"},
       0,
       "\"uses\": 2,\n    \"damagedLines\": 0,\n    \"cutLastLine\": false"},
      {"a caller's name of raw NUL bytes",
       history(kHeading + "\r\n" + useLine(std::string(5, '\0')) + "\r\n"),
       {"stats", "DIR", "--json"},
       0,
       "\"uses\": 0,\n    \"damagedLines\": 1,"},
      {"a title of 40000 characters",
       nullptr,
       {"config", "DIR", "title", longTitle},
       1,
       "title: a text of 40000 characters makes lines of the menu of ",
       [](const TempDirectory& d) {
         // The refusal has to come before ZEL.CFG is touched. The check also relies on init
         // writing no TITLE= line of its own.
         EXPECT_EQ(d.read("ZEL.CFG").find("TITLE="), std::string::npos);
       }},
      {"a hand-edited title of 40000 characters",
       [&](const TempDirectory& d) {
         // Goes round the config command, which refuses this same title in the case before, so
         // that check meets a line only an editor could have left.
         d.write("ZEL.CFG", d.read("ZEL.CFG") + "TITLE=" + longTitle + "\r\n");
       },
       {"check", "DIR"},
       1,
       "the TITLE or CREDIT line of ZEL.CFG makes a line of the menu of"},
      {"a FIFO for USAGE.LOG, counted",
       [](const TempDirectory& d) { ASSERT_EQ(::mkfifo((d / "USAGE.LOG").c_str(), 0644), 0); },
       {"stats", "DIR"},
       1,
       "USAGE.LOG is not an ordinary file but a FIFO"},
      {"a directory for USAGE.LOG, for the bulletins",
       [](const TempDirectory& d) {
         fs::create_directory(d.path() / "USAGE.LOG");
         // Asks for the list of recent uses. Without this line bulletins would have no RECENT.MNU
         // to make, and its absence afterwards would prove nothing.
         d.write("ZEL.CFG", d.read("ZEL.CFG") + "RECENT=" + (d / "RECENT.MNU") + "\r\n");
       },
       {"bulletins", "DIR"},
       1,
       "USAGE.LOG is not an ordinary file but a directory",
       [](const TempDirectory& d) { EXPECT_FALSE(d.exists("RECENT.MNU")); }},
      {"a FIFO for USAGE.LOG, on the page",
       [](const TempDirectory& d) { ASSERT_EQ(::mkfifo((d / "USAGE.LOG").c_str(), 0644), 0); },
       {"web", "DIR", "DIR/page.html"},
       1,
       "USAGE.LOG is not an ordinary file but a FIFO",
       [](const TempDirectory& d) { EXPECT_FALSE(d.exists("page.html")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A directory for each case, so that a FIFO or an overlong title left by one can't reach the
    // next.
    TempDirectory zelDirectory;
    const std::string path = zelDirectory.path().generic_string();
    // The init case has to do the set-up itself, so it starts from the bare directory. An ASSERT
    // that fails here ends the whole test, not just this case.
    if (std::string(c.arguments[0]) != "init") {
      ASSERT_EQ(setup({"init", path, "--door", "Chess"}).exitStatus, 0);
    }
    // Calling an empty std::function throws, hence the test here and before `after`. An ASSERT
    // inside one of these lambdas leaves only the lambda, and the command still runs.
    if (c.prepare) c.prepare(zelDirectory);
    std::vector<std::string> arguments;
    for (std::string argument : c.arguments) {
      // Only the first three characters are replaced, so "DIR/page.html" becomes the path followed
      // by "/page.html". No argument meant literally may begin with DIR.
      if (argument.rfind("DIR", 0) == 0) argument.replace(0, 3, path);
      arguments.push_back(argument);
    }
    const ProgramResult result = setup(arguments);
    EXPECT_EQ(result.exitStatus, c.exitStatus) << result.standardOutput << result.standardError;
    const std::string said = result.standardOutput + result.standardError;
    // The cut at 2000 characters keeps an answer that repeats the long title from flooding the
    // report.
    EXPECT_NE(said.find(c.said), std::string::npos) << said.substr(0, 2000);
    if (c.after) c.after(zelDirectory);
  }
}

// history --keep on a USAGE.LOG that is a link to a file elsewhere: the link
// stays, and the file it leads to holds the kept lines.
TEST_F(HostileInputTest, KeepLeavesALinkedHistoryALink) {
  const std::string path = dir();
  ASSERT_EQ(setup({"init", path}).exitStatus, 0);
  fs::create_directory(directory.path() / "logs");
  // The one use is dated 2025-03-12, well over 7 days ago, so --keep 7 drops it and the heading
  // alone remains.
  directory.write("logs/uses.log", kHeading + "\r\n" + useLine("OLD") + "\r\n");
  fs::create_symlink(directory.path() / "logs" / "uses.log", directory.path() / "USAGE.LOG");
  const ProgramResult result = setup({"history", path, "--keep", "7"});
  EXPECT_EQ(result.exitStatus, 0) << result.standardError;
  // is_symlink looks at the link, not at what it leads to. A new file renamed over USAGE.LOG would
  // fail here, and would leave the old line in logs/uses.log for the next check to find.
  EXPECT_TRUE(fs::is_symlink(directory.path() / "USAGE.LOG"));
  EXPECT_EQ(directory.read("logs/uses.log"), kHeading + "\r\n");
}

}  // namespace
}  // namespace zel::testing
