/*
 * Runs writeMenu over small ZEL.DAT files in a temporary directory and compares the DOORS.BBS it
 * leaves, or the code it fails with, against expectations assembled here. The helpers at the top
 * build both sides: database() makes the input bytes, while emptyRow() and the header and bottom
 * texts make the expected page. Expected text passes through cp437() before a comparison, because
 * a box character takes one byte in the menu but several in this source. The MenuWriter fixture
 * carries the directory, configuration and recording display. NewDialectMenu adds a fixed clock,
 * since an ANSI menu ends in a record that holds the date.
 */
#include "menu/menu_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "database/database_test_files.h"
#include "foundation/run_error.h"
#include "host/clock.h"
#include "menu/cp437_test_text.h"
#include "menu/menu_layout.h"
#include "support/recording_display.h"
#include "support/run_error_code.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::cp437;
using testing::fileBytes;
using testing::record;

// The Default dialect's page header with every configured code empty.
const std::string kDefaultHeader =
    "@NOPAUSE@@0C@ZEL v1.0 - @0B@WYN SOFTWARE    @0F@@0F@\r\n"
    "@NOPAUSE@@03@Compiled 01-02-93 5:46am : WYN Software \r\n"
    "┌────┬─────────────────────────┬───────────────────────┬──────────┬───────────┐@0F@\r\n"
    "│ ## │Description of Door      │Last User              │Times Used│Last Used  │@0F@\r\n"
    "├────┼─────────────────────────┼───────────────────────┼──────────┼───────────┤@0F@\r\n";
// Kept apart from the header because a full page puts its rows between the two, and a pause line
// may follow the border.
const std::string kDefaultBottom =
    "└────┴─────────────────────────┴───────────────────────┴──────────┴───────────┘@0F@\r\n";

// The PCB form of the same page: colours are written "@X0C" where the Default dialect has "@0C@",
// so each line differs in its codes while the table itself is the same.
const std::string kPcbHeader =
    "@POFF@@X0CZEL v1.0 - @X0BWYN Software    @X0F@X0F\r\n"
    "@POFF@@X03Compiled 01-02-93 5:46am : WYN Software \r\n"
    "┌────┬─────────────────────────┬───────────────────────┬──────────┬───────────┐@X0F\r\n"
    "│ ## │Description of Door      │Last User              │Times Used│Last Used  │@X0F\r\n"
    "├────┼─────────────────────────┼───────────────────────┼──────────┼───────────┤@X0F\r\n";
const std::string kPcbBottom =
    "└────┴─────────────────────────┴───────────────────────┴──────────┴───────────┘@X0F\r\n";

// The row of a door whose record is too short to decode: the number, the bars and
// the fixed blanks only (the times column is its four blanks and six for alignment).
std::string emptyRow(int door, const std::string& reset) {
  // The number is right-aligned in four places, so 7 becomes three blanks and "7". It must have at
  // most four digits: the subtraction below is unsigned and would wrap for a fifth.
  std::string number = std::to_string(door);
  number.insert(0, 4 - number.size(), ' ');
  // `reset` is the dialect's closing colour code, such as "@0F@" or "@X0F". The text still has to
  // go through cp437() before it is compared with a file.
  return "│" + number + "││ │          │ │" + reset + "\r\n";
}

// A ZEL.DAT whose header gives the record count as two digit bytes.
std::string database(char high, char low, const std::vector<std::string>& doors = {}) {
  // The two bytes are base-100 digits, high one first, and the count is one more than the number
  // of doors: (0, 8) stands for doors 1 to 7, and (100, 1) gives 10001.
  std::string bytes = record(std::string{high, low});
  // `doors` may be shorter than the count promises; the tests use this to get doors that lie past
  // the end of the file.
  for (const auto& door : doors) bytes += record(door);
  return bytes;
}

