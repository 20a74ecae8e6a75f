// The menu with the sysop's own words and choices from ZEL.CFG's named settings,
// and the files that come out of its pass: the all-time top list and the UTF-8
// twin of an ANSI menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bbsinput/named_settings.h"
#include "database/database_test_files.h"
#include "host/clock.h"
#include "menu/cp437_test_text.h"
#include "menu/last_use_year.h"
#include "menu/menu_writer.h"
#include "support/recording_display.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::cp437;
using testing::fileBytes;
using testing::record;

// A door's text: `uses` as digit bytes, last used at hh:mm on mm-dd.
std::string doorText(const std::string& description, const std::string& lastUser, int uses,
                     int hour, int minute, int month, int day) {
  // Pads or cuts the description to 25 characters and the user to 22, so the seven bytes after
  // them stand at the same places in every record.
  std::string text = description;
  text.resize(25, ' ');
  std::string user = lastUser;
  user.resize(22, ' ');
  // The uses go in as base-100 digits, the highest first: 1234 becomes the bytes 0, 12 and 34. The
  // braces make a list of chars, so a zero byte counts as data and does not end the string.
  return text + user +
         std::string{static_cast<char>(uses / 10000), static_cast<char>(uses / 100 % 100),
                     static_cast<char>(uses % 100),   static_cast<char>(hour),
                     static_cast<char>(minute),       static_cast<char>(month),
                     static_cast<char>(day)};
}

std::string database(const std::vector<std::string>& doors) {
  // The count is one more than the number of doors, because the pass lists the doors whose number
  // lies below it: three doors give 4, and no doors give 1 and a menu without rows.
  std::string bytes = record(std::string{'\0', static_cast<char>(doors.size() + 1)});
  for (const std::string& door : doors) bytes += record(door);
  return bytes;
}

// Each test gets its own directory, and a clock pinned to 03-12-2026 09:30, on which the expected
// years depend.
class MenuSettings : public ::testing::Test {
 protected:
  MenuSettings() {
    configuration.menuFile = directory / "DOORS.BBS";
    setClockForTesting(readingAt(2026, 3, 12, 9, 30, 0, 0));
  }
  // Releases the pinned clock, so that no later test runs with this one's moment.
  ~MenuSettings() override { setClockForTesting(std::nullopt); }

  // Adds to the settings of earlier calls and does not replace them, while the line numbers start
  // again at kFirstSettingLine. Each line must be one that parseNamedSetting accepts, since its
  // result is dereferenced at once.
  void settings(std::initializer_list<std::string> lines) {
    int number = kFirstSettingLine;
    for (const std::string& line : lines)
      configuration.namedSettings.push_back(*parseNamedSetting(line, number++));
  }
  // Runs a whole pass, from opening ZEL.DAT to closing it, so a test can call it again after
  // changing the settings. ZEL.DAT must be in the directory first.
  std::string write(Dialect dialect = Dialect::kDefault) {
    writeMenu(directory.path().string(), configuration, dialect, display);
    return fileBytes(directory / "DOORS.BBS");
  }

  testing::TempDirectory directory;
  Configuration configuration;
  testing::RecordingDisplay display;
};

// The words are given with @X codes and must come out in the dialect's form: the title's 0C stays
// @X0C for kPcb and kDefault, and becomes |12|16 for kPipe and ESC[0;1;31;40m for kAnsi.
TEST_F(MenuSettings, TheSysopsWordsReplaceZelsTitleLinesInEachDialect) {
  directory.write("ZEL.DAT", database({}));
  // The configured title code still follows the sysop's title, which is why 0E stands after "The
  // Dungeon" in every expected line.
  configuration.titleCode = "@X0E";
  settings({"TITLE=@X0CThe Dungeon", "CREDIT=Open @X0B24@X0F hours"});
  const struct {
    Dialect dialect;
    const char* title;
    const char* credit;
  } cases[] = {
      {Dialect::kPcb, "@CLS@@POFF@@X0CThe Dungeon@X0E@X0F", "@POFF@Open @X0B24@X0F hours"},
      {Dialect::kDefault, "@CLS@@NOPAUSE@@X0CThe Dungeon@X0E@0F@",
       "@NOPAUSE@Open @X0B24@X0F hours"},
      {Dialect::kPipe, "|CL|PO|12|16The Dungeon|14|16|15|16", "|POOpen |11|1624|15|16 hours"},
      {Dialect::kAnsi,
       "\x1B[0m\x1B[2J\x1B[H\x1B[0;1;31;40mThe Dungeon\x1B[0;1;33;40m\x1B[0;1;37;40m",
       "Open \x1B[0;1;36;40m24\x1B[0;1;37;40m hours"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.dialect));
    const std::string menu = write(c.dialect);
    // The clear-screen code is written without a line end, so it belongs to the first line here.
    EXPECT_EQ(menu.substr(0, menu.find("\r\n")), c.title);
    const std::size_t second = menu.find("\r\n") + 2;
    EXPECT_EQ(menu.substr(second, menu.find("\r\n", second) - second), c.credit);
  }
}

