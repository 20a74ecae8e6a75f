// zel-setup stats and history as a sysop runs them, on a usage history written
// here line by line: every view's numbers are those of a plain recount of the
// lines, and the picture for people fits 80 columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "setup/setup_program_fixture.h"

namespace zel::testing {
namespace {

using Json = nlohmann::json;

const std::string kHeading = "date,time,door,node,caller,ZEL usage log format 1\r\n";

// One use as the recounts see it. Month, day and door count from 1. There is no node, because
// lineOf leaves that field of the line empty.
struct Use {
  int month, day, hour, minute, second, door;
  std::string caller;  // CP437, as the history holds it unescaped
};

// Day numbers of 2025 for the recount: days since 2025-01-01 and the weekday,
// from the month lengths of the year, not from the code under test.
int dayOfYear(int month, int day) {
  // Days before the first of each month in a year of 365 days, so 1 March gives 59 + 1 - 1 = 59
  // and 31 December gives 364.
  constexpr int kMonthStarts[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  return kMonthStarts[month - 1] + day - 1;
}
// Monday is 0, the order in which the weekdays view lists its rows. 31 December is day 364, and
// (364 + 2) % 7 = 2 is a Wednesday again.
int weekdayOf(int month, int day) { return (dayOfYear(month, day) + 2) % 7; }  // 2025-01-01: Wed
std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }
// The inverse of dayOfYear, for indexes 0 to 364. Whole months are taken off until the rest lies
// inside one: 59 - 31 = 28, 28 - 28 = 0, which leaves the first day of month index 2,
// "2025-03-01".
std::string dateOf(int dayIndex) {
  constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 0;
  while (dayIndex >= kLengths[month]) dayIndex -= kLengths[month++];
  return "2025-" + twoDigits(month + 1) + "-" + twoDigits(dayIndex + 1);
}

// The caller field as the format writes it.
std::string field(const std::string& caller) {
  std::string out;
  for (const char byte : caller) {
    // Plain char may be signed. Without the cast, byte 0x81 would be negative, pass the test for
    // controls below and index the hex digits out of range.
    const auto code = static_cast<unsigned char>(byte);
    // Controls, DEL, the quote that ends the field and the backslash that begins an escape. A
    // comma stays as it is because the field stands in quotes, and bytes from 0x80 up stay raw
    // CP437.
    if (code < 0x20 || code == 0x7F || byte == '"' || byte == '\\') {
      const char hex[] = "0123456789ABCDEF";
      // High half of the byte first: a tab becomes \x09 and a quote \x22.
      out += std::string("\\x") + hex[code >> 4] + hex[code & 15];
    } else {
      out += byte;
    }
  }
  return out;
}

// A use of door 1 by ANN on 1 March at ten becomes 2025-03-01,10:00:00,1,,"ANN" and CR LF. The two
// commas together are the empty node field.
std::string lineOf(const Use& use) {
  return dateOf(dayOfYear(use.month, use.day)) + "," + twoDigits(use.hour) + ":" +
         twoDigits(use.minute) + ":" + twoDigits(use.second) + "," + std::to_string(use.door) +
         ",," + "\"" + field(use.caller) + "\"\r\n";
}

// A door record used `times` times.
std::string usedDoor(const std::string& description, long times) {
  // The description is padded to 25 bytes, so it may not be longer than that. The count follows 22
  // spaces later as three base-100 digits, the highest first: 5012 uses are the bytes 0, 50, 12. A
  // negative count has no such form.
  return record(description + std::string(25 - description.size(), ' ') + std::string(22, ' ') +
                std::string{static_cast<char>(times / 10000), static_cast<char>(times / 100 % 100),
                            static_cast<char>(times % 100), 0, 0, 1, 1});
}

// Keeps the generated uses beside the files made from them. writeYear fills both, stats asks the
// program for its numbers, and a test compares those with its own loops over the same uses. Tests
// that write their history by hand leave the list empty.
class StatsTest : public SetupProgramTest {
 protected:
  // A year of uses in time order, door 4 being one that ZEL.DAT no longer has.
  void writeYear(int count) {
    // Names that strain the format: a comma, quotes, a CP437 letter and a tab. The first two are
    // plain, and door 1 draws from those two alone.
    const std::vector<std::string> callers = {"JOHN SMITH", "ANN",       "Smith, John", "Ace \"Q\"",
                                              "J\x81RGEN",  "NODE\tTAB", "BOB"};
    // A fixed seed, and plain remainders instead of a standard distribution, whose results differ
    // between libraries. The same history therefore arises on every platform.
    std::mt19937 random(1994);
    for (int i = 0; i < count; ++i) {
      Use use;
      // Spreads the uses evenly over the year, so the dates ascend with i. With 20000 uses the
      // last one gives 19999 * 365 / 20000 = 364, which is 31 December.
      const int dayIndex = static_cast<int>(static_cast<long>(i) * 365 / count);
      use.month = 1;
      use.day = dayIndex + 1;
      // Takes whole months off until the day fits. Day index 59 starts as day 60, becomes 29 after
      // January and 1 after February, so it ends as 1 March.
      for (const int length : {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}) {
        if (use.day <= length) break;
        use.day -= length;
        ++use.month;
      }
      use.hour = static_cast<int>(random() % 24);
      use.minute = static_cast<int>(random() % 60);
      use.second = static_cast<int>(random() % 60);
      // Doors 1 to 4, while the ZEL.DAT written below describes three. Uses of door 4 thus have no
      // record to go with.
      use.door = 1 + static_cast<int>(random() % 4);
      // Depends on the door drawn just before, so the order of these draws is part of what the
      // seed fixes.
      use.caller = callers[random() % (use.door == 1 ? 2 : callers.size())];
      uses.push_back(use);
    }
    std::string text = kHeading;
    for (std::size_t i = 0; i < uses.size(); ++i) {
      text += lineOf(uses[i]);
      // A line with a thirteenth month, placed after the middle use. It must be reported as
      // damaged without being counted and without ending the reading of the lines behind it.
      if (i == uses.size() / 2) text += "2025-13-01,00:00:00,1,,\"DAMAGED\"\r\n";
    }
    // Its date falls in the ten days that the days view is asked for, so counting it as a use
    // would show up there.
    directory.write("USAGE.LOG", text + "2025-12-31,23:59");  // a cut last line
    // ZEL.DAT's counts are derived from the same uses, so the differences of 100 and 5 below are
    // known exactly. The header's 4 counts the header itself and three doors.
    std::map<int, long> byDoor;
    for (const Use& use : uses) ++byDoor[use.door];
    // Door 1 has 100 uses from before the history; door 2 was reset since.
    directory.write("ZEL.DAT", headerRecord(4) + usedDoor("Chess Club", byDoor[1] + 100) +
                                   usedDoor("Trade Routes", byDoor[2] - 5) +
                                   usedDoor("Tower", byDoor[3]));
  }