// A full record is 54 bytes: 25 of description, 22 of caller name and 7 numbers. Here the numbers
// 0, 12, 34 make 1234 uses, 9 and 5 the time 09:05, 12 and 31 the date 12-31. The length given to
// std::string is needed because the first of them is a NUL, which would otherwise end the text.
const std::string kChessClub = "Chess Club               JOHN SMITH            " +
                               std::string("\x00\x0C\x22\x09\x05\x0C\x1F", 7);  // 1234 uses
// Padded to the same 54 bytes as a door in use, so that only its text marks it as deleted.
const std::string kDeleted = "DELETED                  " + std::string(29, '\0');

// Holds what one pass needs, built anew for each test. The configured codes start out empty, which
// is what the constants above assume; a test sets its codes before it calls write().
class MenuWriter : public ::testing::Test {
 protected:
  // The menu goes beside ZEL.DAT in the temporary directory, where menu() reads it back.
  MenuWriter() { configuration.menuFile = directory / "DOORS.BBS"; }

  // As a run does after its usage update: the database open and locked whole.
  void write(Dialect dialect = Dialect::kDefault) {
    DoorDatabase database;
    // writeMenu is handed a database that is already open, so this has to come first, and the test
    // must have written ZEL.DAT before it calls write().
    database.openLockedWhole(databasePath(directory.path().string()));
    writeMenu(database, configuration, dialect, display,
              DisplayTargets(directory.path().string(), configuration));
  }
  // Runs a Default dialect pass and turns its outcome into a number: the code of the RunError, or
  // 0 when the pass succeeds. Another kind of exception is not caught and fails the test.
  std::uint16_t failureCode() {
    try {
      write();
    } catch (const RunError& error) {
      return error.code;
    }
    return 0;
  }
  std::string menu() const { return fileBytes(directory / "DOORS.BBS"); }

  testing::TempDirectory directory;
  Configuration configuration;
  testing::RecordingDisplay display;
};

// A count of 1 means no doors at all. The page is still framed, with the bottom border straight
// after the header, and the spinner moves once: in these tests its steps equal the record count,
// not the number of rows.
TEST_F(MenuWriter, NoDoorsGivesOneHeaderAndTheTableEnd) {
  directory.write("ZEL.DAT", database(0, 1));
  write();
  EXPECT_EQ(menu(), cp437("@CLS@" + kDefaultHeader + kDefaultBottom));
  EXPECT_EQ(display.spinnerSteps, 1);
  EXPECT_TRUE(display.shown.empty());
}

// The expected row keeps the number 7, so numbers follow the position in the file and are not
// closed up over deleted doors. The spinner's 8 steps show that deleted doors are still counted as
// progress.
TEST_F(MenuWriter, DeletedDoorsTakeNoRowAndAFullRecordFillsEveryColumn) {
  // Doors 1-6 deleted (a full record and the bare 7-byte marker), door 7 in use.
  directory.write(
      "ZEL.DAT",
      database(0, 8, {kDeleted, "DELETED", kDeleted, kDeleted, "DELETED", kDeleted, kChessClub}));
  write();
  EXPECT_EQ(menu(), cp437("@CLS@" + kDefaultHeader +
                          "│   7│Chess Club               │JOHN SMITH             │      1234│"
                          "09:05 12-31│@0F@\r\n" +
                          kDefaultBottom));
  EXPECT_EQ(display.spinnerSteps, 8);
}

// A record cut short gives none of its text: "Half a door record" does not appear in the row,
// which is the same as for an empty or an absent record.
TEST_F(MenuWriter, ShortRecordsAreListedWithEmptyFields) {
  // Door 1 is cut short, door 2 is empty, door 3 lies past the end of the file.
  directory.write("ZEL.DAT", database(0, 4, {"Half a door record", ""}));
  write();
  EXPECT_EQ(menu(), cp437("@CLS@" + kDefaultHeader + emptyRow(1, "@0F@") + emptyRow(2, "@0F@") +
                          emptyRow(3, "@0F@") + kDefaultBottom));
  EXPECT_EQ(display.spinnerSteps, 4);
}

