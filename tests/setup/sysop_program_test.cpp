// zel-setup's commands for finding out why a run failed: log, check and config,
// run as a sysop runs them, on directories that zel itself has used.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "setup/setup_program_fixture.h"
#include "support/drop_files.h"
#include "support/permission_bits.h"

namespace zel::testing {
namespace {

// The paragraphs of check and log with their wrapped lines joined again.
std::string unwrapped(std::string text) {
  // Five characters, a line feed and four spaces, become one space. Each pass removes a line feed
  // and adds none, so the loop ends.
  for (std::size_t at; (at = text.find("\n    ")) != std::string::npos;) text.replace(at, 5, " ");
  return text;
}

using LogTest = SetupProgramTest;

// Makes zel fail in two different ways and then reads both entries back as text, as the last one
// alone, and as JSON.
TEST_F(LogTest, ExplainsEachEntryThatZelLogged) {
  ASSERT_EQ(setup({"init", dir(), "--door", "Chess"}).exitStatus, 0);
  directory.write("CALLER.TXT", "JOHN SMITH\r\n");
  // zel exits with 0 although it failed, so the failure can be seen in ERROR.LOG alone.
  ASSERT_EQ(zel({"0", dir(), dir() + "/CALLER.TXT"}).exitStatus, 0);  // no such door: 63
  // With its configuration gone the next run fails differently, which puts a second entry after
  // the first.
  std::filesystem::remove(directory.path() / "ZEL.CFG");
  ASSERT_EQ(zel({"1", dir(), dir() + "/CALLER.TXT"}).exitStatus, 0);  // 53

  const auto all = setup({"log", dir()});
  ASSERT_EQ(all.exitStatus, 0) << all.standardError;
  EXPECT_EQ(all.standardError, "");
  // The logged message has the path in capitals. The cast keeps a byte above 127 from reaching
  // toupper as a negative number, which it does not accept.
  const std::string upperDirectory = [this] {
    std::string upper = dir();
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
  }();
  // This entry carries a code without a message. The line feed and indent are part of the search,
  // so the explanation must stand right below its entry.
  const std::size_t first = all.standardOutput.find(
      "  error 63, no message logged\n"
      "    The door number is not a door of the "
      "database: 0 or less,");
  const std::size_t second = all.standardOutput.find(
      "  error 53: File " + upperDirectory + "\\ZEL.CFG not found\n    A file that must be there");
  EXPECT_NE(first, std::string::npos) << all.standardOutput;
  EXPECT_NE(second, std::string::npos) << all.standardOutput;
  // The entries keep the order of the log, the older one first.
  EXPECT_LT(first, second);

  // The count is taken from the end of the log, so the entry kept is the newer one.
  const auto last = setup({"log", dir(), "--last", "1"});
  EXPECT_EQ(last.standardOutput.find("error 63"), std::string::npos);
  EXPECT_NE(last.standardOutput.find("error 53"), std::string::npos);

  // The option is also accepted with its value joined by an equals sign.
  const auto json = setup({"log", dir(), "--json", "--last=1"});
  EXPECT_NE(json.standardOutput.find("\"code\": 53,\n"), std::string::npos) << json.standardOutput;
  // The search stops before the backslash that follows the directory, because JSON writes a
  // backslash doubled.
  EXPECT_NE(json.standardOutput.find("\"message\": \"File " + upperDirectory), std::string::npos);
}

// A directory without a log is good news with status 0, a missing directory is status 1, and a bad
// count is status 2.
TEST_F(LogTest, NoLogIsNoFailureAndBadUsageIsRefused) {
  const auto none = setup({"log", dir()});
  EXPECT_EQ(none.exitStatus, 0);
  EXPECT_EQ(none.standardOutput,
            "No ERROR.LOG in " + shownPath(dir()) + ": zel has logged no failure there.\n");
  // Asking for the log may not create one, or anything else.
  EXPECT_TRUE(files().empty());
  EXPECT_EQ(setup({"log", dir() + "/missing"}).exitStatus, 1);
  EXPECT_EQ(setup({"log", dir(), "--last", "x"}).exitStatus, 2);
  EXPECT_EQ(setup({"log", dir(), "--last", "0"}).exitStatus, 2);
}

TEST_F(LogTest, PathNotFoundNamesEveryDirectoryARunOpens) {
  ASSERT_EQ(setup({"init", dir(), "--door", "Chess"}).exitStatus, 0);
  // The directory gone does not exist, so opening the caller file fails on its path and not on its
  // name.
  ASSERT_EQ(zel({"1", dir(), dir() + "/gone/USERINFO.DAT"}).exitStatus, 0);
  const auto log = setup({"log", dir()});
  ASSERT_NE(log.standardOutput.find("error 76"), std::string::npos) << log.standardOutput;
  // A phrase may be broken across two lines of the output, so the lines are joined before the
  // search.
  const std::string explained = unwrapped(log.standardOutput);
  // The explanation has to offer three directories, though here it was the caller file's that was
  // missing.
  for (const char* named :
       {"the ZEL directory", "the directory of the menu file", "the directory of the caller file"})
    EXPECT_NE(explained.find(named), std::string::npos) << named << "\n" << explained;
}

using ConfigTest = SetupProgramTest;

const std::string kPcbCodes =
    "@X0F\r\n@X09\r\n@X0E\r\n@X0E\r\n@X0E\r\n@X0E\r\n@X0E\r\n"
    "@X0F\r\n@X0B\r\n@X0A\r\n@X0D\r\n@X07\r\n@X07\r\n";

// Follows one configuration through a series of edits. Each expected file builds on the edits
// before it, so the steps cannot be reordered.
TEST_F(ConfigTest, ShowsTheLinesByNameAndSetsOneWithCrLf) {
  ASSERT_EQ(setup({"init", dir(), "--dialect", "pcb"}).exitStatus, 0);
  const auto shown = setup({"config", dir()});
  ASSERT_EQ(shown.exitStatus, 0) << shown.standardError;
  // The complete listing, with settings that have no line of their own shown by their default and
  // a remark that the line is absent.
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
          "caller-layout             (none: the caller file's name, then the dialect, decide)\n"
          "history                   on\n"
          "caller-name               usual  (no CALLER-NAME line)\n"
          "top-doors                 (none)\n"
          "top-doors-week            (none)\n"
          "top-doors-month           (none)\n"
          "top-doors-period          (none)\n"
          "period-days               90  (no PERIOD-DAYS line)\n"
          "recent                    (none)\n"
          "recent-size               15  (no RECENT-SIZE line)\n"
          "top-players               (none)\n"
          "top-players-door          (none)\n"
          "top-size                  10  (no TOP-SIZE line)\n"
          "web                       (none)\n"
          "title                     (ZEL's own)\n"
          "credit                    (ZEL's own)\n"
          "never-used                zero  (no NEVER-USED line)\n"
          "year                      off  (no YEAR line)\n"
          "recent-times              absolute  (no RECENT-TIMES line)\n"
          "utf8                      off  (no UTF8 line)\n");
  // Asked for by name, a value comes bare, without its label or remark.
  EXPECT_EQ(setup({"config", dir(), "frame-code"}).standardOutput, "@X09\n");
  EXPECT_EQ(setup({"config", dir(), "history"}).standardOutput, "on\n");

