/*
 * Checks bulletins drawn as boxed tables, byte for byte, together with the helpers they rest on:
 * ranking, bars and shares, per-door file names and the wording of times. A page test sets up a
 * Configuration, constructs BulletinPages for one Dialect, hands it ranked entries, uses or
 * visits, and compares the lines that come back. Expected text is written in UTF-8 and passed
 * through cp437 where it holds box or block characters, because a page has one byte for each of
 * them. Days and times are fixed values, so no result depends on the real clock.
 */
#include "menu/bulletin_pages.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bbsinput/named_settings.h"
#include "history/calendar.h"
#include "menu/bulletin_file.h"
#include "menu/bulletins.h"
#include "menu/cp437_test_text.h"
#include "menu/top_doors.h"
#include "menu/when_text.h"

namespace zel {
namespace {

using testing::cp437;

std::string joined(const std::vector<Text>& lines) {
  std::string text;
  for (const Text& line : lines) text += line + "\r\n";
  return text;
}

// The moment of a second of a day (calendar.h's number).
UseMoment at(long day, long second) {
  // Seconds added to a local day stay a local time with no zone: 9 * 3600 + 5 * 60 gives 09:05 of
  // that day.
  return std::chrono::local_days{std::chrono::days{day}} + std::chrono::seconds{second};
}

// The rank is left at 0 because rankedList assigns it. The label is filled with blanks to 25
// bytes, the width of the description column.
RankedEntry door(long number, const char* description, std::int64_t count) {
  Text label = description;
  label.resize(25, ' ');
  return {0, number, label, count};
}

// The total is 9 although the four counts add up to 8, which shows what the shares divide by: 4 of
// 9 is 44.4%, 2 of 9 is 22.2%. Door 3 moves to the top, doors 1 and 2 tie at rank 2, and door 4
// with no uses gets no row. The leader's bar fills all 28 columns, half its count fills 14.
TEST(BulletinPages, ATopListIsTheMenusTitleLinesACaptionAndARankedTable) {
  const Configuration configuration;  // every code empty
  const BulletinPages pages(configuration, Dialect::kDefault);
  const RankedList doors = rankedList({door(1, "Chess Club", 2), door(2, "Legend", 2),
                                       door(3, "Trade Wars", 4), door(4, "Never Used", 0)},
                                      9, 10);
  const ClockReading now = kUnreadClock;
  // The title argument goes into an ANSI file's SAUCE record. In this dialect it must leave no
  // trace: the bytes are just the lines, each ended by CR LF.
  EXPECT_EQ(
      bulletinBytes(Dialect::kDefault, pages.topDoors(topDoorsCaption(std::nullopt), doors),
                    "unused", now),
      cp437(
          "@CLS@@NOPAUSE@@0C@ZEL v1.0 - @0B@WYN SOFTWARE    @0F@@0F@\r\n"
          "@NOPAUSE@@03@Compiled 01-02-93 5:46am : WYN Software \r\n"
          "Top Doors of All Time@0F@\r\n"
          "┌────┬─────────────────────────┬──────────┬────────────────────────────┬──────┐@0F@\r\n"
          "│Rank│Description of Door      │Times Used│                            │ Share│@0F@\r\n"
          "├────┼─────────────────────────┼──────────┼────────────────────────────┼──────┤@0F@\r\n"
          "│   1│Trade Wars               │         4│████████████████████████████│ 44.4%│@0F@\r\n"
          "│   2│Chess Club               │         2│██████████████              │ 22.2%│@0F@\r\n"
          "│   2│Legend                   │         2│██████████████              │ 22.2%│@0F@\r\n"
          "└────┴─────────────────────────┴──────────┴────────────────────────────┴──────┘@0F@"
          "\r\n"));
}

// Sixteen entries fill a page exactly and may bring neither a pause nor a second header; the
// seventeenth opens a new page. Both sides of the limit are tried because a pager that breaks as
// soon as a page is full would end the shorter list with an empty table.
TEST(BulletinPages, SixteenRowsAPageAndTheHeaderAgainOnlyWhereRowsFollow) {
  const Configuration configuration;
  const BulletinPages pages(configuration, Dialect::kPcb);
  for (const long entries : {16L, 17L}) {
    SCOPED_TRACE(entries);
    std::vector<RankedEntry> candidates;
    // Counts fall from 99 to 83 at the lowest, so no two doors tie and none drops out for lack of
    // uses.
    for (long number = 1; number <= entries; ++number)
      candidates.push_back(door(number, "Door", 100 - number));
    const std::vector<Text> lines = pages.topDoors("Caption", rankedList(candidates, 1000, 100));
    const std::string text = joined(lines);
    const std::string bottom = cp437(
        "└────┴─────────────────────────┴──────────┴────────────────────────────┴──────┘@X0F");
    std::size_t bottoms = 0, pauses = 0, captions = 0;
    for (const Text& line : lines) {
      bottoms += line == bottom;
      pauses += line == "@MORE@";
      captions += line == "Caption@X0F";
    }
    // Six lines stand above the rows: two title lines, the caption, the top border, the headings
    // and the separator. Sixteen entries give 6 + 16 + 1 = 23 lines. Seventeen give those 23, one
    // pause, then 6 + 1 + 1 for the second page, 32 in all.
    EXPECT_EQ(lines.size(), entries == 16 ? 6u + 16 + 1 : 6u + 16 + 1 + 1 + 6 + 1 + 1);
    EXPECT_EQ(bottoms, entries == 16 ? 1u : 2u);
    EXPECT_EQ(pauses, entries == 16 ? 0u : 1u);
    EXPECT_EQ(captions, entries == 16 ? 1u : 2u);
    EXPECT_EQ(lines.back(), bottom);
  }
}

// Each code is a different marker, so one that lands in the wrong column shows at once. The table
// reuses settings for columns of another purpose: the bar's rows take timeCode, the share's rows
// dateCode, and the headings of both take lastUsedHeadingCode, which is why <H5> appears twice.
TEST(BulletinPages, CodesGoInTheirPlacesAndCallersAreMadeHarmless) {
  Configuration c;
  // Colour codes are turned into the page's dialect: @X0E, colour 14 on background 0, comes out as
  // |14|16. The bracketed markers are no colour codes and pass through unchanged.
  c.titleCode = "@X0E";
  c.frameCode = "@X09";
  c.numberHeadingCode = "<H1>";
  c.lastUserHeadingCode = "<H3>";
  c.timesUsedHeadingCode = "<H4>";
  c.lastUsedHeadingCode = "<H5>";
  c.numberCode = "<D1>";
  c.lastUserCode = "<D3>";
  c.timesUsedCode = "<D4>";
  c.timeCode = "<D5>";
  c.dateCode = "<D6>";
  c.namedSettings = {*parseNamedSetting("TITLE=@X0AMy Board", 17),
                     *parseNamedSetting("CREDIT=Open 24 hours", 18)};
  const BulletinPages pages(c, Dialect::kPipe);
  // The name holds bytes that would act as codes on a caller's screen. Here | becomes !, @ becomes
  // å and the escape byte a blank, while % stays. One byte replaces one byte, so the column keeps
  // its 25. The total of 4 makes 3 uses 75.0%.
  const RankedList callers = rankedList({{0, 0, "|12Red@X0C%\x1B", 3}}, 4, 10);
  const std::vector<Text> lines = pages.topPlayers(topPlayersCaption(30), callers);
  ASSERT_EQ(lines.size(), 8u);
  // TITLE replaces the words of the first line but not the |PO in front of them. The title code
  // and the reset follow the title; the credit line ends with neither.
  EXPECT_EQ(lines[0], "|PO|10|16My Board|14|16|15|16");
  EXPECT_EQ(lines[1], "|POOpen 24 hours");
  EXPECT_EQ(lines[2], "|14|16Top Players of the Last 30 Days|15|16");
  EXPECT_EQ(lines[4],
            cp437("|09|16│<H1>Rank|09|16│<H3>Caller                   |09|16│<H4>Times Used"
                  "|09|16│<H5>                            |09|16│<H5> Share|09|16│|15|16"));
  EXPECT_EQ(lines[6],
            cp437("|09|16│<D1>   1|09|16│<D3>!12RedåX0C%              |09|16│<D4>         3"
                  "|09|16│<D5>████████████████████████████|09|16│<D6> 75.0%|09|16│|15|16"));
}

// By their date and time, as a file shown long after it is written must; as a
// caller reads them only where the sysop asks.
TEST(BulletinPages, RecentUsesShowTheirDoorCallerAndWhen) {
  const struct {
    const char* settings;  // named settings, one a line
    const char* first;     // the When column of the two uses
    const char* second;
  } cases[] = {
      {"", "03-12 08:53     ", "03-11 21:04     "},
      {"YEAR=ON", "03-12-2026 08:53", "03-11-2026 21:04"},
      {"RECENT-TIMES=RELATIVE", "12 min ago      ", "yesterday 21:04 "},
      {"RECENT-TIMES=ABSOLUTE", "03-12 08:53     ", "03-11 21:04     "},
  };
  for (const auto& c : cases) {
    Configuration configuration;
    // A case without settings skips the parse and leaves the defaults in force, which must give
    // the same text as RECENT-TIMES=ABSOLUTE.
    if (*c.settings != 0) configuration.namedSettings = {*parseNamedSetting(c.settings, 17)};
    const BulletinPages pages(configuration, Dialect::kAnsi);
    const long today = dayNumber(std::chrono::year{2026} / 3 / 12);
    const UseMoment now = at(today, 9 * 3600 + 5 * 60);
    Text chess = "Chess Club";
    chess.resize(25, ' ');
    const std::vector<Text> lines =
        pages.recentUses(recentCaption(now, false),
                         {{7, chess, "JOHN SMITH", at(today, 8 * 3600 + 53 * 60)},
                          {12, "", "|Mary%", at(today - 1, 21 * 3600 + 4 * 60)}},
                         now);
    // Six lines above the rows, the two uses and the bottom border.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[2], "Recently Played, as of 03-12 09:05\x1B[0;1;37;40m");
    // The When column is 22 wide: 16 characters from the case and six blanks. At 09:05, a use at
    // 08:53 is 12 minutes old.
    EXPECT_EQ(lines[6], cp437("│   7│Chess Club               │JOHN SMITH             │") +
                            c.first + cp437("      │\x1B[0;1;37;40m"))
        << c.settings;
    // A use without a description keeps its row, with the field blank. In the ANSI dialect |
    // becomes ! and % becomes ÷.
    EXPECT_EQ(lines[7], cp437("│  12│                         │!Mary÷                 │") +
                            c.second + cp437("      │\x1B[0;1;37;40m"))
        << c.settings;
  }
}

// With the default configuration these times are relative, while those of the recent uses are
// dates. A visit without a node still gets its row, with the Node field blank.
TEST(BulletinPages, PlayingNowInEveryDialectWithVisitsAndWithNobody) {
  const Configuration configuration;
  const long today = dayNumber(std::chrono::year{2026} / 3 / 12);
  const UseMoment now = at(today, 9 * 3600 + 5 * 60);
  Text chess = "Chess Club";
  chess.resize(25, ' ');
  const std::vector<PlayingVisit> visits = {
      {{7, chess, "JOHN SMITH", at(today, 8 * 3600 + 53 * 60)}, "2"},
      {{12, "", "|Mary%", at(today - 1, 21 * 3600 + 4 * 60)}, ""},  // a drop file of no node
  };
  const struct {
    Dialect dialect;
    const char* reset;
    const char* caller;  // "|Mary%" made harmless in the dialect
  } cases[] = {
      {Dialect::kPcb, "@X0F", "|Mary%"},
      {Dialect::kDefault, "@0F@", "|Mary%"},
      {Dialect::kPipe, "|15|16", "!Mary%"},
      {Dialect::kAnsi, "\x1B[0;1;37;40m", "!Mary÷"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reset);
    const BulletinPages pages(configuration, c.dialect);
    const Text caption = playingNowCaption(now, false);
    const std::vector<Text> lines = pages.playingNow(caption, visits, now);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[2], "Playing Now, as of 03-12 09:05" + std::string(c.reset));
    EXPECT_EQ(lines[4], cp437("│Node│ ## │Description of Door      │Caller                 │Since"
                              "            │") +
                            c.reset);
    EXPECT_EQ(lines[6], cp437("│   2│   7│Chess Club               │JOHN SMITH             │12 min "
                              "ago       │") +
                            c.reset);
    // Converted before it is measured: ÷ takes two bytes in UTF-8 but one in CP437, so !Mary÷
    // counts 6 here and gets 17 blanks to fill the column's 23.
    const Text harmless = cp437(c.caller);
    EXPECT_EQ(lines[7], cp437("│    │  12│                         │") + harmless +
                            Text(23 - harmless.size(), ' ') + cp437("│yesterday 21:04  │") +
                            c.reset);
    EXPECT_EQ(lines[8].size(), lines[3].size());

    const std::vector<Text> nobody = pages.playingNow(caption, {}, now);
    // Without visits no table is drawn: the two title lines, the caption and one sentence are the
    // whole page.
    ASSERT_EQ(nobody.size(), 4u);
    EXPECT_EQ(nobody[3], "Nobody is playing a door now." + std::string(c.reset));
    // An ANSI file's SAUCE record is titled with the caption.
    const Text bytes = bulletinBytes(c.dialect, nobody, caption, kUnreadClock);
    // One equality covers both directions: the record must be present for ANSI and absent for the
    // other three dialects.
    EXPECT_EQ(bytes.find("SAUCE00Playing Now, as of 03-12 09:05") != Text::npos,
              c.dialect == Dialect::kAnsi);
  }
}

// Width 4 gives eight half steps. 5 of 8 is five halves, two full blocks and a half one. 1 of 1000
// still shows a half block, so a used door never looks unused, while 0 stays blank. A value above
// the first row's, 9 of 8, stops at the full width.
TEST(BulletinBars, HalvesOfABlockOutOfTheFirstRowsCount) {
  const struct {
    std::int64_t value, most;
    const char* bar;  // of width 4
  } cases[] = {
      {8, 8, "████"},    {4, 8, "██  "}, {5, 8, "██▌ "},
      {1, 1000, "▌   "}, {0, 8, "    "}, {9, 8, "████"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(cp437Bar(c.value, c.most, 4), cp437(c.bar));
  }
  // Shares are whole tenths of a percent, rounded to the nearest: 2 of 3 is 667. A total of 0
  // gives 0 instead of a division by zero.
  EXPECT_EQ(shareInTenths(1, 8), 125);
  EXPECT_EQ(shareInTenths(1, 3), 333);
  EXPECT_EQ(shareInTenths(2, 3), 667);
  EXPECT_EQ(shareInTenths(1, 0), 0);
  EXPECT_EQ(shareInTenths(999999, 999999), 1000);
  EXPECT_EQ(shareText(1000), "100.0%");
  EXPECT_EQ(shareText(5), "0.5%");
}

// Doors 2 and 3 share rank 1, so the next rank is 3, not 2. Door 1 has no uses and drops out, door
// 6 falls to the limit of 4, yet the total stays the 21 passed in.
TEST(RankedList, EqualCountsShareARankInDoorOrderAndTheListIsCut) {
  const RankedList list = rankedList({door(5, "E", 3), door(2, "B", 7), door(4, "D", 3),
                                      door(1, "A", 0), door(3, "C", 7), door(6, "F", 1)},
                                     21, 4);
  ASSERT_EQ(list.entries.size(), 4u);
  const long expected[][2] = {{1, 2}, {1, 3}, {3, 4}, {3, 5}};  // rank, door
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(list.entries[i].rank, expected[i][0]);
    EXPECT_EQ(list.entries[i].door, expected[i][1]);
  }
  EXPECT_EQ(list.total, 21);
}

// Callers carry no door number: equal counts go by name, in byte order.
TEST(RankedList, CallersOfEqualCountsGoByName) {
  // Upper case sorts before lower: ANNA precedes Abe because N (0x4E) is below b (0x62). ANN leads
  // by its count alone.
  const RankedList list = rankedList(
      {{0, 0, "CAROL", 2}, {0, 0, "ANN", 5}, {0, 0, "BOB", 2}, {0, 0, "Abe", 2}, {0, 0, "ANNA", 2}},
      13, 10);
  const struct {
    long rank;
    const char* caller;
  } expected[] = {{1, "ANN"}, {2, "ANNA"}, {2, "Abe"}, {2, "BOB"}, {2, "CAROL"}};
  ASSERT_EQ(list.entries.size(), std::size(expected));
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    EXPECT_EQ(list.entries[i].rank, expected[i].rank);
    EXPECT_EQ(list.entries[i].label, expected[i].caller);
  }
}