// The count of 5 covers four doors: stray, full, short, stray. The short one follows a full one,
// so a field left over from door 2 would show in row 3, and door 4 must match door 1 but for its
// number.
TEST_F(MenuWriter, EachRowShowsItsOwnDoorWhateverTheRowBefore) {
  // Stray digit bytes show their digits; a short record between full ones; every
  // field of a row is its own door's, never left over from the door before.
  const std::string stray = "A rather long door name  JOHN SMITH            " +
                            std::string("\x01\x7B\x04\x7B\x05\x09\xC8", 7);
  // In `stray` the times-used bytes 1, 123 and 4 appear as their digits side by side, "1", "123",
  // "04", giving 112304 and not the base-100 sum 22304. The hour byte 123 shows as 12 and the day
  // byte 200 as 00.
  directory.write("ZEL.DAT", database(0, 5, {stray, kChessClub, "Half", stray}));
  write();
  const std::string strayRow =
      "│A rather long door name  │JOHN SMITH             │    112304│12:05 09-00│@0F@\r\n";
  EXPECT_EQ(menu(), cp437("@CLS@" + kDefaultHeader + "│   1" + strayRow +
                          "│   2│Chess Club               │JOHN SMITH             │      1234│"
                          "09:05 12-31│@0F@\r\n" +
                          emptyRow(3, "@0F@") + "│   4" + strayRow + kDefaultBottom));
}

// The page break follows the sixteenth row without regard to whether another door comes. With
// exactly 16 doors the file therefore ends in a second page that has a header and a bottom border
// but no rows.
TEST_F(MenuWriter, SixteenDoorsFillAPageAndTheNextHeaderEndsTheTable) {
  directory.write("ZEL.DAT", database(0, 17));
  write(Dialect::kPcb);
  std::string rows;
  for (int door = 1; door <= 16; ++door) rows += emptyRow(door, "@X0F");
  EXPECT_EQ(menu(), cp437("@CLS@" + kPcbHeader + rows + kPcbBottom + "@MORE@\r\n" + kPcbHeader +
                          kPcbBottom));
  EXPECT_EQ(display.spinnerSteps, 17);
}

// Doors 17 to 20 go to the second page, and no pause follows its border. The Default dialect
// pauses with "@PAUSE@" where the PCB one has "@MORE@".
TEST_F(MenuWriter, TwentyDoorsMakeTwoPages) {
  directory.write("ZEL.DAT", database(0, 21));
  write();
  std::string firstPage, secondPage;
  for (int door = 1; door <= 16; ++door) firstPage += emptyRow(door, "@0F@");
  for (int door = 17; door <= 20; ++door) secondPage += emptyRow(door, "@0F@");
  EXPECT_EQ(menu(), cp437("@CLS@" + kDefaultHeader + firstPage + kDefaultBottom + "@PAUSE@\r\n" +
                          kDefaultHeader + secondPage + kDefaultBottom));
  EXPECT_EQ(display.spinnerSteps, 21);
}

