// The whole job through build/zel, as a BBS node runs it: ZEL.DAT, the menu,
// ERROR.LOG and standard output compared byte for byte with what a sysop expects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "support/door_job_files.h"
#include "support/drop_files.h"

namespace zel {
namespace {

using testing::builtProgram;
using testing::database;
using testing::doorText;
using testing::kCrLf;
using testing::padded;
using testing::ProgramResult;
using testing::record;
using testing::rule;
using testing::runProgram;
using testing::TempDirectory;
using testing::twoDigits;
using testing::ZelDirectory;

// Hour, minute, month, day of a record's last use.
struct Usage {
  // The order is the stored byte order, because usageOf fills the four members by position in its
  // braced return.
  unsigned char hour, minute, month, day;
};
// Record 0 comes before door 1's, so door n starts at n * 56, and 2 more bytes precede its text.
// For door 1 the text starts at 58, and the hour at position 51 is byte 58 + 51 - 1 = 108. Nothing
// here checks the range, so a caller must first assert the size of the database.
Usage usageOf(const std::string& zelDat, int door) {
  const std::size_t text = static_cast<std::size_t>(door) * 56 + 2;
  auto at = [&](std::size_t position) {
    return static_cast<unsigned char>(zelDat[text + position - 1]);
  };
  return {at(51), at(52), at(53), at(54)};
}

// The header of every page of the default dialect with no display codes.
std::string defaultPageHeader() {
  // "@CLS@" is left out because it opens the file, not the page, so the test puts it in front
  // itself. The literal is split before "Description" because a hex escape takes in every hex
  // digit that follows it, and D is one.
  return "@NOPAUSE@@0C@ZEL v1.0 - @0B@WYN SOFTWARE    @0F@@0F@" + kCrLf +
         "@NOPAUSE@@03@Compiled 01-02-93 5:46am : WYN Software " + kCrLf + "\xDA" + rule(4) +
         "\xC2" + rule(25) + "\xC2" + rule(23) + "\xC2" + rule(10) + "\xC2" + rule(11) +
         "\xBF@0F@" + kCrLf +
         "\xB3 ## \xB3"
         "Description of Door      \xB3Last User              \xB3Times Used\xB3Last Used  "
         "\xB3@0F@" +
         kCrLf + "\xC3" + rule(4) + "\xC5" + rule(25) + "\xC5" + rule(23) + "\xC5" + rule(10) +
         "\xC5" + rule(11) + "\xB4@0F@" + kCrLf;
}
std::string defaultBottom() {
  // The five widths match the header's title cells: 4 + 25 + 23 + 10 + 11 characters and six
  // borders make 79.
  return "\xC0" + rule(4) + "\xC1" + rule(25) + "\xC1" + rule(23) + "\xC1" + rule(10) + "\xC1" +
         rule(11) + "\xD9@0F@" + kCrLf;
}

// Door 2 is deleted, so the expected menu goes from 1 to 3: a door keeps its record number and the
// gap is not closed up. The deleted record still counts as visited for the spinner.
TEST(DoorJob, RecordsTheUseAndRewritesTheMenuInTheDefaultDialect) {
  ZelDirectory zel;
  zel.configureDefault();
  // The second line must not reach the name, since this file gives its caller on the first line.
  zel.directory.write("USERINFO.DAT", "John Smith\r\nsecond line\r\n");
  zel.directory.write("DOORS.TXT", "an old menu that is replaced");
  // After the description and the 22-character caller come three count bytes, lowest last, then
  // hour, minute, month and day. Here that is 41 uses, last at 09:05 on 12-31. "Trade Routes" gets
  // no usage, which the menu shows as 0 and 00:00 00-00.
  zel.directory.write("ZEL.DAT", database({doorText("Chess Club", "ANN", {0, 0, 41, 9, 5, 12, 31}),
                                           "DELETED", doorText("Trade Routes")}));
  // The two clock readings bracket the run, because the exact moment it stamps into the record
  // can't be known beforehand.
  const std::time_t before = std::time(nullptr);
  const ProgramResult result = zel.run("1", "USERINFO.DAT");
  const std::time_t after = std::time(nullptr);
  ASSERT_EQ(result.exitStatus, 0) << result.standardOutput;

  // The door's record: description kept, caller padded, count 42, now.
  const std::string zelDat = zel.directory.read("ZEL.DAT");
  // Record 0 and three doors make 224 bytes. This is fatal on failure because the reads below
  // index straight into the string.
  ASSERT_EQ(zelDat.size(), 4U * 56);
  const Usage now = usageOf(zelDat, 1);
  std::tm local{};
  bool matches = false;
  // The run's time of day is rounded to the second, so it may be one past `after`.
  for (std::time_t t : {before, after, after + 1}) {
    // localtime returns a pointer to shared storage that the next call overwrites, so the result
    // is copied. Below, tm_mon counts from 0 while the record's month counts from 1.
    local = *std::localtime(&t);
    matches |= now.hour == local.tm_hour && now.minute == local.tm_min &&
               now.month == local.tm_mon + 1 && now.day == local.tm_mday;
  }
  EXPECT_TRUE(matches);
  // The time fields are taken from the record itself, already checked against the clock, so this
  // comparison pins the description, the caller and the count going from 41 to 42.
  EXPECT_EQ(zelDat.substr(56, 56),
            record(doorText("Chess Club", "John Smith",
                            {0, 0, 42, static_cast<char>(now.hour), static_cast<char>(now.minute),
                             static_cast<char>(now.month), static_cast<char>(now.day)})));

  // Built from the record's own bytes, so the menu must show the very time that ZEL.DAT holds,
  // even if a minute passed during the run.
  const std::string lastUse = twoDigits(now.hour) + ":" + twoDigits(now.minute) + " " +
                              twoDigits(now.month) + "-" + twoDigits(now.day);
  EXPECT_EQ(zel.directory.read("DOORS.TXT"),
            "@CLS@" + defaultPageHeader() + "\xB3   1\xB3" + padded("Chess Club", 25) + "\xB3" +
                padded("John Smith", 22) + " \xB3        42\xB3" + lastUse + "\xB3@0F@" + kCrLf +
                "\xB3   3\xB3" + padded("Trade Routes", 25) + "\xB3" + padded("", 22) +
                " \xB3         0\xB3" + "00:00 00-00\xB3@0F@" + kCrLf + defaultBottom());

  // Four records visited: the spinner turns four times after the Creating text.
  const std::string tail = "  \xFE Creating DOORS Menu for BBS...  \\|/- " + kCrLf +
                           "  \xFE Done." + kCrLf + rule(40) + kCrLf;
  // Without this check a shorter output would make the unsigned subtraction below wrap, and substr
  // would throw.
  ASSERT_GE(result.standardOutput.size(), tail.size());
  EXPECT_EQ(result.standardOutput.substr(result.standardOutput.size() - tail.size()), tail);
  EXPECT_FALSE(zel.directory.exists("ERROR.LOG"));
}

// Sixteen rows fill a page, so twenty doors need two. Door 17 is the one used, which puts the
// hostile caller name on the first row of the second page.
TEST(DoorJob, PagesAPcbMenuAndKeepsCallersCodesOutOfIt) {
  ZelDirectory zel;
  zel.configure({"pcb", zel.path + "/DOORS.PCB", "@X0E", "@X09", "@X0F", "@X0F", "@X0F", "@X0F",
                 "@X0F", "@X0B", "@X0A", "@X0E", "@X0D", "@X07", "@X07"});
  std::vector<std::string> doors;
  for (int door = 1; door <= 20; ++door) doors.push_back(doorText("Door " + std::to_string(door)));
  zel.directory.write("ZEL.DAT", database(doors));
  // The caller's name is the 22-byte field at offset 84. The replacement is 14 bytes of codes and
  // 8 NULs, exactly 22, so the record stays 144 bytes long.
  std::string callerRecord(144, ' ');
  callerRecord.replace(84, 22, std::string("@XZZ\x1B[2J@CLS@\x07", 14) + std::string(8, '\0'));
  zel.directory.write("PCBOARD.SYS", callerRecord);

  const ProgramResult result = zel.run("17", "PCBOARD.SYS");
  ASSERT_EQ(result.exitStatus, 0) << result.standardOutput;

  // ZEL.DAT keeps the name as read, NUL padding as blanks.
  const std::string zelDat = zel.directory.read("ZEL.DAT");
  // Only the NUL padding changes here. The codes stay in the database and are replaced when the
  // menu is written.
  EXPECT_EQ(zelDat.substr(17 * 56 + 2 + 25, 22),
            std::string("@XZZ\x1B[2J@CLS@\x07", 14) + std::string(8, ' '));

  const std::string menu = zel.directory.read("DOORS.PCB");
  const std::string pause = "@MORE@" + kCrLf;
  const std::size_t pageBreak = menu.find(pause);
  ASSERT_NE(pageBreak, std::string::npos);
  EXPECT_EQ(menu.find(pause, pageBreak + 1), std::string::npos);  // two pages, one pause
  // Searching backwards from the break shows that row 16 lies on the first page.
  EXPECT_EQ(menu.rfind("@X09\xB3@X0B  16", pageBreak) != std::string::npos, true);
  // The two searches agree only if no row 17 comes before the break.
  EXPECT_EQ(menu.find("@X09\xB3@X0B  17"), menu.find("@X09\xB3@X0B  17", pageBreak));
  // In the menu the caller's name is harmless: no "@" and no control byte.
  const std::size_t row = menu.find("@X09\xB3@X0B  17");
  // Starting 40 characters into the row passes the number column, so the next "@X0E" is the one
  // that colours the last user. The 4 steps over that code to the 22 characters of the name.
  const std::string lastUser = menu.substr(menu.find("@X0E", row + 40) + 4, 22);
  EXPECT_EQ(lastUser,
            "\x86XZZ [2J\x86"
            "CLS\x86 " +
                std::string(8, ' '));

  // A real reader of PCB display files accepts the menu.
  if (std::system("command -v ansilove >/dev/null 2>&1") == 0) {
    // Reached only where ansilove can be found; on other hosts the test ends without this check.
    const std::string command =
        "ansilove -o " + zel.path + "/menu.png " + zel.path + "/DOORS.PCB >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
}

TEST(DoorJob, EachDropFileLayoutGivesTheCallersName) {
  struct Case {
    const char* what;
    std::string bbsType;
    std::string line16;    // none when empty
    std::string fileName;  // on disk; the command line upper-cases it
    std::string bytes;
    std::string lastUser;  // as ZEL.DAT and the menu hold it
  };
  // These 33 characters exceed the 22 of the field, so "Bartholomew Fitzgerald" is what remains.
  // The CHAIN.TXT case puts the name in at a fixed offset that counts "\n" line ends; "\r\n" there
  // would shift it.
  const std::string longName = "Bartholomew Fitzgerald-Montgomery";
  std::string pcboardSys(144, ' ');
  pcboardSys.replace(84, 10, "JOHN SMITH");
  const std::vector<Case> cases = {
      {"DOOR.SYS", "WILDCAT", "", "door.sys", testing::joinedLines(testing::doorSys52(), "\r\n"),
       "John Smith"},
      {"DOOR.SYS alias", "WILDCAT", "door.sys alias", "door.sys",
       testing::joinedLines(testing::doorSys52(), "\n"), "Johnny"},
      {"DOOR.SYS alias of 31 lines", "WILDCAT", "DOOR.SYS ALIAS", "DOOR.SYS",
       testing::joinedLines(testing::doorSys31(), "\n"), "John Smith"},
      {"DOOR32.SYS in the PCB dialect", "PCB", "", "door32.sys",
       testing::joinedLines(testing::door32Sys(), "\n"), "Johnny"},
      {"DOOR32.SYS real", "WILDCAT", "DOOR32.SYS REAL", "DOOR32.SYS",
       testing::joinedLines(testing::door32Sys(), "\r\n"), "John Smith"},
      {"DORINFO1.DEF", "WILDCAT", "", "dorinfo1.def",
       testing::joinedLines(testing::dorinfoDef(), "\r\n"), "JOHN SMITH"},
      {"CHAIN.TXT, a long real name cut", "WILDCAT", "chain.txt real", "chain.txt",
       testing::joinedLines(testing::chainTxt(), "\n").replace(10, 10, longName),
       longName.substr(0, 22)},
      {"PCBOARD.SYS in the default dialect", "WILDCAT", "", "PCBOARD.SYS", pcboardSys,
       "JOHN SMITH"},
      {"DOOR32.SYS read as its first line by line 16", "PCB", "FIRSTLINE", "DOOR32.SYS",
       testing::joinedLines(testing::door32Sys(), "\r\n"), "2"},
      {"a note on line 16, a first-line file", "WILDCAT", "set up 03-12-1994", "NODE1.DAT",
       "Jane Doe\r\nsecond line\r\n", "Jane Doe"},
      {"a note on line 16, the PCB dialect", "PCB", "DOOR32.SIS", "NODE1.SYS", pcboardSys,
       "JOHN SMITH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelDirectory zel;
    zel.configureFor(c.bbsType, c.line16);
    zel.directory.write("ZEL.DAT", database({doorText("Chess Club")}));
    zel.directory.write(c.fileName, c.bytes);

    const ProgramResult result = zel.run("1", c.fileName);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_FALSE(zel.directory.exists("ERROR.LOG"));
    const std::string zelDat = zel.directory.read("ZEL.DAT");
    ASSERT_EQ(zelDat.size(), 2U * 56);
    EXPECT_EQ(zelDat.substr(56 + 2 + 25, 22), padded(c.lastUser, 22));
    // The column is 23 wide and the name 22, hence the blank after it.
    EXPECT_NE(zel.directory.read("DOORS.TXT").find("\xB3" + padded(c.lastUser, 22) + " "),
              std::string::npos);
    // The drop file belongs to the board, so a run must leave its bytes as they were.
    EXPECT_EQ(zel.directory.read(c.fileName), c.bytes);
  }
}

// The files come from the example script rather than from the test helpers, so a change in the
// script that the program can't read fails here.
TEST(DoorJob, ReadsEverySampleOfTheExamplesScript) {
  TempDirectory samples;
  const ProgramResult made =
      runProgram("/bin/bash", {std::string(ZEL_EXAMPLES_DIR) + "/make-caller-files.sh",
                               "JOHN SMITH", samples.path().string(), "JOHNNY"});
  // Fatal, because without the samples every case below would fail for the same reason.
  ASSERT_EQ(made.exitStatus, 0) << made.standardError;
  const struct {
    std::string file;
    std::string line16;
    std::string lastUser;
  } cases[] = {
      {"PCBOARD.SYS", "", "JOHN SMITH"},
      {"USERINFO.DAT", "", "JOHN SMITH"},
      {"DOOR.SYS", "", "JOHN SMITH"},
      {"lf/door.sys", "DOOR.SYS ALIAS", "JOHNNY"},
      {"DOOR32.SYS", "", "JOHNNY"},
      {"lf/door32.sys", "DOOR32.SYS REAL", "JOHN SMITH"},
      {"DORINFO1.DEF", "", "JOHN SMITH"},
      {"lf/dorinfo1.def", "", "JOHN SMITH"},
      {"CHAIN.TXT", "CHAIN.TXT REAL", "JOHN SMITH"},
      {"lf/chain.txt", "", "JOHNNY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ZelDirectory zel;
    zel.configureFor("PCB", c.line16);
    zel.directory.write("ZEL.DAT", database({doorText("Chess Club")}));
    // The caller file lies in the samples directory, outside the ZEL directory, so it is passed by
    // its own full path.
    const ProgramResult result = runProgram(builtProgram("zel"), {"1", zel.path, samples / c.file});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_FALSE(zel.directory.exists("ERROR.LOG"));
    EXPECT_EQ(zel.directory.read("ZEL.DAT").substr(56 + 2 + 25, 22), padded(c.lastUser, 22));
  }
}

// A refused run still exits with 0, so the evidence is in ERROR.LOG and in the untouched files.
// Code 63 answers a door that is not a positive number, 5 a door past the last record, 53 a
// missing caller file and 62 one that ends before the name's line.
TEST(DoorJob, RefusalsAreLoggedAndChangeNothing) {
  struct Case {
    const char* name;
    std::string door;
    std::string callerFile;
    bool pcb;
    std::string logLine;           // the second log line's ending
    std::string message;           // the third log line
    std::string callerBytes = "";  // written to callerFile when not empty
    std::string line16 = "";
  };
  // An "@" in a message stands for the ZEL directory, which is known only once the case runs. Rows
  // may leave off the last two members, which default to empty.
  const std::vector<Case> cases = {
      {"door zero", "0", "USERINFO.DAT", false, "Error in ZEL:  63", ""},
      {"door not a number", "ABC", "USERINFO.DAT", false, "Error in ZEL:  63", ""},
      {"negative door", "-3", "USERINFO.DAT", false, "Error in ZEL:  63", ""},
      {"door past the end", "9", "USERINFO.DAT", false, "Error in ZEL:  5", ""},
      {"PCB caller file missing", "1", "PCBOARD.SYS", true, "Error in ZEL:  53",
       "File @\\PCBOARD.SYS not found"},
      {"DOOR32.SYS missing", "1", "DOOR32.SYS", true, "Error in ZEL:  53",
       "File @\\DOOR32.SYS not found"},
      {"DOOR32.SYS too short", "1", "DOOR32.SYS", true, "Error in ZEL:  62", "",
       testing::joinedLines({"2", "1234", "38400", "Test Board 1.0", "42", "John Smith"}, "\n")},
      {"DOOR.SYS too short", "1", "DOOR.SYS", false, "Error in ZEL:  62", "",
       "COM1:\r\n38400\r\n8\r\n"},
      {"CHAIN.TXT too short for its real name", "1", "NODE1.TXT", false, "Error in ZEL:  62", "",
       "42\nJohnny\n", "CHAIN.TXT REAL"},
      {"DORINFO1.DEF too short", "1", "DORINFO1.DEF", false, "Error in ZEL:  62", "",
       testing::joinedLines(
           {"THE NIGHT OWL", "SAM", "SYSOP", "COM1", "38400 BAUD,N,8,1", "0", "JOHN"}, "\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZelDirectory zel;
    zel.configureFor(c.pcb ? "PCB" : "WILDCAT", c.line16);
    // Written for every case, so that the door number is the only thing wrong in the first four.
    zel.directory.write("USERINFO.DAT", "Jane\r\n");
    if (!c.callerBytes.empty()) zel.directory.write(c.callerFile, c.callerBytes);
    const std::string zelDat = database({doorText("Chess Club")});
    zel.directory.write("ZEL.DAT", zelDat);

    // The path is joined with a backslash, as DOS writes it. The cases with a short file get 62
    // and not 53, so the program must find the file through that path.
    const ProgramResult result =
        runProgram(builtProgram("zel"), {c.door, zel.path, zel.path + "\\" + c.callerFile});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(zel.directory.read("ZEL.DAT"), zelDat);
    EXPECT_FALSE(zel.directory.exists("DOORS.TXT"));
    // A missing caller file must also stay missing: trying to read it may not create it.
    EXPECT_EQ(zel.directory.exists(c.callerFile),
              c.callerFile == "USERINFO.DAT" || !c.callerBytes.empty());
    const std::string log = zel.directory.read("ERROR.LOG");
    // Starting at 42 passes the first log line, so this finds the end of the second, the one with
    // the error code.
    const std::size_t lineEnd = log.find(kCrLf, 42);
    ASSERT_NE(lineEnd, std::string::npos);
    EXPECT_EQ(log.substr(lineEnd - c.logLine.size(), c.logLine.size()), c.logLine);
    std::string message = c.message;
    // The path as the command line delivers it: upper-cased.
    std::string commandLinePath = zel.path;
    for (char& letter : commandLinePath)
      if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (const auto at = message.find('@'); at != std::string::npos)
      message.replace(at, 1, commandLinePath);
    // Everything after the second line must be the message and its line end, so one run adds one
    // entry. An empty message leaves a bare line end.
    EXPECT_EQ(log.substr(lineEnd + 2), message + kCrLf);
  }
}

// The command line is upper-cased, but the host's names keep their case (on a host
// whose names have a case: two names differing only in it are one on Windows): beside
// a decoy whose name is the upper-cased one, every file of the run (ZEL.CFG, the
// caller file, ZEL.DAT, ERROR.LOG) is the one the command line wrote.
TEST(DoorJob, TheCommandLinesNamesAreTheOnesItWrote) {
  TempDirectory root;
  std::filesystem::create_directories(root.path() / "ZEL");
  std::filesystem::create_directories(root.path() / "Zel");
  const std::string path = (root.path() / "Zel").string();
  std::vector<std::string> lines{"WILDCAT", path + "/DOORS.TXT"};
  // The menu path is followed by 13 empty lines, which makes the 15 lines a configuration needs.
  lines.resize(15);
  std::string configuration;
  for (const std::string& line : lines) configuration += line + kCrLf;
  root.write("Zel/ZEL.CFG", configuration);
  root.write("Zel/ZEL.DAT", database({doorText("Chess Club")}));
  root.write("Zel/userinfo.dat", "Jane Doe\r\n");

  EXPECT_EQ(runProgram(builtProgram("zel"), {"1", path, path + "/userinfo.dat"}).exitStatus, 0);
  EXPECT_EQ(root.read("Zel/ZEL.DAT").substr(56 + 2 + 25, 22), padded("Jane Doe", 22));
  EXPECT_TRUE(root.exists("Zel/DOORS.TXT"));
  // A failing run logs beside its ZEL.CFG.
  EXPECT_EQ(runProgram(builtProgram("zel"), {"9", path, path + "/userinfo.dat"}).exitStatus, 0);
  EXPECT_TRUE(root.exists("Zel/ERROR.LOG"));
  // Had any file been opened by its upper-cased path, it would have been looked for or created in
  // this decoy.
  EXPECT_TRUE(std::filesystem::is_empty(root.path() / "ZEL"));
}

TEST(DoorJob, WithoutADatabaseAsksForSetupAndLeavesNothingBehind) {
  // No file at all, and one of 55 bytes, a byte short of a single 56-byte record, must end alike.
  for (const std::string& contents : {std::string(), std::string(55, 'x')}) {
    SCOPED_TRACE(contents.size());
    ZelDirectory zel;
    zel.configureDefault();
    zel.directory.write("USERINFO.DAT", "Jane\r\n");
    if (!contents.empty()) zel.directory.write("ZEL.DAT", contents);
    const ProgramResult result = zel.run("1", "USERINFO.DAT");
    EXPECT_EQ(result.exitStatus, 0);
    const std::string expectedEnd = "  \xFE Calculating Door Use..." + kCrLf +
                                    "  \xFE Please run SETUP first!" + kCrLf + rule(41) + kCrLf;
    ASSERT_GE(result.standardOutput.size(), expectedEnd.size());
    EXPECT_EQ(result.standardOutput.substr(result.standardOutput.size() - expectedEnd.size()),
              expectedEnd);
    // The 55-byte file was there before the run, so in that case this shows it is removed.
    EXPECT_FALSE(zel.directory.exists("ZEL.DAT"));
    EXPECT_FALSE(zel.directory.exists("DOORS.TXT"));
    EXPECT_FALSE(zel.directory.exists("ERROR.LOG"));
  }
}

TEST(DoorJob, AFourteenLineConfigurationIsLoggedWithAnEmptyMessage) {
  ZelDirectory zel;
  std::vector<std::string> lines{"PCB", zel.path + "/DOORS.TXT"};
  // One line short of 15, so reading the configuration runs out and gives 62, the code a short
  // drop file gets.
  lines.resize(14);
  zel.configure(lines);
  zel.directory.write("PCBOARD.SYS", std::string(144, ' '));
  const ProgramResult result = zel.run("1", "PCBOARD.SYS");
  EXPECT_EQ(result.exitStatus, 0);
  const std::string log = zel.directory.read("ERROR.LOG");
  // The 17 characters of the error text and two line ends make 21; the second line end is the
  // empty message.
  EXPECT_EQ(log.substr(log.size() - 21), "Error in ZEL:  62\r\n\r\n");
  EXPECT_NE(result.standardOutput.find("  \xFE Error:  \r\n"), std::string::npos);
}

}  // namespace
}  // namespace zel