TEST_F(MenuSettings, ADoorNeverUsedShowsBlanksAndYearsTakeFiveColumns) {
  // The last uses lie on both sides of the pinned clock: 12-31 has not come yet in 2026 and so
  // means 2025, while 03-12 09:30 is the pinned minute itself and counts as 2026. New Door has
  // neither uses nor a date.
  directory.write("ZEL.DAT", database({doorText("Chess Club", "JOHN SMITH", 1234, 9, 5, 12, 31),
                                       doorText("New Door", "", 0, 0, 0, 0, 0),
                                       doorText("Today", "MARY", 7, 9, 30, 3, 12)}));
  // Both expected menus share these lines, since neither setting touches the title lines.
  const std::string header =
      "@NOPAUSE@@0C@ZEL v1.0 - @0B@WYN SOFTWARE    @0F@@0F@\r\n"
      "@NOPAUSE@@03@Compiled 01-02-93 5:46am : WYN Software \r\n";
  settings({"NEVER-USED=blank"});
  EXPECT_EQ(
      write(),
      cp437(
          "@CLS@" + header +
          "┌────┬─────────────────────────┬───────────────────────┬──────────┬───────────┐@0F@\r\n"
          "│ ## │Description of Door      │Last User              │Times Used│Last Used  │@0F@\r\n"
          "├────┼─────────────────────────┼───────────────────────┼──────────┼───────────┤@0F@\r\n"
          "│   1│Chess Club               │JOHN SMITH             │      1234│09:05 12-31│@0F@\r\n"
          "│   2│New Door                 │                       │          │           │@0F@\r\n"
          "│   3│Today                    │MARY                   │         7│09:30 03-12│@0F@\r\n"
          "└────┴─────────────────────────┴───────────────────────┴──────────┴───────────┘@0F@"
          "\r\n"));
  // NEVER-USED=blank is still in the list, so this also shows that the later line wins. The unused
  // door's zero month and day give the year 0000.
  settings({"YEAR=ON", "NEVER-USED=ZERO"});
  EXPECT_EQ(
      write(),
      cp437(
          "@CLS@" + header +
          "┌────┬─────────────────────────┬──────────────────────┬──────┬────────────────┐@0F@\r\n"
          "│ ## │Description of Door      │Last User             │  Uses│Last Used       │@0F@\r\n"
          "├────┼─────────────────────────┼──────────────────────┼──────┼────────────────┤@0F@\r\n"
          "│   1│Chess Club               │JOHN SMITH            │  1234│09:05 12-31-2025│@0F@\r\n"
          "│   2│New Door                 │                      │     0│00:00 00-00-0000│@0F@\r\n"
          "│   3│Today                    │MARY                  │     7│09:30 03-12-2026│@0F@\r\n"
          "└────┴─────────────────────────┴──────────────────────┴──────┴────────────────┘@0F@"
          "\r\n"));
}

// The edge is one minute wide: 09:30 today is this year, 09:31 is last year. 02-29 goes back to
// 2024, the latest leap year, and a day that no year has, such as 02-30, gives 0.
TEST(LastUseYear, TheLatestYearInWhichThatMomentHadCome) {
  const ClockReading now = readingAt(2026, 3, 12, 9, 30, 0, 0);
  const struct {
    unsigned month, day, hour, minute;
    int year;
  } cases[] = {
      {3, 12, 9, 30, 2026}, {3, 12, 9, 31, 2025}, {1, 1, 0, 0, 2026}, {12, 31, 23, 59, 2025},
      {2, 29, 12, 0, 2024}, {0, 0, 0, 0, 0},      {2, 30, 0, 0, 0},   {13, 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "-" + std::to_string(c.day));
    EXPECT_EQ(lastUseYear(now, c.month, c.day, c.hour, c.minute), c.year);
  }
}