// Each code is a distinct marker, so a swapped pair or a missing use shows in the comparison. The
// frame code comes before each bar of a heading or row but once for a whole border, and the
// column's own code follows the bar. The last column takes two codes, one for the time and one for
// the date.
TEST_F(MenuWriter, ConfiguredCodesGoInTheirPlaces) {
  configuration.titleCode = "<T>";
  configuration.frameCode = "<F>";
  configuration.numberHeadingCode = "<H1>";
  configuration.descriptionHeadingCode = "<H2>";
  configuration.lastUserHeadingCode = "<H3>";
  configuration.timesUsedHeadingCode = "<H4>";
  configuration.lastUsedHeadingCode = "<H5>";
  configuration.numberCode = "<D1>";
  configuration.descriptionCode = "<D2>";
  configuration.lastUserCode = "<D3>";
  configuration.timesUsedCode = "<D4>";
  configuration.timeCode = "<D5>";
  configuration.dateCode = "<D6>";
  directory.write("ZEL.DAT", database(0, 2, {kChessClub}));
  write(Dialect::kPcb);
  EXPECT_EQ(
      menu(),
      cp437("@CLS@@POFF@@X0CZEL v1.0 - @X0BWYN Software    @X0F<T>@X0F\r\n"
            "@POFF@@X03Compiled 01-02-93 5:46am : WYN Software \r\n"
            "<F>┌────┬─────────────────────────┬───────────────────────┬──────────┬───────────┐@"
            "X0F\r\n"
            "<F>│<H1> ## <F>│<H2>Description of Door      <F>│<H3>Last User              <F>│"
            "<H4>Times Used<F>│<H5>Last Used  <F>│@X0F\r\n"
            "<F>├────┼─────────────────────────┼───────────────────────┼──────────┼───────────┤@"
            "X0F\r\n"
            "<F>│<D1>   1<F>│<D2>Chess Club               <F>│<D3>JOHN SMITH             <F>│"
            "<D4>      1234<F>│<D5>09:05 <D6>12-31<F>│@X0F\r\n"
            "<F>└────┴─────────────────────────┴───────────────────────┴──────────┴───────────┘@"
            "X0F\r\n"));
}