// A run of "#" in the file name becomes the door's number, zero-padded to the
// run's length.
TEST(DoorBulletinPath, TheNumberFillsTheRunOfHashes) {
  // Hashes in a directory stay as they are. Each run in the file name is filled by its own length,
  // so P##D# gives P05D5 for door 5, and a number longer than its run is written in full.
  const struct {
    const char* pattern;
    long door;
    const char* path;
  } cases[] = {
      {"TOPP####.ANS", 7, "TOPP0007.ANS"},
      {"TOPP####.ANS", 12, "TOPP0012.ANS"},
      {"TOPP####.ANS", 1234, "TOPP1234.ANS"},
      {"TOPP####.ANS", 12345, "TOPP12345.ANS"},
      {"TOP#.ANS", 3, "TOP3.ANS"},
      {"C:\\BBS\\##\\P##D#.ANS", 5, "C:\\BBS\\##\\P05D5.ANS"},
      {"/srv/bbs#/TOPP###", 42, "/srv/bbs#/TOPP042"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.door));
    EXPECT_EQ(doorBulletinPath(c.pattern, c.door), c.path);
  }
}

// TopDoors sees one door at a time and keeps at most `size`. Its result must equal that of
// rankedList over all 500 doors, ties included, and its total must count the doors it did not
// keep.
TEST(TopDoors, ThePassKeepsWhatARankingOfEveryDoorGives) {
  std::mt19937 random(11);
  for (const std::size_t size : {1u, 3u, 10u}) {
    for (const bool rising : {false, true}) {
      SCOPED_TRACE(std::to_string(size) + (rising ? " rising" : " random"));
      TopDoors top(size);
      std::vector<RankedEntry> every;
      std::int64_t total = 0;
      for (long number = 1; number <= 500; ++number) {
        // Rising counts let later doors keep pushing out earlier ones, with ties in threes from
        // number / 3. The random counts, below 40 for 500 doors, tie often; the fixed seed repeats
        // them on each run.
        const int uses = rising ? static_cast<int>(number / 3) : static_cast<int>(random() % 40);
        std::string text = "Door " + std::to_string(number);
        text.resize(47, ' ');
        // The record has the description first and the count from byte 47 in base 100, high byte
        // first: 166 uses become 0, 1, 66.
        text += std::string{'\0', static_cast<char>(uses / 100), static_cast<char>(uses % 100)};
        text.resize(54, '\0');
        top.offer(number, text);
        every.push_back({0, number, text.substr(0, 25), uses});
        total += uses;
      }
      const RankedList expected = rankedList(every, total, size);
      const RankedList kept = top.ranked();
      ASSERT_EQ(kept.entries.size(), expected.entries.size());
      EXPECT_EQ(kept.total, total);
      for (std::size_t i = 0; i < kept.entries.size(); ++i) {
        EXPECT_EQ(kept.entries[i].door, expected.entries[i].door);
        EXPECT_EQ(kept.entries[i].rank, expected.entries[i].rank);
        EXPECT_EQ(kept.entries[i].label, expected.entries[i].label);
      }
    }
  }
}

