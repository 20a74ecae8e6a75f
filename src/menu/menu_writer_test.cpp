#include "menu/menu_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "database/database_test_files.h"
#include "foundation/run_error.h"
#include "support/recording_display.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::fileBytes;
using testing::record;

// Expected menus are written below in readable box characters; this turns them
// into the CP437 bytes of the file.
std::string cp437(const std::string& utf8) {
  static const std::pair<std::string, char> kGlyphs[] = {
      {"─", '\xC4'}, {"│", '\xB3'}, {"┌", '\xDA'}, {"┬", '\xC2'}, {"┐", '\xBF'}, {"├", '\xC3'},
      {"┼", '\xC5'}, {"┤", '\xB4'}, {"└", '\xC0'}, {"┴", '\xC1'}, {"┘", '\xD9'}, {"å", '\x86'}};
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size();) {
    bool matched = false;
    for (const auto& [glyph, byte] : kGlyphs) {
      if (utf8.compare(at, glyph.size(), glyph) == 0) {
        bytes += byte;
        at += glyph.size();
        matched = true;
        break;
      }
    }
    if (!matched) bytes += utf8[at++];
  }
  return bytes;
}

// The Default dialect's page header with every configured code empty.
const std::string kDefaultHeader =
    "@NOPAUSE@@0C@ZEL v1.0 - @0B@WYN SOFTWARE    @0F@@0F@\r\n"
    "@NOPAUSE@@03@Compiled 01-02-93 5:46am : WYN Software \r\n"
    "┌────┬─────────────────────────┬───────────────────────┬──────────┬───────────┐@0F@\r\n"
    "│ ## │Description of Door      │Last User              │Times Used│Last Used  │@0F@\r\n"
    "├────┼─────────────────────────┼───────────────────────┼──────────┼───────────┤@0F@\r\n";
const std::string kDefaultBottom =
    "└────┴─────────────────────────┴───────────────────────┴──────────┴───────────┘@0F@\r\n";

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
  std::string number = std::to_string(door);
  number.insert(0, 4 - number.size(), ' ');
  return "│" + number + "││ │          │ │" + reset + "\r\n";
}

// A ZEL.DAT whose header gives the record count as two digit bytes.
std::string database(char high, char low, const std::vector<std::string>& doors = {}) {
  std::string bytes = record(std::string{high, low});
  for (const auto& door : doors) bytes += record(door);
  return bytes;
}

const std::string kChessClub = "Chess Club               JOHN SMITH            " +
                               std::string("\x00\x0C\x22\x09\x05\x0C\x1F", 7);  // 1234 uses
const std::string kDeleted = "DELETED                  " + std::string(29, '\0');

class MenuWriter : public ::testing::Test {
 protected:
  MenuWriter() { configuration.menuFile = directory / "DOORS.BBS"; }

  void write(Dialect dialect = Dialect::kDefault) {
    writeMenu(directory.path().string(), configuration, dialect, currentFileName, display);
  }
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
  Text currentFileName;
  testing::RecordingDisplay display;
};

TEST_F(MenuWriter, NoDoorsGivesOneHeaderAndTheTableEnd) {
  directory.write("ZEL.DAT", database(0, 1));
  write();
  EXPECT_EQ(menu(), cp437("@CLS@" + kDefaultHeader + kDefaultBottom));
  EXPECT_EQ(display.spinnerSteps, 1);
  EXPECT_TRUE(display.shown.empty());
  EXPECT_EQ(currentFileName, configuration.menuFile);
}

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

TEST_F(MenuWriter, ShortRecordsAreListedWithEmptyFields) {
  // Door 1 is cut short, door 2 is empty, door 3 lies past the end of the file.
  directory.write("ZEL.DAT", database(0, 4, {"Half a door record", ""}));
  write();
  EXPECT_EQ(menu(), cp437("@CLS@" + kDefaultHeader + emptyRow(1, "@0F@") + emptyRow(2, "@0F@") +
                          emptyRow(3, "@0F@") + kDefaultBottom));
  EXPECT_EQ(display.spinnerSteps, 4);
}

TEST_F(MenuWriter, SixteenDoorsFillAPageAndTheNextHeaderEndsTheTable) {
  directory.write("ZEL.DAT", database(0, 17));
  write(Dialect::kPcb);
  std::string rows;
  for (int door = 1; door <= 16; ++door) rows += emptyRow(door, "@X0F");
  EXPECT_EQ(menu(), cp437("@CLS@" + kPcbHeader + rows + kPcbBottom + "@MORE@\r\n" + kPcbHeader +
                          kPcbBottom));
  EXPECT_EQ(display.spinnerSteps, 17);
}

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
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory.path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"DOORS.BBS", "ZEL.DAT"}));
  }
}

TEST_F(MenuWriter, MissingFilesAreNamedAndNothingIsCreated) {
  EXPECT_EQ(failureCode(), 53);
  EXPECT_EQ(currentFileName, directory.path().string() + "\\ZEL.DAT");
  EXPECT_FALSE(directory.exists("ZEL.DAT"));

  directory.write("ZEL.DAT", database(0, 1));
  configuration.menuFile = directory / "NO-SUCH-DIRECTORY/DOORS.BBS";
  EXPECT_EQ(failureCode(), 76);
  EXPECT_EQ(currentFileName, configuration.menuFile);
}

}  // namespace
}  // namespace zel
