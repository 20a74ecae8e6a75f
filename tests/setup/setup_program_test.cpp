// zel-setup as a sysop runs it: init, list and the door commands on real files,
// each refusal with its exit status and an unchanged directory.
#include <gtest/gtest.h>

#include <algorithm>

#include "setup/setup_program_fixture.h"

namespace zel::testing {
namespace {

using InitTest = SetupProgramTest;

// A fresh directory goes through init, and the two files zel reads are then compared byte for
// byte. The door texts come from unusedDoor(), so a description that is not padded to 25 bytes, or
// a tail that is not 22 blanks and seven zero bytes, fails here.
TEST_F(InitTest, WritesTheDatabaseAndAPcbConfiguration) {
  const auto result =
      setup({"init", dir(), "--dialect", "pcb", "--door", "Chess Club", "--door", "Trivia Tower"});
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  EXPECT_EQ(result.standardError, "");
  EXPECT_NE(result.standardOutput.find("with 2 doors"), std::string::npos);
  // The program breaks its lines by width, and the temporary directory's path differs in length
  // from host to host, so a line break may fall anywhere in the sentence. Turning line ends into
  // blanks makes the search independent of that.
  std::string sentences = result.standardOutput;  // wrapped where the path's length puts it
  std::replace(sentences.begin(), sentences.end(), '\n', ' ');
  EXPECT_NE(sentences.find("Each run also appends its use to " + shownPath(dir() + "/USAGE.LOG")),
            std::string::npos)
      << result.standardOutput;
  // The header's text is the two digit bytes of the count (3); its record is whole.
  EXPECT_EQ(directory.read("ZEL.DAT"), record(std::string("\x00\x03", 2)) +
                                           unusedDoor("Chess Club") + unusedDoor("Trivia Tower"));
  // Line 16 empty, and the history on after it.
  EXPECT_EQ(directory.read("ZEL.CFG"),
            "PCB\r\n" + dir() + "/DOORS.MNU\r\n" +
                "@X0F\r\n@X09\r\n@X0E\r\n@X0E\r\n@X0E\r\n@X0E\r\n@X0E\r\n"
                "@X0F\r\n@X0B\r\n@X0A\r\n@X0D\r\n@X07\r\n@X07\r\n"
                "\r\nHISTORY=ON\r\n");
  // The first menu, and nothing else left behind.
  EXPECT_EQ(files().size(), 3u);
  // Together with the count of three files this shows that init writes a menu at once, before a
  // caller has run zel, and that the USAGE.LOG it announces is not created yet.
  EXPECT_EQ(directory.read("DOORS.MNU").substr(0, 5), "@CLS@");
}

TEST_F(InitTest, WritesTheSameColoursInThePipeAndAnsiForms) {
  const struct {
    const char* dialect;
    std::string configuration;
  } cases[] = {
      {"pipe",
       "PIPE\r\n" + dir() + "/DOORS.MNU\r\n" +
           "|15|16\r\n|09|16\r\n|14|16\r\n|14|16\r\n|14|16\r\n|14|16\r\n|14|16\r\n"
           "|15|16\r\n|11|16\r\n|10|16\r\n|13|16\r\n|07|16\r\n|07|16\r\n\r\nHISTORY=ON\r\n"},
      // An ANSI menu gets the name boards and viewers expect of an ANSI file.
      {"ansi", "ANSI\r\n" + dir() + "/DOORS.ANS\r\n" +
                   "\x1B[0;1;37;40m\r\n\x1B[0;1;34;40m\r\n\x1B[0;1;33;40m\r\n"
                   "\x1B[0;1;33;40m\r\n\x1B[0;1;33;40m\r\n\x1B[0;1;33;40m\r\n"
                   "\x1B[0;1;33;40m\r\n\x1B[0;1;37;40m\r\n\x1B[0;1;36;40m\r\n"
                   "\x1B[0;1;32;40m\r\n\x1B[0;1;35;40m\r\n\x1B[0;37;40m\r\n\x1B[0;37;40m\r\n"
                   "\r\nHISTORY=ON\r\n"},
  };
  // Both rounds use one directory. The second finds the first one's ZEL.DAT and ZEL.CFG there and
  // would be refused without --force; in the first round the option has nothing to replace and
  // does no harm.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialect);
    const auto result = setup({"init", dir(), "--dialect", c.dialect, "--force"});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    // No --caller-layout is given here, so the advice on the door command names USERINFO.DAT as
    // the caller's file.
    EXPECT_NE(result.standardOutput.find("USERINFO.DAT"), std::string::npos);
    EXPECT_EQ(directory.read("ZEL.CFG"), c.configuration);
  }
}

// The option takes two words, the layout and which of the caller's names to use. They are given in
// lower case and must come out in upper case, both in the message and in ZEL.CFG. The second half
// runs zel on the result, so the line is checked by its reader as well as by its bytes.
TEST_F(InitTest, WritesTheCallerLayoutAsLineSixteenForZelToReadBy) {
  const auto result = setup({"init", dir(), "--caller-layout", "chain.txt", "real", "--door",
                             "Chess Club", "--dialect", "pcb"});
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  EXPECT_NE(result.standardOutput.find("as CHAIN.TXT REAL, whatever the file's name"),
            std::string::npos)
      << result.standardOutput;
  // The sample path for the caller's file depends on the host. shownPath("/") leaves the slash
  // alone on POSIX and turns it into a backslash on Windows, so comparing it with "/" picks the
  // matching form.
  EXPECT_NE(result.standardOutput.find("    zel N " + shownPath(dir()) + " " +
                                       (shownPath("/") == "/" ? "/path/to/" : "C:\\BBS\\NODE1\\") +
                                       "CHAIN.TXT\n"),
            std::string::npos);
  EXPECT_EQ(directory.read("ZEL.CFG"),
            "PCB\r\n" + dir() + "/DOORS.MNU\r\n" +
                "@X0F\r\n@X09\r\n@X0E\r\n@X0E\r\n@X0E\r\n@X0E\r\n@X0E\r\n"
                "@X0F\r\n@X0B\r\n@X0A\r\n@X0D\r\n@X07\r\n@X07\r\nCHAIN.TXT REAL\r\nHISTORY=ON\r\n");

  // A CHAIN.TXT copied to a name of its own is read by line 16: line 3, the real name.
  directory.write("NODE1.TXT", "42\nJohnny\nJohn Smith\n");
  const auto run = zel({"1", dir(), dir() + "/NODE1.TXT"});
  EXPECT_EQ(run.exitStatus, 0);
  // zel reports its errors in this file, so its absence says more than the exit status alone.
  EXPECT_FALSE(directory.exists("ERROR.LOG"));
  // Door 1 is the second record: 56 bytes of header record, 2 bytes of length and 25 of
  // description put the last user at offset 83. The field is 22 bytes wide, so the ten of "John
  // Smith" are followed by twelve blanks.
  EXPECT_EQ(directory.read("ZEL.DAT").substr(56 + 2 + 25, 22), "John Smith            ");
}

// The paths here are relative, which works because the fixture starts the program in the test's
// directory. The list has four lines, one of them empty; the empty one is skipped and does not
// become a door.
TEST_F(InitTest, TakesADoorsListAndAMenuPathInTheDefaultDialect) {
  // LF line ends from this system, and UTF-8.
  directory.write("doors.txt", "Chess Club\n\nCaf\xC3\xA9 Corner\nTwenty-five characters ok\n");
  // The menu's directory has to exist beforehand: init refuses a menu path in a missing directory
  // and does not create one.
  std::filesystem::create_directory(directory.path() / "bbs");
  const auto result = setup({"init", ".", "--doors", "doors.txt", "--menu", "bbs/MENU.TXT"});
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  EXPECT_EQ(result.standardError, "");
  // Three doors and the header make the count 4. The two UTF-8 bytes of the accented letter become
  // the single CP437 byte 82 hex, so "Café Corner" takes 11 bytes and gets 14 blanks. The last
  // description has exactly 25 characters, the limit, and gets none.
  EXPECT_EQ(directory.read("ZEL.DAT"), headerRecord(4) + unusedDoor("Chess Club") +
                                           unusedDoor("Caf\x82 Corner") +
                                           unusedDoor("Twenty-five characters ok"));
  // zel runs in the BBS's directory, so the menu's path is absolute.
  EXPECT_EQ(directory.read("ZEL.CFG"),
            "DEFAULT\r\n" + shownPath(dir() + "/bbs/MENU.TXT") + "\r\n" +
                "@0F@\r\n@09@\r\n@0E@\r\n@0E@\r\n@0E@\r\n@0E@\r\n@0E@\r\n"
                "@0F@\r\n@0B@\r\n@0A@\r\n@0D@\r\n@07@\r\n@07@\r\n\r\nHISTORY=ON\r\n");
}

// This is a warning and not a refusal: the database is still made and the exit status is 0,
// because a link can give zel a path it is able to take.
TEST_F(InitTest, ADirectoryWithABlankIsReachedThroughALink) {
  const std::filesystem::path blank = directory.path() / "my zel";
  std::filesystem::create_directory(blank);
  const auto result = setup({"init", blank.string(), "--door", "Chess"});
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  EXPECT_EQ(result.standardError,
            "zel-setup: warning: " + blank.string() +
                " holds a blank, and zel's command line splits at blanks: this directory "
                "cannot be named to zel. Give zel a link to it whose path has no blank, for "
                "example: ln -s '" +
                blank.string() + "' /srv/bbs/zel\n");
  // No door command line that cannot work.
  EXPECT_EQ(result.standardOutput.find("zel N " + blank.string()), std::string::npos);
  // A placeholder stands where the directory would be, so the sysop still sees the form of the
  // command.
  EXPECT_NE(result.standardOutput.find("zel N /path/to/link-without-blanks "), std::string::npos)
      << result.standardOutput;
}

// Each case must be refused before anything is written. The input files are made first, then one
// snapshot is taken, and all cases run against that same directory, so a file left by one case
// would also fail the ones after it.
TEST_F(InitTest, RefusesBadInputAndCreatesNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;  // "DIR" stands for the test's directory
    std::string message;
  };
  std::string nineThousandNineHundredNinetyNine;
  // The count is kept as two digits of base 100, so it reaches 99 * 100 + 99 = 9999 records. One
  // of them is the header, which leaves room for 9998 doors; this list is one too long.
  for (int i = 1; i <= 9999; ++i)
    nineThousandNineHundredNinetyNine += "Door " + std::to_string(i) + "\n";
  directory.write("many.txt", nineThousandNineHundredNinetyNine);
  // A description beginning with "DELETED " is how a record says that its door is deleted, so
  // taking this line as it stands would create a door that counts as deleted from the start. The
  // message must name the line in the list.
  directory.write("marked.txt", "Chess\nDELETED Poker\n");
  directory.write("long.txt", "Chess\nA description far too long to fit\n");
  directory.write("a-file", "x");
  // The directory has to exist, so that the refusal is about its name and not about a missing
  // path.
  std::filesystem::create_directory(directory.path() / ".hidden");
  const Case cases[] = {
      {"missing parent directory", {"init", "DIR/no/where"}, "does not exist, nor the directory"},
      {"not a directory", {"init", "DIR/a-file"}, "is not a directory"},
      {"9999 doors", {"init", "DIR", "--doors", "DIR/many.txt"}, "lists 9999 doors"},
      {"missing doors list", {"init", "DIR", "--doors", "DIR/none.txt"}, "none.txt: not found"},
      {"marked description", {"init", "DIR", "--doors", "DIR/marked.txt"}, "marked.txt line 2"},
      {"empty description", {"init", "DIR", "--door", "Chess", "--door", ""}, "door 2 is empty"},
      {"long description in a list",
       {"init", "DIR", "--doors", "DIR/long.txt"},
       "long.txt line 2 \"A description far too long to fit\" has 33 characters; at most 25 fit"},
      {"long description",
       {"init", "DIR", "--door", "12345678901234567890123456"},
       "door 1 \"12345678901234567890123456\" has 26 characters"},
      {"CP437 bytes, not UTF-8", {"init", "DIR", "--door", "Caf\x82"}, "door 1 is not valid UTF-8"},
      {"menu in a missing directory", {"init", "DIR", "--menu", "DIR/no/MENU"}, "does not exist"},
      {"a name zel cannot use", {"init", "DIR/.hidden"}, "zel cannot use this name"},
  };
  const auto before = files();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments;
    for (std::string argument : c.arguments) {
      // Only a leading "DIR" is replaced, so "DIR/a-file" becomes a path in the test's directory
      // while options and plain descriptions pass unchanged.
      if (argument.rfind("DIR", 0) == 0) argument.replace(0, 3, dir());
      arguments.push_back(argument);
    }
    const auto result = setup(arguments);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardOutput, "");
    // rfind() with position 0 can match only at the start, so this checks that the message begins
    // with the program's name.
    EXPECT_EQ(result.standardError.rfind("zel-setup: ", 0), 0u) << result.standardError;
    EXPECT_NE(result.standardError.find(c.message), std::string::npos) << result.standardError;
    // One line end means the refusal is a single line, with no usage text after it.
    EXPECT_EQ(std::count(result.standardError.begin(), result.standardError.end(), '\n'), 1);
    EXPECT_EQ(files(), before);
    // files() collects regular files only, so a directory made inside .hidden would not show in
    // the comparison above.
    EXPECT_TRUE(std::filesystem::is_empty(directory.path() / ".hidden"));
  }
}