// The cases sit on the edges at 10:00: 59 seconds is still "just now", 60 is a minute, and a full
// hour switches to the clock time. Six days back is named by its weekday; seven would repeat
// today's, so the date takes over. A later day also gets its date.
TEST(WhenText, AsACallerReadsIt) {
  const long today = dayNumber(std::chrono::year{2026} / 3 / 12);  // a Thursday
  const UseMoment now = at(today, 10 * 3600);
  const struct {
    UseMoment use;
    bool year;
    const char* text;
  } cases[] = {
      {at(today, 10 * 3600 - 59), false, "just now"},
      {at(today, 10 * 3600 + 30), false, "just now"},  // a node whose clock is ahead
      {at(today, 10 * 3600 - 60), false, "1 min ago"},
      {at(today, 9 * 3600 + 1), false, "59 min ago"},
      {at(today, 9 * 3600), false, "today 09:00"},
      {at(today - 1, 21 * 3600 + 4 * 60), false, "yesterday 21:04"},
      {at(today - 6, 0), false, "Friday 00:00"},
      {at(today - 7, 0), false, "03-05 00:00"},
      {at(today - 400, 0), true, "02-05-2025 00:00"},
      {at(today + 1, 0), false, "03-13 00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(whenText(c.use, now, c.year), c.text);
  }
}

}  // namespace
}  // namespace zel