  // Puts the command and directory before the view's own options and --json after them. Output
  // that is not JSON makes the parser throw, which fails the test.
  Json stats(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"stats", dir()});
    arguments.push_back("--json");
    const ProgramResult result = setup(arguments);
    // An EXPECT, since the ASSERT macros return without a value and cannot stand in a function
    // that returns one.
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    return Json::parse(result.standardOutput);
  }

  // Filled by writeYear in the order of the lines. The damaged and the cut line are not in it.
  std::vector<Use> uses;
};

// Each view is asked for JSON and set against a loop over the uses, so no expected count is typed
// in by hand.
TEST_F(StatsTest, EveryViewGivesTheNumbersOfAPlainRecount) {
  // Leaves a configuration with the history on. The ZEL.DAT it makes is replaced by writeYear.
  ASSERT_EQ(setup({"init", dir(), "--door", "x"}).exitStatus, 0);
  writeYear(20000);
  // Both ends belong to the period: March to June is day 59 to day 180.
  const auto inPeriod = [](const Use& use, int first, int last) {
    const int day = dayOfYear(use.month, use.day);
    return day >= first && day <= last;
  };

  // Doors from March to June, ZEL.DAT's counts beside them.
  const Json doors = stats({"--since", "2025-03-01", "--until", "06-30-2025"});
  // Two counts, because the rows follow the period while ZEL.DAT's totals belong to the whole
  // history.
  std::map<int, long> byDoor;
  std::map<int, long> wholeByDoor;
  long counted = 0;
  for (const Use& use : uses) {
    ++wholeByDoor[use.door];
    if (!inPeriod(use, dayOfYear(3, 1), dayOfYear(6, 30))) continue;
    ++byDoor[use.door];
    ++counted;
  }
  EXPECT_EQ(doors["uses"], counted);
  // The history's own figure ignores the period. The damaged and the cut line are reported beside
  // it, not within it.
  EXPECT_EQ(doors["history"]["uses"], 20000);
  EXPECT_EQ(doors["history"]["damagedLines"], 1);
  EXPECT_EQ(doors["history"]["cutLastLine"], true);
  EXPECT_EQ(doors["database"]["uses"], wholeByDoor[1] + 100 + wholeByDoor[2] - 5 + wholeByDoor[3]);
  // Door 1 has 100 more uses than the history explains. Door 2 has 5 fewer, which must count as
  // none rather than bring the sum down to 95.
  EXPECT_EQ(doors["database"]["beforeHistory"], 100);
  // Door 4 gets a row from the history alone. Its database value is null, not zero.
  ASSERT_EQ(doors["rows"].size(), 4u);
  for (const Json& row : doors["rows"]) {
    const int door = row["door"];
    SCOPED_TRACE(door);
    EXPECT_EQ(row["uses"], byDoor[door]);
    EXPECT_EQ(row["database"].is_null(), door == 4);
  }
  EXPECT_EQ(doors["rows"][0]["description"], "Chess Club");

  // The callers of doors 2 to 4, the most first, names in UTF-8.
  std::map<std::string, long> byCaller;
  // No door and no period is given to this view, so the whole history counts.
  for (const Use& use : uses) ++byCaller[use.caller];
  std::vector<std::pair<std::string, long>> ranked(byCaller.begin(), byCaller.end());
  // The map hands the names over in byte order and the stable sort keeps that order among equal
  // counts. Only the counts are compared below, so a tie cannot fail the test.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  const Json callers = stats({"--view", "callers", "--top", "3"});
  ASSERT_EQ(callers["rows"].size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(callers["rows"][i]["uses"], ranked[i].second);
  // More rows than there are names, so every caller is listed and can be looked up by name.
  const Json all = stats({"--view", "callers", "--top", "50"});
  std::map<std::string, long> shown;
  for (const Json& row : all["rows"]) shown[row["caller"]] = row["uses"];
  // Byte 0x81 is a u with two dots in CP437, which UTF-8 writes as C3 BC.
  EXPECT_EQ(shown["J\xC3\xBCRGEN"], byCaller["J\x81RGEN"]);
  EXPECT_EQ(shown["Ace \"Q\""], byCaller["Ace \"Q\""]);
  EXPECT_EQ(shown["NODE\xE2\x97\x8BTAB"], byCaller["NODE\tTAB"]);  // the tab's CP437 glyph

  // One caller, named in another case, and the doors they used.
  const Json caller = stats({"--view", "caller", "--caller", "smith, JOHN"});
  // The name matched despite its case and its comma, and gave one row that holds the doors as a
  // list.
  ASSERT_EQ(caller["rows"].size(), 1u);
  std::map<int, long> smith;
  for (const Use& use : uses)
    if (use.caller == "Smith, John") ++smith[use.door];
  EXPECT_EQ(caller["uses"], byCaller["Smith, John"]);
  for (const Json& door : caller["rows"][0]["doors"]) EXPECT_EQ(door["uses"], smith[door["door"]]);
  // The loop above checks the doors that were listed; the size shows that none was left out.
  EXPECT_EQ(caller["rows"][0]["doors"].size(), smith.size());

  // The last ten days of the year, day by day, zero days included.
  const Json days = stats({"--view", "days", "--days", "10", "--until", "2025-12-31"});
  // Ten days ending on 31 December begin on the 22nd, as the last check of this block expects.
  ASSERT_EQ(days["rows"].size(), 10u);
  std::map<std::string, long> byDay;
  for (const Use& use : uses) ++byDay[dateOf(dayOfYear(use.month, use.day))];
  // Looking up a date that the recount lacks yields 0, so a listed day without uses would also
  // compare correctly.
  for (const Json& row : days["rows"]) EXPECT_EQ(row["uses"], byDay[row["date"]]) << row;
  EXPECT_EQ(days["rows"][9]["weekday"], "Wednesday");
  EXPECT_EQ(days["since"], "2025-12-22");

  // Hours of door 2, and weekdays of the whole history.
  const Json hours = stats({"--view", "hours", "--door", "2"});
  // Hours are counted for door 2 alone, weekdays for all doors, in one pass.
  std::vector<long> byHour(24);
  std::vector<long> byWeekday(7);
  for (const Use& use : uses) {
    if (use.door == 2) ++byHour[static_cast<std::size_t>(use.hour)];
    ++byWeekday[static_cast<std::size_t>(weekdayOf(use.month, use.day))];
  }
  ASSERT_EQ(hours["rows"].size(), 24u);
  for (std::size_t hour = 0; hour < 24; ++hour)
    EXPECT_EQ(hours["rows"][hour]["uses"], byHour[hour]);
  const Json weekdays = stats({"--view", "weekdays"});
  for (std::size_t day = 0; day < 7; ++day)
    EXPECT_EQ(weekdays["rows"][day]["uses"], byWeekday[day]);
  EXPECT_EQ(weekdays["rows"][0]["weekday"], "Monday");

  // CSV carries the same numbers.
  const ProgramResult csv = setup({"stats", dir(), "--view", "weekdays", "--csv"});
  // The heading and lines ended by LF alone, in the order of the index that weekdayOf gives. The
  // whole output is compared, so an extra line would fail too.
  std::string expected = "weekday,uses\n";
  const char* names[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                         "Friday", "Saturday", "Sunday"};
  for (std::size_t day = 0; day < 7; ++day)
    expected += std::string(names[day]) + "," + std::to_string(byWeekday[day]) + "\n";
  EXPECT_EQ(csv.standardOutput, expected);
}

// Runs the views in a UTF-8 and in a plain locale. The caller view is asked for without naming a
// caller and must succeed as well.
TEST_F(StatsTest, ThePictureFitsEightyColumnsInEachEncoding) {
  ASSERT_EQ(setup({"init", dir(), "--door", "x"}).exitStatus, 0);
  writeYear(3000);
  for (const char* view : {"doors", "callers", "caller", "days", "hours", "weekdays", "time"}) {
    for (const char* locale : {"LC_ALL=C.UTF-8", "LC_ALL=C"}) {
      SCOPED_TRACE(std::string(view) + " " + locale);
      // The terminal claims 200 columns, and the picture must still keep to 80.
      const ProgramResult result =
          setup({"stats", dir(), "--view", view, "--top", "4"}, {locale, "COLUMNS=200"});
      ASSERT_EQ(result.exitStatus, 0) << result.standardError;
      std::size_t lineStart = 0;
      // Runs one step past the end so that a last line without a line feed is measured too.
      for (std::size_t at = 0; at <= result.standardOutput.size(); ++at) {
        if (at < result.standardOutput.size() && result.standardOutput[at] != '\n') continue;
        std::size_t columns = 0;  // characters: UTF-8 bytes that begin one
        // Bytes of the form 10xxxxxx continue a character, so a full block, E2 96 88, counts as
        // one column and not three.
        for (std::size_t i = lineStart; i < at; ++i)
          if ((static_cast<unsigned char>(result.standardOutput[i]) & 0xC0) != 0x80) ++columns;
        EXPECT_LE(columns, 80u) << result.standardOutput.substr(lineStart, at - lineStart);
        // In the C locale even names with CP437 letters must come out as ASCII.
        if (std::string(locale) == "LC_ALL=C") {
          for (std::size_t i = lineStart; i < at; ++i)
            EXPECT_LT(static_cast<unsigned char>(result.standardOutput[i]), 0x80);
        }
        lineStart = at + 1;
      }
    }
  }
}

// Compares complete outputs, so any change of wording, spacing or wrapping shows up here.
TEST_F(StatsTest, ASmallHistoryForAPerson) {
  ASSERT_EQ(setup({"init", dir(), "--door", "Chess Club", "--door", "Trade Routes"}).exitStatus, 0);
  directory.write("USAGE.LOG", kHeading + "2025-03-01,10:00:00,1,,\"ANN\"\r\n" +
                                   "2025-03-01,11:00:00,1,2,\"J\x81RGEN\"\r\n" +
                                   "2025-03-03,12:30:00,2,,\"ANN\"\r\n" +
                                   "2025-03-04,23:59:59,1,,\"ANN\"\r\n");
  // Shared by both views below. ZEL.DAT counts 0 because the history was written by hand and no
  // run took place. The highest day is 1 March with 2 uses.
  const std::string summary = shownPath(dir() + "/USAGE.LOG") +
                              ": 4 uses in all of the history.\n"
                              "The first was at 2025-03-01 10:00:00, the last at 2025-03-04 "
                              "23:59:59.\n"
                              "ZEL.DAT counts 0 uses in all, 0 of them from before the history "
                              "began (ZEL.DAT\nkeeps no date for those).\n\n"
                              "Uses per day from 2025-03-01 to 2025-03-04, a mark a day (the "
                              "highest 2):\n";
  // One column per block but three bytes, so widths in the expected text are counted in blocks,
  // not in bytes.
  const auto blocks = [](int count) {
    std::string bar;
    for (int i = 0; i < count; ++i) bar += "\xE2\x96\x88";  // U+2588, a full block
    return bar;
  };
  const ProgramResult utf8 = setup({"stats", dir()});
  // The day marks are a full block for 2 uses, a space for the idle 2 March and half blocks for
  // the days with 1. Three uses fill the bar's 27 columns and one use 9, so 18 spaces keep the
  // ZEL.DAT column in line.
  EXPECT_EQ(utf8.standardOutput,
            summary + "\xE2\x96\x88 \xE2\x96\x84\xE2\x96\x84\n\n" +
                " Door  Description                   Uses                              ZEL.DAT\n"
                "    1  Chess Club                       3  " +
                blocks(27) + "       0\n" + "    2  Trade Routes                     1  " +
                blocks(9) + std::string(18, ' ') + "       0\n");
  // Without UTF-8 the full mark becomes # and the half mark =, and the letter that ASCII lacks
  // becomes a question mark.
  const ProgramResult ascii = setup({"stats", dir(), "--view", "callers"}, {"LC_ALL=C"});
  EXPECT_EQ(ascii.standardOutput,
            summary +
                "# ==\n\n"
                " Rank  Caller                     Uses\n"
                "    1  ANN                           3  ##################################\n"
                "    2  J?RGEN                        1  ###########\n");
}

// One door's ZEL.DAT count is that door's alone, --top N gives N rows, and equal
// counts keep one order: doors by number, callers by name.
TEST_F(StatsTest, ADoorsOwnCountsTheTopRowsAndTiesInOneOrder) {
  ASSERT_EQ(setup({"init", dir(), "--door", "x"}).exitStatus, 0);
  // Doors 1, 2 and 3 have two uses each, as have ANN, BOB and CAROL. Door 3 and CAROL come first
  // in the file, so an order of first appearance would not give the expected rows.
  directory.write("USAGE.LOG",
                  kHeading + "2025-03-01,10:00:00,3,,\"CAROL\"\r\n" +
                      "2025-03-01,11:00:00,2,,\"BOB\"\r\n" + "2025-03-02,12:00:00,1,,\"ANN\"\r\n" +
                      "2025-03-02,13:00:00,3,,\"BOB\"\r\n" +
                      "2025-03-03,14:00:00,2,,\"CAROL\"\r\n" +
                      "2025-03-03,15:00:00,1,,\"ANN\"\r\n" + "2025-03-04,16:00:00,4,,\"DAVE\"\r\n");
  directory.write("ZEL.DAT", headerRecord(5) + usedDoor("Chess Club", 7) +
                                 usedDoor("Trade Routes", 30) + usedDoor("Tower", 2) +
                                 usedDoor("Legend", 1));

  const Json door = stats({"--door", "2"});
  // Door 2 has 30 uses in ZEL.DAT and 2 in the history, which leaves 28 from before. The four
  // doors together would give 40.
  EXPECT_EQ(door["uses"], 2);
  EXPECT_EQ(door["database"], (Json{{"uses", 30}, {"beforeHistory", 28}}));

  // The expected CSV is the complete output, so the number of rows is checked as well as their
  // order.
  const struct {
    std::vector<std::string> arguments;
    std::string csv;
  } cases[] = {
      {{"--top", "2"}, "door,description,uses,database\n1,Chess Club,2,7\n2,Trade Routes,2,30\n"},
      {{"--top", "1", "--door", "3"}, "door,description,uses,database\n3,Tower,2,2\n"},
      {{"--view", "callers"}, "caller,uses\nANN,2\nBOB,2\nCAROL,2\nDAVE,1\n"},
      {{"--view", "callers", "--top", "2"}, "caller,uses\nANN,2\nBOB,2\n"},
      {{"--view", "callers", "--door", "3"}, "caller,uses\nBOB,1\nCAROL,1\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments{"stats", dir(), "--csv"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    // Entries 3 and 4 are the first two words of the case, so a case needs at least two.
    SCOPED_TRACE(arguments[3] + " " + arguments[4]);
    const ProgramResult result = setup(arguments);
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(result.standardOutput, c.csv);
  }
}

// Each end of a visit is paired with the use that began it: on its node, of its
// door and caller, across other nodes' lines and a visit whose launcher died.
TEST_F(StatsTest, TheTimeViewPairsEachEndWithItsUseAndLeavesShortVisitsOut) {
  ASSERT_EQ(setup({"init", dir(), "--door", "Chess Club", "--door", "Trade Routes"}).exitStatus, 0);
  // Visits shorter than 10 seconds are still uses but add no time. The visit of 3 seconds below is
  // there for this.
  ASSERT_EQ(setup({"config", dir(), "min-seconds", "10"}).exitStatus, 0);
  // Timed visits are ANN's 600 seconds on node 1, BOB's 240 on node 2 in the midst of it, and
  // ANN's 1800 on node 3. The 11:00 use is closed by an unseen end at 12:00, and CAROL's end has
  // no use before it.
  directory.write("USAGE.LOG", kHeading + "2025-03-01,10:00:00,1,1,\"ANN\"\r\n" +
                                   "2025-03-01,10:00:05,2,2,\"BOB\"\r\n" +
                                   "2025-03-01,10:04:05,2,2,\"BOB\",end,240,exit 0\r\n" +
                                   "2025-03-01,10:10:00,1,1,\"ANN\",end,600,hangup\r\n" +
                                   // A launcher that died, found by the node's next visit.
                                   "2025-03-01,11:00:00,1,1,\"ANN\"\r\n" +
                                   "2025-03-01,12:00:00,1,1,\"ANN\"\r\n" +
                                   "2025-03-01,12:00:00,1,1,\"ANN\",end,0,unseen\r\n" +
                                   "2025-03-01,12:00:03,1,1,\"ANN\",end,3,exit 0\r\n" +
                                   "2025-03-02,09:00:00,2,3,\"ANN\"\r\n" +
                                   "2025-03-02,09:30:00,2,3,\"ANN\",end,1800,killed 9\r\n" +
                                   "2025-03-02,09:31:00,1,3,\"CAROL\",end,60,exit 0\r\n");
  // Rows of doors come first, then rows of callers with the door and description left empty.
  const std::string heading =
      "door,description,caller,uses,visits,seconds,minutes,average,longest,short,unseen\n";
  // Door 2 has 240 + 1800 = 2040 seconds, 34.0 minutes, and an average of 1020. With --top 1 it is
  // the door kept although door 1 has more uses, so the top goes by time. CAROL gets no row from
  // an end alone.
  const struct {
    std::vector<std::string> arguments;
    std::string csv;
  } cases[] = {
      {{},
       heading + "1,Chess Club,,3,1,600,10.0,600,600,1,1\n" +
           "2,Trade Routes,,2,2,2040,34.0,1020,1800,0,0\n" + ",,ANN,4,2,2400,40.0,1200,1800,1,1\n" +
           ",,BOB,1,1,240,4.0,240,240,0,0\n"},
      // A visit is in the period of its use.
      {{"--since", "2025-03-02"},
       heading + "1,Chess Club,,0,0,0,0.0,0,0,0,0\n" +
           "2,Trade Routes,,1,1,1800,30.0,1800,1800,0,0\n" + ",,ANN,1,1,1800,30.0,1800,1800,0,0\n"},
      {{"--top", "1"},
       heading + "2,Trade Routes,,2,2,2040,34.0,1020,1800,0,0\n" +
           ",,ANN,4,2,2400,40.0,1200,1800,1,1\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments{"stats", dir(), "--view", "time", "--csv"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    // The first case has no options, so its first word may not be looked at.
    SCOPED_TRACE(c.arguments.empty() ? "all" : c.arguments[0]);
    const ProgramResult result = setup(arguments);
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(result.standardOutput, c.csv);
  }
  const Json time = stats({"--view", "time"});
  EXPECT_EQ(time["minSeconds"], 10);
  // 600 + 240 + 1800 = 2640 seconds over 3 visits gives an average of 880. The short, the unseen
  // and the unpaired end are reported apart from these.
  EXPECT_EQ(time["time"], (Json{{"visits", 3},
                                {"seconds", 2640},
                                {"minutes", 44.0},
                                {"averageSeconds", 880},
                                {"longestSeconds", 1800},
                                {"shortVisits", 1},
                                {"unseenVisits", 1},
                                {"unpairedEnds", 1}}));
  EXPECT_EQ(time["uses"], 5);  // a short visit is still a use
  // A name counted as another caller's brings its time along; a hidden one's time
  // stays with its door.
  directory.write("ZEL.CFG", directory.read("ZEL.CFG") + "SAME=BOB|ANN\r\n");
  // BOB's use and his 240 seconds are now ANN's: 5 uses, 3 visits and 2400 + 240 = 2640 seconds.
  // The door rows stay as they were.
  EXPECT_EQ(setup({"stats", dir(), "--view", "time", "--csv"}).standardOutput,
            heading + "1,Chess Club,,3,1,600,10.0,600,600,1,1\n" +
                "2,Trade Routes,,2,2,2040,34.0,1020,1800,0,0\n" +
                ",,ANN,5,3,2640,44.0,880,1800,1,1\n");
  const std::string merged = directory.read("ZEL.CFG");
  // Cuts off the 14 bytes of the SAME line with its CR LF, so that HIDE is tried without it.
  directory.write("ZEL.CFG", merged.substr(0, merged.size() - 14) + "HIDE=BOB\r\n");
  EXPECT_EQ(setup({"stats", dir(), "--view", "time", "--csv"}).standardOutput,
            heading + "1,Chess Club,,3,1,600,10.0,600,600,1,1\n" +
                "2,Trade Routes,,2,2,2040,34.0,1020,1800,0,0\n" +
                ",,ANN,4,2,2400,40.0,1200,1800,1,1\n");
  const ProgramResult person = setup({"stats", dir(), "--view", "time"});
  EXPECT_NE(person.standardOutput.find(
                "Time played: 44.0 minutes in 3 visits that zel-door timed; 1 visit shorter than\n"
                "10 seconds (MIN-SECONDS) left out;"),
            std::string::npos)
      << person.standardOutput;
  // The average and longest visit are shown as minutes and seconds: 1020 seconds are 17:00 and
  // 1800 are 30:00.
  EXPECT_NE(person.standardOutput.find(
                "    2  Trade Routes                  2      2     34.0    17:00    30:00     0\n"),
            std::string::npos)
      << person.standardOutput;
}

TEST_F(StatsTest, RefusesWhatItCannotCount) {
  ASSERT_EQ(setup({"init", dir()}).exitStatus, 0);
  // Status 2 marks options that are wrong in themselves. The message is looked for as a part of
  // the error text.
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  } cases[] = {
      {{"--days", "7", "--since", "2025-01-01"}, 2, "give either --days or --since"},
      {{"--since", "2025-02-30"}, 2, "takes a date as YYYY-MM-DD"},
      {{"--since", "2025-03-02", "--until", "2025-03-01"}, 2, "--until is before --since"},
      {{"--view", "nodes"}, 2, "the views are doors, callers"},
      {{"--top", "0"}, 2, "--top needs 1 or more"},
      {{"--json", "--csv"}, 2, "choose one of --json and --csv"},
      {{"--door", "2", "--door", "3"}, 2, "--door is given twice"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments{"stats", dir()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProgramResult result = setup(arguments);
    EXPECT_EQ(result.exitStatus, c.status) << c.message;
    EXPECT_NE(result.standardError.find(c.message), std::string::npos) << result.standardError;
  }
  // On, but no run yet: nothing counted, and nothing created.
  const ProgramResult empty = setup({"stats", dir(), "--json"});
  EXPECT_EQ(empty.exitStatus, 0) << empty.standardError;
  // A history that has not begun is a result of zero with status 0, and asking for it must not
  // start the file.
  EXPECT_EQ(Json::parse(empty.standardOutput)["uses"], 0);
  EXPECT_FALSE(directory.exists("USAGE.LOG"));
  // Off and never on: nothing to count.
  ASSERT_EQ(setup({"config", dir(), "history", "off"}).exitStatus, 0);
  const ProgramResult off = setup({"stats", dir()});
  // Status 1, not 2: the command was given correctly, but the directory has nothing to count. The
  // message names the command that changes this.
  EXPECT_EQ(off.exitStatus, 1);
  EXPECT_NE(off.standardError.find("keeps no usage history: zel-setup config"), std::string::npos);
}

}  // namespace
}  // namespace zel::testing