// Either file alone is enough to stop init, so each is tried by itself: first only the database,
// then only the configuration. The last part has both in place and replaces them with --force.
TEST_F(InitTest, LeavesAnExistingDatabaseOrConfigurationAloneWithoutForce) {
  directory.write("ZEL.DAT", headerRecord(2) + unusedDoor("Kept"));
  auto result = setup({"init", dir(), "--door", "New"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.standardError.find("ZEL.DAT exists already"), std::string::npos);
  // The whole directory is compared, which also shows that the refused init did not write a
  // ZEL.CFG or a menu beside the old database.
  EXPECT_EQ(
      files(),
      (std::map<std::string, std::string>{{"ZEL.DAT", headerRecord(2) + unusedDoor("Kept")}}));

  // The database must go first, or the refusal would again be about ZEL.DAT and the check for
  // ZEL.CFG would not be reached.
  std::filesystem::remove(directory.path() / "ZEL.DAT");
  directory.write("ZEL.CFG", "PCB\r\n");
  result = setup({"init", dir(), "--door", "New"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.standardError.find("ZEL.CFG exists already"), std::string::npos);
  EXPECT_EQ(files(), (std::map<std::string, std::string>{{"ZEL.CFG", "PCB\r\n"}}));

  directory.write("ZEL.DAT", headerRecord(2) + unusedDoor("Kept"));
  result = setup({"init", dir(), "--door", "New", "--force"});
  EXPECT_EQ(result.exitStatus, 0) << result.standardError;
  // The old door is gone and the count is still 2, the header and one door: --force starts a new
  // database and does not add to the old one.
  EXPECT_EQ(directory.read("ZEL.DAT"), headerRecord(2) + unusedDoor("New"));
  // The old configuration said PCB. Without --dialect the new one gets the default and does not
  // take over the old choice; "DEFAULT" and its line end are nine bytes.
  EXPECT_EQ(directory.read("ZEL.CFG").substr(0, 9), "DEFAULT\r\n");
}

// An init killed between writing ZEL.CFG and renaming its new database into
// place leaves both behind; the next init removes its own leftover, whatever the
// leftover's permission bits, also when it refuses to go on.
TEST_F(InitTest, RemovesTheLeftoverOfAKilledInit) {
  directory.write("ZEL.CFG", "PCB\r\n");
  directory.write("ZEL-NEW.DAT", headerRecord(2));
  // Read-only for everyone. Clean-up that had to open the file for writing would fail on it.
  std::filesystem::permissions(directory.path() / "ZEL-NEW.DAT", std::filesystem::perms(0444));
  auto result = setup({"init", dir(), "--door", "New"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.standardError.find("ZEL.CFG exists already"), std::string::npos);
  // The refusal leaves the sysop's configuration as it was, yet the leftover has disappeared.
  EXPECT_EQ(files(), (std::map<std::string, std::string>{{"ZEL.CFG", "PCB\r\n"}}));

  // The refused init has already removed the leftover, so it is put back to try the path that
  // succeeds.
  directory.write("ZEL-NEW.DAT", headerRecord(2));
  result = setup({"init", dir(), "--door", "New", "--force"});
  EXPECT_EQ(result.exitStatus, 0) << result.standardError;
  // The new database is written under this name and then renamed, so the name must be free again
  // at the end.
  EXPECT_FALSE(directory.exists("ZEL-NEW.DAT"));
  EXPECT_EQ(directory.read("ZEL.DAT"), headerRecord(2) + unusedDoor("New"));
}

// A journal that a power cut left beside the replaced database goes with it: the
// next opening would otherwise write its bytes into the new database.
TEST_F(InitTest, ReplacingADatabaseRemovesItsJournal) {
  directory.write("ZEL.DAT", headerRecord(2) + unusedDoor("Kept"));
  // The journal is found by its name, the database's own with a suffix. Its content belongs to the
  // old file and must not reach the new one.
  directory.write("ZEL.DAT.zel-journal", "ZELJ of the old database");
  const auto result = setup({"init", dir(), "--door", "New", "--force"});
  EXPECT_EQ(result.exitStatus, 0) << result.standardError;
  EXPECT_FALSE(directory.exists("ZEL.DAT.zel-journal"));
  EXPECT_EQ(directory.read("ZEL.DAT"), headerRecord(2) + unusedDoor("New"));
}

TEST_F(InitTest, ADatabaseWithoutDoorsIsOneWholeRecordThatDoorsCanBeAddedTo) {
  ASSERT_EQ(setup({"init", dir()}).exitStatus, 0);
  // The header counts itself, so a database without doors has the count 1 and is 56 bytes long.
  EXPECT_EQ(directory.read("ZEL.DAT"), headerRecord(1));
  const auto added = setup({"add", dir(), "Chess Club"});
  EXPECT_EQ(added.exitStatus, 0) << added.standardError;
  // Door numbers leave out the header: the second record in the file is door 1.
  EXPECT_NE(added.standardOutput.find("Added door 1"), std::string::npos);
  EXPECT_EQ(directory.read("ZEL.DAT"), headerRecord(2) + unusedDoor("Chess Club"));
}

using DoorCommandTest = SetupProgramTest;

// Started with standard streams closed, the commands work as with them on the null
// device: no file of theirs takes a closed stream's place.
TEST_F(DoorCommandTest, ClosedStandardStreamsChangeNothingButTheDoors) {
  // Descriptors 0, 1 and 2 are standard input, output and error. POSIX gives a newly opened file
  // the lowest free number, so with 1 closed a database could become descriptor 1 and receive the
  // text meant for the screen.
  const std::vector<int> closed = {0, 1, 2};
  ASSERT_EQ(setup({"init", dir(), "--door", "Chess"}, {}, closed).exitStatus, 0);
  EXPECT_EQ(setup({"add", dir(), "Poker"}, {}, {1}).exitStatus, 0);
  EXPECT_EQ(setup({"describe", dir(), "1", "Chess Club"}, {}, {1, 2}).exitStatus, 0);
  EXPECT_EQ(setup({"list", dir()}, {}, closed).exitStatus, 0);
  // The refusal has nowhere to write its message, but the exit status must still report it.
  EXPECT_EQ(setup({"describe", dir(), "7", "No Such Door"}, {}, closed).exitStatus, 1);
  // An exact comparison of the whole file also catches stray message bytes written into it.
  EXPECT_EQ(directory.read("ZEL.DAT"),
            headerRecord(3) + unusedDoor("Chess Club") + unusedDoor("Poker"));
}

// The steps form a chain on one database, each starting from what the one before left. Deleting
// and restoring change only the description and keep the usage; reset does the reverse. Records
// are rewritten whole, so a shorter text must not leave the end of a longer one behind, as when
// "Trivia" follows "DELETED Trivia Tower".
TEST_F(DoorCommandTest, RewriteWholeRecords) {
  // Door 2 has been used: JOHN SMITH, 42 times, at 09:05 on 12-31.
  const std::string usage = std::string("JOHN SMITH") + std::string(12, ' ') +
                            std::string("\x00\x00\x2A\x09\x05\x0C\x1F", 7);
  const std::string usedTrivia = "Trivia" + std::string(19, ' ') + usage;
  directory.write("ZEL.DAT",
                  headerRecord(4) + unusedDoor("Chess") + record(usedTrivia) + unusedDoor("Poker"));
  struct Step {
    std::vector<std::string> arguments;
    std::string door2, door3;  // the records' texts afterwards
  };
  const std::string blanks18(18, ' ');
  const Step steps[] = {
      {{"describe", dir(), "2", "Trivia Tower"},
       "Trivia Tower" + std::string(13, ' ') + usage,
       "Poker" + std::string(20, ' ') + kUnusedDoorTail},
      {{"delete", dir(), "2"},
       "DELETED Trivia Tower" + std::string(5, ' ') + usage,
       "Poker" + std::string(20, ' ') + kUnusedDoorTail},
      {{"restore", dir(), "2", "Trivia"},
       usedTrivia,
       "Poker" + std::string(20, ' ') + kUnusedDoorTail},
      {{"reset", dir(), "2"},
       "Trivia" + std::string(19, ' ') + kUnusedDoorTail,
       "Poker" + std::string(20, ' ') + kUnusedDoorTail},
      {{"delete", dir(), "3"},
       "Trivia" + std::string(19, ' ') + kUnusedDoorTail,
       "DELETED Poker" + std::string(12, ' ') + kUnusedDoorTail},
  };
  // The step is copied, because the loop adds an argument to it and the table is constant.
  for (Step step : steps) {
    SCOPED_TRACE(step.arguments[0]);
    step.arguments.push_back("--no-menu");  // there is no ZEL.CFG to write it by
    const auto result = setup(step.arguments);
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(result.standardError, "");
    const std::string database = directory.read("ZEL.DAT");
    ASSERT_EQ(database.size(), 4u * 56);
    // Door n starts at byte n * 56, so door 2 is at 112 and door 3 at 168. The header keeps its
    // count of 4 through the deletions as well: a deleted door is marked in place, and the doors
    // after it keep their numbers.
    EXPECT_EQ(database.substr(0, 112), headerRecord(4) + unusedDoor("Chess"));
    EXPECT_EQ(database.substr(112, 56), record(step.door2));
    EXPECT_EQ(database.substr(168, 56), record(step.door3));
  }
}

TEST_F(DoorCommandTest, ResetAllZeroesEveryDoorAndKeepsTheDescriptions) {
  // Seven bytes other than zero: 99 in each of the three for times used, then 23:59 and 12-31. A
  // byte the reset missed would show.
  const std::string usage = std::string("SOMEONE") + std::string(15, ' ') +
                            std::string("\x63\x63\x63\x17\x3B\x0C\x1F", 7);
  directory.write("ZEL.DAT", headerRecord(3) + record("Chess" + std::string(20, ' ') + usage) +
                                 record("DELETED Poker" + std::string(12, ' ') + usage));
  const auto result = setup({"reset", dir(), "--all"});
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  // The deleted door loses its usage like the other one but stays marked as deleted.
  EXPECT_EQ(directory.read("ZEL.DAT"),
            headerRecord(3) + unusedDoor("Chess") + unusedDoor("DELETED Poker"));
}

TEST_F(DoorCommandTest, RefusalsChangeNothing) {
  // Three doors with the middle one deleted, so the cases can try the numbers just outside 1 to 3
  // as well as commands that do not suit a door's state.
  directory.write("ZEL.DAT", headerRecord(4) + unusedDoor("Chess") + unusedDoor("DELETED Old") +
                                 unusedDoor("Poker"));
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"describe", dir(), "0", "X"},
       "door 0 is not a listed door: " + shownPath(dir() + "/ZEL.DAT") + " has doors 1 to 3"},
      {{"delete", dir(), "4"}, "door 4 is not a listed door"},
      {{"reset", dir(), "99999"}, "door 99999 is not a listed door"},
      {{"describe", dir(), "2", "New"}, "door 2 is deleted; zel-setup restore"},
      {{"delete", dir(), "2"}, "door 2 is deleted already"},
      {{"restore", dir(), "1", "Chess"}, "door 1 is not deleted"},
      {{"add", dir(), "12345678901234567890123456"}, "has 26 characters; at most 25 fit"},
      {{"add", dir(), " "}, "the description is empty"},
      {{"restore", dir(), "2", "DELETED"}, "begins with \"DELETED\""},
      {{"add", dir() + "/missing", "Chess"},
       "directory " + shownPath(dir() + "/missing") + " does not exist"},
  };
  const auto before = files();
  for (const Case& c : cases) {
    // The third argument tells cases of the same command apart; a new case needs at least three.
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[2]);
    const auto result = setup(c.arguments);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_NE(result.standardError.find(c.message), std::string::npos) << result.standardError;
    EXPECT_EQ(files(), before);
  }
}