  const auto set = setup({"config", dir(), "title-code", "@X0C"});
  ASSERT_EQ(set.exitStatus, 0) << set.standardError;
  EXPECT_EQ(set.standardOutput, "Line 3 of " + shownPath(dir() + "/ZEL.CFG") +
                                    ", title-code, is now \"@X0C\" (was \"@X0F\").\n" +
                                    "Wrote the doors menu " + shownPath(dir() + "/DOORS.MNU") +
                                    ".\n");
  // The layout word as zel-setup writes it, as line 16; a relative menu made absolute.
  ASSERT_EQ(setup({"config", dir(), "caller-layout", " door32.sys  real"}).exitStatus, 0);
  // A menu path is refused when its directory does not exist, so the directory has to come first.
  std::filesystem::create_directory(directory.path() / "bbs");
  ASSERT_EQ(setup({"config", dir(), "menu", "bbs/DOORS.MNU"}).exitStatus, 0);
  // The new title code replaces the first four bytes of the codes, and the twelve lines after it
  // are untouched. The layout was given in lower case with stray spaces and is stored in its
  // regular form.
  EXPECT_EQ(directory.read("ZEL.CFG"), "PCB\r\n" + shownPath(dir() + "/bbs/DOORS.MNU") +
                                           "\r\n@X0C" + kPcbCodes.substr(4) +
                                           "DOOR32.SYS REAL\r\nHISTORY=ON\r\n");
  EXPECT_EQ(setup({"config", dir(), "caller-layout"}).standardOutput, "DOOR32.SYS REAL\n");
  // Emptied, line 16 stays in its place before the setting after it.
  ASSERT_EQ(setup({"config", dir(), "caller-layout", ""}).exitStatus, 0);
  EXPECT_EQ(directory.read("ZEL.CFG"), "PCB\r\n" + shownPath(dir() + "/bbs/DOORS.MNU") +
                                           "\r\n@X0C" + kPcbCodes.substr(4) + "\r\nHISTORY=ON\r\n");
  const auto off = setup({"config", dir(), "history", "OFF"});
  EXPECT_EQ(off.standardOutput, "Line 17 of " + shownPath(dir() + "/ZEL.CFG") +
                                    ", history, is now \"off\" (was \"on\"); zel uses "
                                    "it from its next run.\n");
  EXPECT_EQ(directory.read("ZEL.CFG"), "PCB\r\n" + shownPath(dir() + "/bbs/DOORS.MNU") +
                                           "\r\n@X0C" + kPcbCodes.substr(4) +
                                           "\r\nHISTORY=OFF\r\n");