// A menu line holds at most 32767 characters: codes that make one longer stop the
// pass with 5, and longestLine says so beforehand. In the Default dialect with
// empty codes the rows, headings and borders are 83 characters, the title 52;
// the frame code stands six times in a heading or row, a row code once.
TEST_F(MenuWriter, CodesThatMakeALineTooLongStopThePassWith5) {
  // One code is set to `length` characters; `longest` is the line length that must result, without
  // its line end, and `failure` the code of the pass, 0 when it succeeds. `code` is a pointer to
  // member, so one loop can fill different fields.
  struct Case {
    const char* what;
    Text Configuration::*code;
    std::size_t length;
    std::size_t longest;
    int failure;
  };
  // The lengths follow from the line sizes above: 83 + 6 * 5447 = 32765 and 83 + 6 * 5448 = 32771,
  // so a frame code cannot reach 32767 exactly. A number code can, 83 + 32684 = 32767, and so can
  // a title code, 52 + 32715 = 32767.
  const Case cases[] = {
      {"frame, longest that fits", &Configuration::frameCode, 5447, 32765, 0},
      {"frame, one more", &Configuration::frameCode, 5448, 32771, 5},
      {"number, longest that fits", &Configuration::numberCode, 32684, 32767, 0},
      {"number, one more", &Configuration::numberCode, 32685, 32768, 5},
      {"title, longest that fits", &Configuration::titleCode, 32715, 32767, 0},
      {"title, one more", &Configuration::titleCode, 32716, 32768, 5},
  };
  directory.write("ZEL.DAT", database(0, 2, {kChessClub}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh configuration for each case, or the long code of the case before would add to this
    // one. The menu path has to be carried over because the whole object replaces the fixture's.
    Configuration codes;
    codes.menuFile = configuration.menuFile;
    codes.*c.code = Text(c.length, 'x');
    // longestLine must be asked for the dialect that failureCode() writes, the Default one, since
    // the codes' own lengths count towards the line.
    EXPECT_EQ(MenuLayout::longestLine(codes, Dialect::kDefault), c.longest);
    configuration = codes;
    EXPECT_EQ(failureCode(), c.failure);
  }
}

// The description, 25 bytes starting with "@X0C", is kept as written. In the caller's name each
// "@" becomes "å" and the bytes 07, 1B and 7F become blanks, so the name keeps its length and the
// columns stay aligned.
TEST_F(MenuWriter, CallerNamesCannotCarryDisplayCodesIntoTheMenu) {
  const std::string door = "@X0CSysop's own code door" + std::string("@X07h\x07z\x1B\x7F@@") +
                           std::string(11, ' ') + std::string("\x00\x00\x01\x00\x00\x01\x01", 7);
  directory.write("ZEL.DAT", database(0, 2, {door}));
  write();
  EXPECT_EQ(menu(), cp437("@CLS@" + kDefaultHeader +
                          "│   1│@X0CSysop's own code door│åX07h z  åå            │         1│"
                          "00:00 01-01│@0F@\r\n" +
                          kDefaultBottom));
}

// The page header and bottom border of a dialect with every configured code empty,
// and what its file begins and ends with.
struct DialectMenu {
  // Chooses the dialect passed to writeMenu, and in expected() whether a trailer follows the text.
  Dialect dialect;
  std::string start, reset, title, credit, pause;

  // Built from the dialect's own strings because only the codes differ. `title` already ends in
  // the dialect's white-on-black code, and `reset` repeats it where the configured title code
  // would stand between the two.
  std::string header() const {
    return title + reset + "\r\n" + credit + "\r\n" +
           "┌────┬─────────────────────────┬───────────────────────┬──────────┬───────────┐" +
           reset + "\r\n" +
           "│ ## │Description of Door      │Last User              │Times Used│Last Used  │" +
           reset + "\r\n" +
           "├────┼─────────────────────────┼───────────────────────┼──────────┼───────────┤" +
           reset + "\r\n";
  }
  std::string bottom() const {
    return "└────┴─────────────────────────┴───────────────────────┴──────────┴───────────┘" +
           reset + "\r\n";
  }
  // The end of a page that another page follows; the last page ends with bottom() alone. An empty
  // `pause`, as in the ANSI menu, leaves out the whole line and not just its text.
  std::string pageEnd() const { return bottom() + (pause.empty() ? "" : pause + "\r\n"); }
};

// Both codes that silence the board's own pausing and the "|PA" line belong to this dialect; the
// ANSI menu below has neither.
const DialectMenu kPipeMenu{Dialect::kPipe,
                            "|CL",
                            "|15|16",
                            "|PO|12|16ZEL v1.0 - |11|16WYN Software    |15|16",
                            "|PO|03|16Compiled 01-02-93 5:46am : WYN Software ",
                            "|PA"};
const DialectMenu kAnsiMenu{
    Dialect::kAnsi,
    "\x1B[0m\x1B[2J\x1B[H",
    "\x1B[0;1;37;40m",
    "\x1B[0;1;31;40mZEL v1.0 - \x1B[0;1;36;40mWYN Software    \x1B[0;1;37;40m",
    "\x1B[0;36;40mCompiled 01-02-93 5:46am : WYN Software ",
    ""};

// What follows the table end of an ANSI menu of `bytes` bytes and `lines` lines
// written on 23 December 2026.
std::string sauceTrailer(std::size_t bytes, int lines) {
  return std::string(
             "\x1A"
             "SAUCE00Doors menu") +
         std::string(25, ' ') + "ZEL" + std::string(17 + 20, ' ') + "20261223" +
         std::string{static_cast<char>(bytes & 0xFF),
                     static_cast<char>((bytes >> 8) & 0xFF),
                     static_cast<char>(bytes >> 16),
                     '\0',
                     '\x01',
                     '\x01',
                     '\x50',
                     '\0',
                     static_cast<char>(lines),
                     '\0'} +
         std::string(6, '\0') + "IBM VGA" + std::string(15, '\0');
}

// Fixes the clock at the date that sauceTrailer() has written into it.
class NewDialectMenu : public MenuWriter {
 protected:
  NewDialectMenu() { setClockForTesting(readingAt(2026, 12, 23, 15, 4, 5, 0)); }
  // The replaced clock outlives the fixture object, so it is given back here for the tests that
  // run afterwards.
  ~NewDialectMenu() override { setClockForTesting(std::nullopt); }

  // The menu file as expected: `body` in the dialect, and for ANSI the record of
  // its `lines` lines.
  static std::string expected(const DialectMenu& dialect, const std::string& body, int lines) {
    // The size for the trailer must be taken after the conversion, because the box characters are
    // longer in this source than in the file.
    const std::string text = cp437(dialect.start + body);
    return dialect.dialect == Dialect::kAnsi ? text + sauceTrailer(text.size(), lines) : text;
  }
};

// The deleted door 2 takes neither a row nor a line: five header lines, two rows and the border
// make the 8 lines of the record.
TEST_F(NewDialectMenu, OnePageWithADeletedDoor) {
  directory.write("ZEL.DAT", database(0, 4, {kChessClub, kDeleted, "Short"}));
  for (const DialectMenu* dialect : {&kPipeMenu, &kAnsiMenu}) {
    SCOPED_TRACE(dialectWord(dialect->dialect));
    write(dialect->dialect);
    EXPECT_EQ(menu(), expected(*dialect,
                               dialect->header() +
                                   "│   1│Chess Club               │JOHN SMITH             │"
                                   "      1234│09:05 12-31│" +
                                   dialect->reset + "\r\n" + emptyRow(3, dialect->reset) +
                                   dialect->bottom(),
                               8));
  }
}

// Two headers of 5 lines, 20 rows and 2 borders make 32 lines for ANSI. The pipe menu has one
// more, its "|PA" line, but expected() does not use the number there.
TEST_F(NewDialectMenu, TwentyDoorsMakeTwoPages) {
  directory.write("ZEL.DAT", database(0, 21));
  for (const DialectMenu* dialect : {&kPipeMenu, &kAnsiMenu}) {
    SCOPED_TRACE(dialectWord(dialect->dialect));
    write(dialect->dialect);
    std::string firstPage, secondPage;
    for (int door = 1; door <= 16; ++door) firstPage += emptyRow(door, dialect->reset);
    for (int door = 17; door <= 20; ++door) secondPage += emptyRow(door, dialect->reset);
    EXPECT_EQ(menu(), expected(*dialect,
                               dialect->header() + firstPage + dialect->pageEnd() +
                                   dialect->header() + secondPage + dialect->bottom(),
                               32));
  }
}

// Both "@" forms are converted, in either case: "@X1E" has background 1 and foreground 14 and
// becomes "|14|17", and "@x0a@0b@" becomes two codes in a row. "|07", the escape sequence and
// "@X0Z", whose Z is no hexadecimal digit, come out unchanged.
TEST_F(NewDialectMenu, ConfiguredAttributesTakeTheDialectsFormAndOtherCodesStay) {
  configuration.titleCode = "@X1E";
  configuration.frameCode = "@09@";
  configuration.numberCode = "@x0a@0b@";
  configuration.descriptionCode = "|07";
  configuration.lastUserCode = "\x1B[1m";
  configuration.dateCode = "@X0Z";
  directory.write("ZEL.DAT", database(0, 2, {kChessClub}));
  write(Dialect::kPipe);
  EXPECT_EQ(menu(),
            cp437("|CL|PO|12|16ZEL v1.0 - |11|16WYN Software    |15|16|14|17|15|16\r\n"
                  "|PO|03|16Compiled 01-02-93 5:46am : WYN Software \r\n"
                  "|09|16┌────┬─────────────────────────┬───────────────────────┬──────────┬"
                  "───────────┐|15|16\r\n"
                  "|09|16│ ## |09|16│Description of Door      |09|16│Last User              "
                  "|09|16│Times Used|09|16│Last Used  |09|16│|15|16\r\n"
                  "|09|16├────┼─────────────────────────┼───────────────────────┼──────────┼"
                  "───────────┤|15|16\r\n"
                  "|09|16│|10|16|11|16   1|09|16│|07Chess Club               |09|16│\x1B[1mJOHN "
                  "SMITH             |09|16│      1234|09|16│09:05 @X0Z12-31|09|16│|15|16\r\n"
                  "|09|16└────┴─────────────────────────┴───────────────────────┴──────────┴"
                  "───────────┘|15|16\r\n"));
}

TEST_F(NewDialectMenu, CallerNamesCannotCarryTheDialectsCodes) {
  const std::string door = "Code door |15%@" + std::string(10, ' ') +
                           std::string("|@%\x1B[2J\x07z|@") + std::string(11, ' ') +
                           std::string("\x00\x00\x01\x00\x00\x01\x01", 7);
  directory.write("ZEL.DAT", database(0, 2, {door}));
  // The name is 11 bytes and stays 11 characters in both dialects. Only "%" differs: the pipe menu
  // keeps it and the ANSI menu shows "÷".
  const struct {
    const DialectMenu* dialect;
    std::string name;
  } cases[] = {
      {&kPipeMenu, "!å% [2J z!å"},
      {&kAnsiMenu, "!å÷ [2J z!å"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(dialectWord(c.dialect->dialect));
    write(c.dialect->dialect);
    // The description is the sysop's, and stays as written.
    EXPECT_EQ(menu(), expected(*c.dialect,
                               c.dialect->header() + "│   1│Code door |15%@          │" + c.name +
                                   std::string(12, ' ') + "│         1│00:00 01-01│" +
                                   c.dialect->reset + "\r\n" + c.dialect->bottom(),
                               7));
  }
}

// The 25-byte description holds two CR LF pairs, after "A" and after the lone LF, and ends its
// text with a CR that no LF follows. Counting CRs or LFs by themselves would give 3.
TEST_F(NewDialectMenu, TheRecordCountsEveryCrLfPairBeforeItsEnd) {
  // A description may hold line ends of its own; only CR LF pairs count.
  const std::string door = std::string("A\r\nB\n\r\n\r").append(17, ' ') + "ANN" +
                           std::string(19, ' ') + std::string(7, '\0');
  directory.write("ZEL.DAT", database(0, 2, {door}));
  write(Dialect::kAnsi);
  const std::string bytes = menu();
  // The trailer is 129 bytes, so this is the index of the 0x1A and also the number of bytes before
  // it, which is what the size field must hold.
  const std::size_t end = bytes.size() - 129;
  ASSERT_EQ(bytes[end], '\x1A');
  // Offsets 91 and 99 are the record's 90 and 98, moved on by one for the 0x1A.
  EXPECT_EQ(bytes.substr(end + 91, 4), std::string({static_cast<char>(end & 0xFF),
                                                    static_cast<char>((end >> 8) & 0xFF), 0, 0}));
  EXPECT_EQ(bytes.substr(end + 99, 2), std::string("\x09\0", 2));  // 7 lines and 2 more
}

// Both files are written again for each case, so one failure cannot affect the next.
TEST_F(MenuWriter, AFailedPassKeepsThePreviousMenuWhole) {
  const struct {
    const char* what;
    std::string database;
    std::uint16_t code;
  } cases[] = {
      // Count 10001 (stray byte 100): door 10000 does not fit its 4 characters.
      {"door number of five digits", database('\x64', 1), 5},
      // Times-used bytes (100, 0, 0) read as 1000000: seven digits for six places.
      {"times used of seven digits",
       database(0, 2,
                {"Stray " + std::string(41, ' ') + std::string("\x64\x00\x00\x00\x00\x01\x01", 7)}),
       5},
      {"header without a count", record("\x05"), 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    directory.write("ZEL.DAT", c.database);
    directory.write("DOORS.BBS", "the previous menu");
    EXPECT_EQ(failureCode(), c.code);
    EXPECT_EQ(menu(), "the previous menu");
    // The directory must hold just the two files the test put there: a failed pass may leave no
    // partial menu behind under another name. The names are sorted because directory_iterator
    // promises no order.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory.path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"DOORS.BBS", "ZEL.DAT"}));
  }
}

// The database is the usage update's to open (and to name when it is missing).
TEST_F(MenuWriter, AMenuInAMissingDirectoryIsNamed) {
  directory.write("ZEL.DAT", database(0, 1));
  configuration.menuFile = directory / "NO-SUCH-DIRECTORY/DOORS.BBS";
  EXPECT_EQ(failureCode(), 76);
  EXPECT_EQ(testing::runErrorFile([&] { write(); }), configuration.menuFile);
}

}  // namespace
}  // namespace zel