// The limit is reached exactly: 9998 doors and the header are 9999 records, the most two digits of
// base 100 can count. init must accept them and add must refuse the next one.
TEST_F(DoorCommandTest, AddStopsAt9998Doors) {
  std::string doors;
  for (int i = 1; i <= 9998; ++i) doors += "Door " + std::to_string(i) + "\n";
  directory.write("doors.txt", doors);
  ASSERT_EQ(setup({"init", dir(), "--doors", "doors.txt"}).exitStatus, 0);
  const std::string database = directory.read("ZEL.DAT");
  // The first two bytes are the length of the header's text, 2, with its low byte first; the next
  // two are the digits 99 and 99.
  EXPECT_EQ(database.substr(0, 4), std::string("\x02\x00\x63\x63", 4));  // count 9999
  const auto result = setup({"add", dir(), "One too many"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.standardError.find("already holds 9998 doors"), std::string::npos);
  EXPECT_EQ(directory.read("ZEL.DAT"), database);
}

using DamagedDatabaseTest = SetupProgramTest;

TEST_F(DamagedDatabaseTest, EveryCommandRefusesItAndLeavesItAsItIs) {
  struct Case {
    const char* name;
    std::string database;
    std::string message;
  };
  // These sizes and values sit just past a rule. 113 is two records and one byte; 64 hex is 100,
  // one more than a base 100 digit may be; 37 hex is 55, one more than the 54 bytes of text a
  // record can hold.
  const Case cases[] = {
      {"empty", "", "0 bytes are not a whole number of 56-byte records"},
      {"not whole records", headerRecord(2) + unusedDoor("Chess") + "x",
       "113 bytes are not a whole number of 56-byte records"},
      {"header without a count", record("") + unusedDoor("Chess"), "holds no record count"},
      {"header one byte short", record("\x03") + unusedDoor("Chess"), "holds no record count"},
      {"stray digit byte", record(std::string("\x00\x64", 2)) + unusedDoor("Chess"),
       "holds no record count"},
      {"count zero", record(std::string(2, '\0')) + unusedDoor("Chess"), "counts 0 records"},
      {"count past the end", headerRecord(5) + unusedDoor("Chess"),
       "counts 5 records but the file holds 2"},
      {"bad stored length", std::string("\x37\x00", 2) + std::string(54, '\0'), "bad length"},
  };
  // Both commands that only read and commands that write are tried, since a write based on a wrong
  // count or length would spread the damage.
  const std::vector<std::string> commands[] = {
      {"list"}, {"list", "--json"}, {"add", "Trivia"}, {"delete", "1"}, {"reset", "--all"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    directory.write("ZEL.DAT", c.database);
    for (const auto& command : commands) {
      SCOPED_TRACE(command[0]);
      std::vector<std::string> arguments{command[0], dir()};
      // The directory goes between the command and its other arguments, so {"delete", "1"} becomes
      // delete, the directory, 1.
      arguments.insert(arguments.end(), command.begin() + 1, command.end());
      const auto result = setup(arguments);
      EXPECT_EQ(result.exitStatus, 1);
      EXPECT_EQ(result.standardOutput, "");
      EXPECT_NE(result.standardError.find(c.message), std::string::npos) << result.standardError;
      // Checked after each command and not once at the end, so that the next command is known to
      // meet the same damage.
      EXPECT_EQ(directory.read("ZEL.DAT"), c.database);
    }
  }
}

TEST_F(DamagedDatabaseTest, ADirectoryWithoutADatabaseIsNotAZelDirectory) {
  const auto result = setup({"list", dir()});
  EXPECT_EQ(result.exitStatus, 1);
  // The directory appears in two forms: as the host shows paths in the statement, and as it was
  // typed in the command that the sysop may copy.
  EXPECT_EQ(result.standardError, "zel-setup: " + shownPath(dir()) +
                                      " is not a ZEL directory: it has no " +
                                      "ZEL.DAT (zel-setup init " + dir() + " creates one)\n");
  EXPECT_TRUE(files().empty());  // and none was created by looking
}

using CommandLineTest = SetupProgramTest;

TEST_F(CommandLineTest, HelpVersionAndUsageErrors) {
  // Help can be asked for in three ways: alone, after a command by either option, or by the help
  // command. None of them needs a ZEL directory.
  const std::vector<std::string> helps[] = {{"--help"},
                                            {"init", "--help"},
                                            {"list", "-h"},
                                            {"help", "add"},
                                            {"describe", "--help"},
                                            {"delete", "--help"},
                                            {"restore", "--help"},
                                            {"reset", "--help"},
                                            {"preview", "--help"}};
  for (const auto& arguments : helps) {
    SCOPED_TRACE(arguments[0]);
    const auto result = setup(arguments);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_NE(result.standardOutput.find("Usage: zel-setup"), std::string::npos);
  }
  EXPECT_EQ(setup({"--version"}).standardOutput, "zel-setup 1.0.0\n");

  const auto wrong = setup({"list"});
  // A wrong command line gives 2, while a refusal of a well-formed command gives 1, so a script
  // can tell them apart.
  EXPECT_EQ(wrong.exitStatus, 2);
  EXPECT_EQ(wrong.standardOutput, "");
  EXPECT_EQ(wrong.standardError, "zel-setup: list: missing DIR (see zel-setup list --help)\n");
}

}  // namespace
}  // namespace zel::testing