  // An unknown dialect word is stored with a warning and status 0, because zel can still run with
  // its default.
  const auto other = setup({"config", dir(), "bbs", "Wildcat"});
  EXPECT_EQ(other.exitStatus, 0);
  EXPECT_NE(other.standardError.find("\"Wildcat\" is no dialect word, so zel takes the default"),
            std::string::npos)
      << other.standardError;
}

// ZEL.CFG's sixteen lines by their names, in file order.
const char* const kLineNames[] = {"bbs",
                                  "menu",
                                  "title-code",
                                  "frame-code",
                                  "number-heading-code",
                                  "description-heading-code",
                                  "last-user-heading-code",
                                  "times-used-heading-code",
                                  "last-used-heading-code",
                                  "number-code",
                                  "description-code",
                                  "last-user-code",
                                  "times-used-code",
                                  "time-code",
                                  "date-code",
                                  "caller-layout"};

// Edits made at the same moment each read the file as the one before left it:
// every line set and every door described takes effect.
TEST_F(ConfigTest, EditsMadeAtOnceAllTakeEffect) {
  // One editor thread works on each of these lines, and on the door with the same index.
  constexpr int kCodeLines = 13;  // lines 3 to 15
  constexpr int kTrials = 3;
  const char* const* const names = kLineNames + 2;
  // As many doors as editors, so no two threads describe the same door and a missing description
  // can be laid to one of them.
  std::vector<std::string> doors(kCodeLines, "Door");
  std::vector<std::string> arguments{"init", dir(), "--dialect", "pcb"};
  for (const std::string& door : doors) arguments.insert(arguments.end(), {"--door", door});
  ASSERT_EQ(setup(arguments).exitStatus, 0);
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    // A display code of its own for each line and trial.
    auto code = [trial](int line) { return "@X" + std::to_string(trial) + "0123456789ABC"[line]; };
    // At most 15 characters, as in "Trial 2 door 13", and different in each trial, so text left
    // from an earlier trial cannot pass for the new one.
    auto description = [trial](int door) {
      return "Trial " + std::to_string(trial) + " door " + std::to_string(door);
    };
    std::vector<std::thread> editors;
    // The index is captured by value because the loop goes on changing it. What is captured by
    // reference outlives the threads, which are joined below.
    for (int i = 0; i < kCodeLines; ++i)
      editors.emplace_back([&, i] {
        // Each thread edits ZEL.CFG first and ZEL.DAT after it, so the threads compete for both
        // files.
        const auto configured = setup({"config", dir(), names[i], code(i)});
        EXPECT_EQ(configured.exitStatus, 0) << configured.standardError;
        const auto described =
            setup({"describe", dir(), std::to_string(i + 1), description(i + 1)});
        EXPECT_EQ(described.exitStatus, 0) << described.standardError;
      });
    // The files are read once every editor has ended; before that a line could be missing just
    // because its edit was still to come.
    for (std::thread& editor : editors) editor.join();
    const std::string configuration = directory.read("ZEL.CFG");
    const std::string database = directory.read("ZEL.DAT");
    for (int i = 0; i < kCodeLines; ++i) {
      // With CR LF on both sides the code must be a whole line and not a part of another.
      EXPECT_NE(configuration.find("\r\n" + code(i) + "\r\n"), std::string::npos)
          << names[i] << " lost:\n"
          << configuration;
      // Records are 56 bytes and the header is the first, so door 1 begins at 56. Its description
      // starts two bytes in, at 58.
      EXPECT_EQ(
          database.substr(static_cast<std::size_t>(i + 1) * 56 + 2, description(i + 1).size()),
          description(i + 1));
    }
  }
}