TEST_F(MenuSettings, ThePassGivesTheTopListAndAnAnsiMenuItsTwin) {
  std::vector<std::string> doors;
  // 7 and 31 share no factor, so the doors 1 to 30 get the counts 1 to 30 once each and the
  // ranking has no ties.
  for (int door = 1; door <= 30; ++door)
    doors.push_back(doorText("Door " + std::to_string(door), "X", (door * 7) % 31, 1, 2, 3, 4));
  // Index 4 is door 5. Its count would have been 35 mod 31 = 4, too low for the top three in any
  // case.
  doors[4] = "DELETED";
  directory.write("ZEL.DAT", database(doors));
  // The menu before any of the extra files is asked for; the second pass must give the same bytes.
  const std::string plain = write(Dialect::kAnsi);
  EXPECT_FALSE(directory.exists("TOP.ANS"));
  EXPECT_FALSE(directory.exists("DOORS.UTF8ANS"));

  settings({"TOP-DOORS=" + std::string(directory / "TOP.ANS"), "TOP-SIZE=3", "UTF8=utf8ans"});
  EXPECT_EQ(write(Dialect::kAnsi), plain);  // the menu is as it was
  // Uses (7d mod 31): door 9 has 1... door 22 has 30, door 13 has 29, door 4 has 28 (door
  // 5 is deleted).
  const std::string top = directory.read("TOP.ANS");
  const std::string reset = "\x1B[0;1;37;40m";
  EXPECT_NE(top.find(cp437("│   1│Door 22                  │        30│")), std::string::npos);
  EXPECT_NE(top.find(cp437("│   2│Door 13                  │        29│")), std::string::npos);
  EXPECT_NE(top.find(cp437("│   3│Door 4                   │        28│")), std::string::npos);
  // TOP-SIZE=3 ends the list, although 29 doors could be ranked.
  EXPECT_EQ(top.find(cp437("│   4│")), std::string::npos);
  // A SAUCE record is the last 128 bytes of a file: five letters of identifier, two of version,
  // then the title from offset 7.
  EXPECT_EQ(top.substr(top.size() - 128, 7), "SAUCE00");
  EXPECT_EQ(top.substr(top.size() - 128 + 7, 21), "Top Doors of All Time");

  // The twin: the same codes and line ends, the glyphs in UTF-8, no record.
  const std::string twin = directory.read("DOORS.UTF8ANS");
  // Takes off the 128 bytes of the record and the end-of-file byte before it, neither of which the
  // twin has.
  const std::string body = plain.substr(0, plain.size() - 129);
  std::size_t lines = 0;
  // Line ends are compared and not sizes, because a box glyph is one byte in CP437 and three in
  // UTF-8.
  for (std::size_t at = twin.find("\r\n"); at != std::string::npos; at = twin.find("\r\n", at + 2))
    ++lines;
  std::size_t bodyLines = 0;
  for (std::size_t at = body.find("\r\n"); at != std::string::npos; at = body.find("\r\n", at + 2))
    ++bodyLines;
  EXPECT_EQ(lines, bodyLines);
  EXPECT_EQ(twin.find('\x1A'), std::string::npos);
  // ESC[0m, ESC[2J and ESC[H are 4 + 4 + 3 = 11 bytes, all ASCII and so the same in both files.
  EXPECT_EQ(twin.substr(0, 11), body.substr(0, 11));
  // The literal is UTF-8 as it stands, without cp437(). The blank after "Door 1" keeps Door 10
  // from matching.
  EXPECT_NE(twin.find(reset + "\r\n│   1│Door 1 "), std::string::npos);
  // The UTF8 setting covers the top list as well, which gets a twin of its own.
  EXPECT_TRUE(directory.exists("TOP.UTF8ANS"));
}

}  // namespace
}  // namespace zel