// Each case gives its own ZEL.CFG and one edit that must fail with the stated status and message
// while the files stay the same.
TEST_F(ConfigTest, RefusalsLeaveZelCfgAsItWas) {
  struct Case {
    const char* name;
    std::string configuration;  // empty: none
    // What follows the directory on the command line: a name and its new value.
    std::vector<std::string> arguments;
    // 2 for a name that does not exist, 1 where the name is known but the value or the file will
    // not do.
    int status;
    std::string message;
  };
  // Fifteen lines and no more, the least that zel needs, so a refusal in the cases that use it
  // comes from the edit and not from the file.
  const std::string sound = "PCB\r\nM\r\n" + kPcbCodes;
  // The file with LF alone holds no CR LF, so it counts as 1 line and not 15. The lone byte 0x82
  // is a continuation byte in UTF-8 and cannot stand behind an ASCII character.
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
      {"history not on or off",
       sound,
       {"history", "yes"},
       1,
       "history: the value is on or off, not \"yes\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left behind, so an empty configuration really means that there
    // is no file. Removing a file that is absent is no error here.
    std::filesystem::remove(directory.path() / "ZEL.CFG");
    if (!c.configuration.empty()) directory.write("ZEL.CFG", c.configuration);
    // Taken after the case's file is written and before the command runs, so that any difference
    // is the command's doing.
    const auto before = files();
    std::vector<std::string> arguments{"config", dir()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const auto result = setup(arguments);
    EXPECT_EQ(result.exitStatus, c.status);
    EXPECT_NE(result.standardError.find(c.message), std::string::npos) << result.standardError;
    EXPECT_EQ(files(), before);
  }
}

// The menu can carry a code line only so long: a longer one would stop every run
// with 5, so it is refused with the limit; a line with no display code of its
// dialect is refused too, and stored with a warning only when forced.
TEST_F(ConfigTest, ACodeTheMenuCannotCarryIsRefusedAndOneWithoutACodeWarned) {
  ASSERT_EQ(setup({"init", dir(), "--dialect", "pcb"}).exitStatus, 0);
  const std::string before = directory.read("ZEL.CFG");
  // (Shorter than a Windows command line's 32767 characters.)
  const auto tooLong = setup({"config", dir(), "frame-code", std::string(10000, 'x')});
  // The menu line repeats the code: 6 * 10000 + 107 = 60107 characters. The limit follows from the
  // same sum, (32767 - 107) / 6 = 5443 rounded down.
  EXPECT_EQ(tooLong.exitStatus, 1);
  EXPECT_EQ(tooLong.standardError,
            "zel-setup: frame-code: a code of 10000 characters makes lines of the menu of 60107 "
            "characters, more than the 32767 a line can hold, and every run would stop with "
            "error 5; with the other lines as they are, this code may have at most 5443 "
            "characters\n");
  EXPECT_EQ(directory.read("ZEL.CFG"), before);
  // 4 + 5439 = 5443 characters, exactly the limit that the message named, so the longest code
  // allowed is accepted.
  EXPECT_EQ(setup({"config", dir(), "frame-code", "@X0B" + std::string(5439, 'x')}).exitStatus, 0);
  // The limit holds for other code lines as well, not for the frame alone.
  EXPECT_EQ(setup({"config", dir(), "number-code", std::string(10000, 'x')}).exitStatus, 1);

  // Read afresh, because the long frame code was stored since the first reading.
  const std::string configured = directory.read("ZEL.CFG");
  const auto word = setup({"config", dir(), "frame-code", "blue"});
  EXPECT_EQ(word.exitStatus, 1);
  // The message says where callers would see the text and offers both ways out, a proper code or
  // --force.
  EXPECT_EQ(word.standardError,
            "zel-setup: frame-code: \"blue\" holds no display code of the PCB dialect (such as "
            "@X0B), so callers see it as text in the menu and every bulletin, wherever this code "
            "goes; give a code of the dialect, or add --force to keep this text\n");
  EXPECT_EQ(directory.read("ZEL.CFG"), configured);
  const auto forced = setup({"config", dir(), "frame-code", "blue", "--force"});
  EXPECT_EQ(forced.exitStatus, 0);
  // The same finding as a warning, without the advice on --force, since the text is now stored.
  EXPECT_EQ(forced.standardError,
            "zel-setup: warning: frame-code: \"blue\" holds no display code of the PCB dialect "
            "(such as @X0B), so callers see it as text in the menu and every bulletin, wherever "
            "this code goes\n");
  // A code of the dialect brings no remark. The silence shows that the warning above belonged to
  // the text and not to the command.
  EXPECT_EQ(setup({"config", dir(), "frame-code", "@X09"}).standardError, "");
}

// No value may bring a line end or an end of data into ZEL.CFG, whichever line
// it is for.
TEST_F(ConfigTest, NoValueHoldsALineEndOrAnEndOfData) {
  // The refusal must hold for all sixteen names, so the loops try each name with each of the three
  // bytes.
  ASSERT_EQ(setup({"init", dir(), "--dialect", "pcb"}).exitStatus, 0);
  const std::string before = directory.read("ZEL.CFG");
  // A std::string copy of the name, so that it can be compared and joined to other text.
  for (const std::string name : kLineNames) {
    // 0x1A is the end-of-file character of DOS text files, which is why it stands beside the two
    // line end bytes.
    for (const char byte : {'\r', '\n', '\x1A'}) {
      SCOPED_TRACE(name + " with byte " + std::to_string(static_cast<int>(byte)));
      // The menu gets a path in a directory that exists. Without that, the missing directory could
      // be the reason for the refusal instead of the byte.
      const std::string value =
          name == "menu" ? dir() + "/DOORS" + byte + ".MNU" : std::string("PCB") + byte + "X";
      const auto result = setup({"config", dir(), name, value});
      EXPECT_EQ(result.exitStatus, 1) << result.standardOutput;
      // Compared after each attempt, so a failure names the line and the byte that caused it.
      EXPECT_EQ(directory.read("ZEL.CFG"), before);
    }
  }
}

TEST_F(ConfigTest, AFileOfFifteenLinesStaysSoUntilTheHistoryIsSwitchedOn) {
  const std::string fifteen = "PCB\r\nM\r\n" + kPcbCodes;
  directory.write("ZEL.CFG", fifteen);
  // Sets the title code to the value it has already, so the file has to come out byte for byte the
  // same.
  ASSERT_EQ(setup({"config", dir(), "title-code", "@X0F"}).exitStatus, 0);
  EXPECT_EQ(directory.read("ZEL.CFG"), fifteen);
  // A file without the setting counts as having the history off.
  EXPECT_EQ(setup({"config", dir(), "history"}).standardOutput, "off\n");
  // Switching off what is off already writes nothing and says so, instead of adding a HISTORY=OFF
  // line.
  const auto off = setup({"config", dir(), "history", "off"});
  EXPECT_EQ(off.exitStatus, 0);
  EXPECT_EQ(off.standardOutput, shownPath(dir() + "/ZEL.CFG") +
                                    " has no HISTORY line, so history is off already; the "
                                    "file is left as it was.\n");
  EXPECT_EQ(directory.read("ZEL.CFG"), fifteen);
  // A note on line 18 stays where it is, and the setting goes after it.
  directory.write("ZEL.CFG", fifteen + "DOOR.SYS\r\nnotes: history=on next year\r\n");
  ASSERT_EQ(setup({"config", dir(), "history", "on"}).exitStatus, 0);
  EXPECT_EQ(directory.read("ZEL.CFG"),
            fifteen + "DOOR.SYS\r\nnotes: history=on next year\r\nHISTORY=ON\r\n");
  directory.write("ZEL.CFG", fifteen);
  ASSERT_EQ(setup({"config", dir(), "history", "On"}).exitStatus, 0);
  EXPECT_EQ(directory.read("ZEL.CFG"), fifteen + "\r\nHISTORY=ON\r\n");
}

using CheckTest = SetupProgramTest;

// The last code in ERROR.LOG, or -1 when there is none.
int lastLoggedCode(const std::string& log) {
  // Searches from the end, so earlier entries do not matter. The text searched for has 14
  // characters and the code's digits follow it directly; stoi stops at the first character that is
  // no digit.
  const std::size_t at = log.rfind("Error in ZEL: ");
  return at == std::string::npos ? -1 : std::stoi(log.substr(at + 14));
}

// For each case check has to predict a failure, and then zel itself is run to see whether it logs
// the predicted code. The table therefore ties the messages of one program to the behaviour of the
// other.
TEST_F(CheckTest, NamesWhatWouldStopARunAsTheRunItselfMeetsIt) {
  struct Case {
    const char* name;
    // Changes a freshly made, sound directory into the state that the case is about.
    std::function<void(TempDirectory&)> breakIt;
    std::vector<std::string> arguments;  // after the directory; "FILE" is the caller file
    int status;
    // Looked for as a part of the output after line breaks are joined. DIR stands for the case's
    // directory and is replaced below.
    std::string finding;
    int runCode;  // what a run of zel then logs: 0 none, -1 not run
  };
  // The same fifteen lines as a sound file, ended the Unix way, so that the line ends are the one
  // thing wrong.
  const std::string lfOnly =
      "PCB\nM\n@X0F\n@X09\n@X0E\n@X0E\n@X0E\n@X0E\n@X0E\n@X0F\n@X0B\n@X0A\n@X0D\n@X07\n@X07\n";
  // The fifteen lines zel needs, without the layout line and the setting init adds.
  auto cfgLines = [](TempDirectory& d) {
    const std::string text = d.read("ZEL.CFG");
    std::vector<std::string> lines;
    // Stops at fifteen lines, which leaves out the layout line and HISTORY=ON. It relies on CR LF
    // after each line, as init writes them.
    for (std::size_t at = 0; at < text.size() && lines.size() < 15;) {
      const std::size_t end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  };
  // Writes just the lines it is given. A case that passes the result of cfgLines through here thus
  // also switches the history off, which the case of that name uses by itself.
  auto writeLines = [](TempDirectory& d, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    d.write("ZEL.CFG", text);
  };
  // A vector and not an array, because one more case may be added below, depending on the rights
  // of the process.
  std::vector<Case> cases = {
      {"sound",
       [](TempDirectory&) {},
       {"FILE", "--door", "1"},
       0,
       "caller file: ok\n    DIR/USERINFO.DAT, read as FIRSTLINE (chosen by the caller file's "
       "name), gives the name \"JOHN SMITH\".\nA run of zel on DIR would succeed.\n",
       0},
      {"no ZEL.CFG",
       [](TempDirectory& d) { std::filesystem::remove(d / "ZEL.CFG"); },
       {"FILE", "--door", "1"},
       1,
       "DIR/ZEL.CFG does not exist: a run stops with error 53",
       53},
      {"fourteen lines",
       [&](TempDirectory& d) {
         // One line short of the fifteen, so a run meets the end of the file while it still reads
         // its configuration.
         auto lines = cfgLines(d);
         lines.pop_back();
         writeLines(d, lines);
       },
       {"FILE", "--door", "1"},
       1,
       "has 14 lines where zel needs 15: a run stops with error 62",
       62},
      {"LF alone",
       [&](TempDirectory& d) { d.write("ZEL.CFG", lfOnly); },
       {"FILE", "--door", "1"},
       1,
       "has lines ended by LF alone, as a Unix editor saves them",
       62},
      {"no dialect word",
       [&](TempDirectory& d) {
         auto lines = cfgLines(d);
         lines[0] = "WILDCAT";
         writeLines(d, lines);
       },
       {"FILE", "--door", "1"},
       0,
       "line 1 \"WILDCAT\" is no dialect word, so zel selects the default dialect",
       0},
      {"misspelt layout",
       [&](TempDirectory& d) {
         auto lines = cfgLines(d);
         lines.push_back("DOOR32.SIS");
         writeLines(d, lines);
       },
       {"FILE", "--door", "1"},
       0,
       "line 16 \"DOOR32.SIS\" is no caller file layout (DOOR32.SYS misspelt?), so zel ignores "
       "it",
       0},
      {"a note on line 16",
       [&](TempDirectory& d) {
         auto lines = cfgLines(d);
         lines.push_back("set up by the sysop in 1994");
         writeLines(d, lines);
       },
       {"FILE", "--door", "1"},
       0,
       "ZEL.CFG: note\n    line 16 \"set up by the sysop in 1994\" is no caller file layout; zel "
       "takes it for a note and ignores it.",
       0},
      {"history on, nothing recorded yet",
       [](TempDirectory&) {},
       {"FILE", "--door", "1"},
       0,
       "history: ok\n    on: the next run starts DIR/USAGE.LOG.",
       0},
      {"history off",
       [&](TempDirectory& d) { writeLines(d, cfgLines(d)); },
       {"FILE", "--door", "1"},
       0,
       "history: note\n    off: zel keeps no history of uses. zel-setup config DIR history on "
       "starts one in DIR/USAGE.LOG.",
       0},
      {"history with a cut last line",
       [](TempDirectory& d) {
         // One complete use and the beginning of another. The count must be 1, with a warning for
         // the cut line, and the run still succeeds.
         d.write("USAGE.LOG",
                 "date,time,door,node,caller,ZEL usage log format 1\r\n"
                 "2026-03-01,10:00:00,1,,\"ANN\"\r\n2026-03-0");
       },
       {"FILE", "--door", "1"},
       0,
       "on: DIR/USAGE.LOG holds 1 use, from 2026-03-01 10:00:00 to 2026-03-01 10:00:00 "
       "(zel-setup stats DIR counts them).\nhistory: warning\n    the last line of DIR/USAGE.LOG "
       "is cut short",
       0},
      {"history a directory",
       [](TempDirectory& d) { std::filesystem::create_directory(d / "USAGE.LOG"); },
       {"FILE", "--door", "1"},
       1,
       "history: problem\n    DIR/USAGE.LOG is not an ordinary file: a run counts the use in "
       "ZEL.DAT, then stops with error 75 and writes no menu.",
       75},
      {"menu directory missing",
       [&](TempDirectory& d) {
         // Index 1 is the menu path. Its directory is never made, and the failure comes after the
         // use has been recorded.
         auto lines = cfgLines(d);
         lines[1] = d.path().string() + "/gone/DOORS.MNU";
         writeLines(d, lines);
       },
       {"FILE", "--door", "1"},
       1,
       "the menu's directory DIR/gone does not exist: a run records the use, then stops with "
       "error 76",
       76},
      {"menu a directory",
       [&](TempDirectory& d) {
         // The file has to go first, because a directory cannot be made where a file of that name
         // stands.
         std::filesystem::remove(d / "DOORS.MNU");  // the one init wrote
         std::filesystem::create_directory(d / "DOORS.MNU");
       },
       {"FILE", "--door", "1"},
       1,
       "DIR/DOORS.MNU is not an ordinary file",
       75},
      {"no ZEL.DAT",
       [](TempDirectory& d) { std::filesystem::remove(d / "ZEL.DAT"); },
       {"FILE", "--door", "1"},
       1,
       "a run shows \"Please run SETUP first!\" and records nothing. Restore it from a "
       "backup, or run zel-setup init DIR --force (SETUP is zel-setup init), which writes "
       "ZEL.CFG afresh too",
       0},
      {"ZEL.DAT shorter than its header",
       [](TempDirectory& d) { d.write("ZEL.DAT", std::string(1, '\0')); },
       {"FILE", "--door", "1"},
       1,
       "DIR/ZEL.DAT holds 1 byte, not even its 56-byte header: a run deletes it, shows "
       "\"Please run SETUP first!\"",
       0},
      {"an end-of-file byte after the last record",
       [](TempDirectory& d) { d.write("ZEL.DAT", d.read("ZEL.DAT") + "\x1a"); },
       {"FILE", "--door", "2"},
       0,
       std::string("DIR/ZEL.DAT ends in 1 byte after its last whole 56-byte record (a DOS copy "
                   "may add an end-of-file byte): zel never reads it, but zel-setup refuses to "
                   "change the file. Cut it ") +
           (shownPath("/") == "/" ? "off: truncate -s 168 DIR/ZEL.DAT."
                                  : "off: fsutil file seteof DIR/ZEL.DAT 168."),
       0},
      {"damaged ZEL.DAT",
       [](TempDirectory& d) { d.write("ZEL.DAT", headerRecord(5)); },
       {"FILE", "--door", "1"},
       1,
       "is damaged: its header counts 5 records but the file holds 1",
       -1},
      {"door beyond the last",
       [](TempDirectory&) {},
       {"FILE", "--door", "3"},
       1,
       "door 3: problem\n    ZEL.DAT has doors 1 to 2: a run stops with error 5",
       5},
      {"door 0",
       [](TempDirectory&) {},
       {"FILE", "--door", "0"},
       1,
       "door numbers start at 1: a run stops with error 63",
       63},
      {"door word zel reads as 0",
       [](TempDirectory&) {},
       {"FILE", "--door", "abc"},
       1,
       "door abc: problem\n    \"abc\" reads as door 0; door numbers start at 1: a run stops "
       "with error 63",
       63},
      {"door word zel reads as 1",
       [](TempDirectory&) {},
       {"FILE", "--door", "1abc"},
       0,
       "door 1abc: ok\n    \"1abc\" reads as door 1; \"Chess\", used 0 times.",
       0},
      {"door word too large for a record number",
       [](TempDirectory&) {},
       {"FILE", "--door", "1E20"},
       1,
       "zel cannot take \"1E20\" for a door number: a run stops with error 6",
       6},
      {"caller file missing",
       [](TempDirectory& d) { std::filesystem::remove(d / "USERINFO.DAT"); },
       {"FILE", "--door", "1"},
       1,
       "not found; a run stops with error 53 and records nothing",
       53},
      {"first-line caller file with LF line ends",
       [](TempDirectory& d) { d.write("USERINFO.DAT", "JOHN SMITH\nSPRINGFIELD\n"); },
       {"FILE", "--door", "1"},
       0,
       "DIR/USERINFO.DAT, read as FIRSTLINE (chosen by the caller file's name): its lines end "
       "in LF alone, but a first-line file's line ends only at a carriage return, so the name "
       "is the whole file up to the first one, cut to 22 characters: \"JOHN SMITH◙SPRINGFIELD\".",
       0},
      {"a frame code no line of the menu can carry",
       [&](TempDirectory& d) {
         auto lines = cfgLines(d);
         lines[3] = std::string(32700, 'x');
         writeLines(d, lines);
       },
       {"FILE", "--door", "1"},
       1,
       "menu: problem\n    the display codes of ZEL.CFG make lines of the menu of 196307 "
       "characters, more than the 32767 a line can hold: a run records the use, then stops "
       "with error 5.",
       5},
      {"a code line without a display code",
       [&](TempDirectory& d) {
         // The same line with a short word. It fits the menu, so this is a warning and the run
         // goes through.
         auto lines = cfgLines(d);
         lines[3] = "blue";
         writeLines(d, lines);
       },
       {"FILE", "--door", "1"},
       0,
       "ZEL.CFG: warning\n    line 4, frame-code: \"blue\" holds no display code of the PCB "
       "dialect (such as @X0B), so callers see it as text in the menu and every bulletin, "
       "wherever this code goes.",
       0},
      {"short DOOR.SYS",
       [](TempDirectory& d) { d.write("DOOR.SYS", "COM1:\r\n19200\r\n"); },
       {"DIR/DOOR.SYS", "--door", "1"},
       1,
       "DIR/DOOR.SYS, read as DOOR.SYS (chosen by the caller file's name): it has fewer lines "
       "than that layout needs; a run stops with error 62",
       62},
      {"line 16 forces DOOR32.SYS on a DOOR.SYS",
       [&](TempDirectory& d) {
         auto lines = cfgLines(d);
         lines.push_back("DOOR32.SYS REAL");
         writeLines(d, lines);
         d.write("DOOR.SYS", joinedLines(doorSys52(), "\r\n"));
       },
       {"DIR/DOOR.SYS", "--door", "1"},
       0,
       "caller file: warning\n    DIR/DOOR.SYS, read as DOOR32.SYS REAL (forced by line 16 of "
       "ZEL.CFG), gives the name \"Y\", which is one character and no caller's name. Its own "
       "name says DOOR.SYS, but line 16 reads every node's file as DOOR32.SYS. Read otherwise: "
       "DOOR.SYS gives \"John Smith\". Empty line 16 (zel-setup config DIR caller-layout \"\") "
       "so that each file is read by its own name, and set CALLER-NAME for the real name on "
       "every node (zel-setup config DIR caller-name real).",
       0},
  };
  // Permission bits do not hold back every process, root being the usual exception. The case is
  // added only where they have an effect, and no run of zel follows it.
  if (permissionBitsRefuseThisProcess())
    cases.push_back({"menu directory read-only",
                     [](TempDirectory& d) {
                       std::filesystem::create_directory(d / "bbs");
                       d.write("bbs/DOORS.MNU", "old menu\r\n");
                       std::filesystem::permissions(
                           d / "bbs",
                           std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
                     },
                     {"FILE", "--door", "1"},
                     0,
                     "takes no new file, so zel rewrites",
                     -1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case instead of the fixture's, so that damage done by one case
    // cannot reach the next.
    TempDirectory zelDirectory;
    // As the host's users write it, and zel-setup shows it.
    const std::string zd = shownPath(zelDirectory.path().generic_string());
    // Fixes a UTF-8 locale for all programs of this test, since a finding may hold a glyph outside
    // ASCII.
    auto run = [&](const std::string& program, std::vector<std::string> arguments) {
      return runProgram(builtProgram(program), arguments, zd, {"LC_ALL=C.UTF-8"});
    };
    // Two doors, on which the findings depend: doors 1 to 2, and a ZEL.DAT of 3 * 56 = 168 bytes
    // with its header.
    ASSERT_EQ(
        run("zel-setup", {"init", zd, "--dialect", "pcb", "--door", "Chess", "--door", "Poker"})
            .exitStatus,
        0);
    // Written before the case changes anything, so a case can remove this file or put other
    // contents in it.
    zelDirectory.write("USERINFO.DAT", "JOHN SMITH\r\n");
    c.breakIt(zelDirectory);
    std::vector<std::string> arguments{"check", zd};
    std::string callerFile = zd + "/USERINFO.DAT";
    // FILE becomes the usual caller file and a leading DIR the case's directory. An argument
    // naming a .SYS file also replaces the caller file, so that the later run of zel reads the
    // same one that check was given.
    for (std::string argument : c.arguments) {
      if (argument == "FILE") argument = callerFile;
      if (argument.rfind("DIR", 0) == 0) argument.replace(0, 3, zd);
      if (argument.find(".SYS") != std::string::npos) callerFile = argument;
      arguments.push_back(argument);
    }
    const auto result = run("zel-setup", arguments);
    EXPECT_EQ(result.exitStatus, c.status) << result.standardOutput << result.standardError;
    std::string finding = c.finding;
    // Each path of the finding as zel-setup shows it.
    for (std::size_t at; (at = finding.find("DIR")) != std::string::npos;) {
      // A path ends at a space, comma, colon or line feed, and the whole of it goes through
      // shownPath, not just its directory. With none of these left the position is npos, and
      // replace and substr then stop at the end of the text. The loop ends as long as the path put
      // in holds no DIR itself.
      const std::size_t end = finding.find_first_of(" ,:\n", at);
      finding.replace(at, end - at, shownPath(zd + finding.substr(at + 3, end - at - 3)));
    }
    // Both sides are joined in the same way, so the test does not depend on where the output
    // wraps, which varies with the length of the path.
    EXPECT_NE(unwrapped(result.standardOutput).find(unwrapped(finding)), std::string::npos)
        << result.standardOutput;
    // The same check again as JSON. The option goes on a copy, which leaves the arguments as they
    // were.
    const auto json = run("zel-setup", [&] {
      auto withJson = arguments;
      withJson.push_back("--json");
      return withJson;
    }());
    EXPECT_EQ(json.exitStatus, c.status);
    // The JSON verdict has to agree with the exit status: warnings and notes leave it true, a
    // problem makes it false.
    EXPECT_NE(json.standardOutput.find(c.status == 0 ? "\"runWouldSucceed\": true"
                                                     : "\"runWouldSucceed\": false"),
              std::string::npos);
    // Findings are the result of the command and belong on standard output, even when they are
    // problems.
    EXPECT_EQ(json.standardError, "");
    // For these cases the comparison with a run is left out.
    if (c.runCode < 0) continue;
    // What a run of zel then meets.
    ASSERT_EQ(run("zel", {"1", zd, callerFile}).exitStatus, 0);
    // The third argument is the word after --door.
    const std::string doorArgument = c.arguments.size() >= 3 ? c.arguments[2] : "1";
    // A case about another door gets a second run with that word. The run for door 1 before it
    // logs nothing in those cases, so the last code in the log comes from the word under test.
    if (doorArgument != "1") run("zel", {doorArgument, zd, callerFile});
    // The log comes into being with the first failure, so after clean runs there is no file to
    // read.
    const std::string log = std::filesystem::exists(zelDirectory / "ERROR.LOG")
                                ? zelDirectory.read("ERROR.LOG")
                                : std::string();
    // An expected 0 means that nothing was logged, which lastLoggedCode reports as -1. A damaged
    // database that makes zel show a message without logging falls under this too.
    EXPECT_EQ(lastLoggedCode(log), c.runCode == 0 ? -1 : c.runCode) << log;
  }
}

// A missing directory is a finding with status 1, while a command line that makes no sense is
// status 2: no directory, a door word with a space in it, or two caller files.
TEST_F(CheckTest, AMissingDirectoryAndWrongUsage) {
  const auto missing = setup({"check", dir() + "/nowhere"});
  EXPECT_EQ(missing.exitStatus, 1);
  EXPECT_NE(unwrapped(missing.standardOutput)
                .find(shownPath(dir() + "/nowhere") +
                      " does not exist: a run stops with error 76 and cannot even log it"),
            std::string::npos)
      << missing.standardOutput;
  EXPECT_EQ(setup({"check"}).exitStatus, 2);
  EXPECT_EQ(setup({"check", dir(), "--door", "1 2"}).exitStatus, 2);
  EXPECT_EQ(setup({"check", dir(), "a", "b"}).exitStatus, 2);
}

using TerminalTextTest = SetupProgramTest;

// Whether `text` would reach a terminal of `locale` as a control: a C0 byte but the
// line feed, DEL, and in UTF-8 a C1 character or a byte that is no UTF-8, else any
// byte above 127 (a terminal of another set may read 0x80-0x9F as controls).
bool reachesTheTerminalAsAControl(const std::string& text, bool utf8) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    // A tab or carriage return counts as a control here as well; the line feed is the one
    // exception.
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F) return true;
    if (byte < 0x80) continue;
    if (!utf8) return true;
    // The first byte tells the length: E2 begins three bytes. 0x80 to 0xBF only continue a
    // character, and C0 and C1 could only begin an overlong form, so these give 0 and are
    // reported.
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
    // The second test catches a character cut off by the end of the text, before the loop below
    // would read past it.
    if (length == 0 || at + length > text.size()) return true;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return true;
    // U+0080 to U+009F are written C2 80 to C2 9F. C2 9B is the one-character CSI and is reported,
    // while C2 A0 is an ordinary character.
    if (byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) return true;  // C1
    // One less than the length, because the loop's own step adds the last one.
    at += length - 1;
  }
  return false;
}

// A caller's name with a CSI in it, and a menu path with an OSC sequence: list
// and check show them as glyphs or stand-ins, never as the codes they are.
TEST_F(TerminalTextTest, TextsFromFilesReachTheTerminalAsGlyphsOrStandIns) {
  ASSERT_EQ(setup({"init", dir(), "--door", "Chess"}).exitStatus, 0);
  // The string is split after \x9B because a hex escape takes in every hex digit that follows, and
  // the 2 would become part of it. The name holds both forms of a CSI, the single byte and ESC
  // with a bracket.
  directory.write("CALLER.TXT",
                  "EVIL\x9B"
                  "2J\x1B[31mNAME\r\n");
  // The run takes the name into the database, from where the commands below show it.
  ASSERT_EQ(zel({"1", dir(), dir() + "/CALLER.TXT"}).exitStatus, 0);
  std::string configuration = directory.read("ZEL.CFG");
  const std::size_t menu = configuration.find("\r\n") + 2;
  configuration.replace(menu, configuration.find("\r\n", menu) - menu,
                        dir() + "/M\x1B]0;owned\x07.MNU");
  directory.write("ZEL.CFG", configuration);
  // Three kinds of terminal: UTF-8, plain ASCII, and Latin-1, where the bytes 0x80 to 0x9F are
  // controls.
  for (const char* locale : {"LC_ALL=C.UTF-8", "LC_ALL=C", "LC_ALL=en_US.ISO-8859-1"}) {
    SCOPED_TRACE(locale);
    // Decides how strict the test is: outside UTF-8 any byte above 127 is reported.
    const bool utf8 = std::string(locale).find("UTF-8") != std::string::npos;
    // Commands that show the stored name, the menu path or both. The last one prints the path
    // bare, without a label around it.
    for (const std::vector<std::string>& command : {std::vector<std::string>{"list", dir()},
                                                    {"check", dir(), dir() + "/CALLER.TXT"},
                                                    {"config", dir()},
                                                    {"config", dir(), "menu"}}) {
      SCOPED_TRACE(command[0]);
      const auto result = setup(command, {locale});
      // Both streams are tested, since a warning can quote a text from a file just as the listing
      // does. The exit status does not matter here.
      EXPECT_FALSE(reachesTheTerminalAsAControl(result.standardOutput, utf8))
          << result.standardOutput;
      EXPECT_FALSE(reachesTheTerminalAsAControl(result.standardError, utf8))
          << result.standardError;
    }
  }
}

}  // namespace
}  // namespace zel::testing
