// The bulletins through build/zel and build/zel-setup: every kind in every
// dialect, read back through zel-setup preview to the numbers it was made from
// and drawn by ansilove; the all-time list and the page after each run; nothing
// new for a ZEL.CFG of fifteen or sixteen lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "support/board_files.h"
#include "support/png_size.h"

namespace zel {
namespace {

using testing::boardDatabase;
using testing::configureBoard;
using testing::kBoardUses;
using testing::kCrLf;
using testing::pngSize;
using testing::ProgramResult;
using testing::usageHistory;
using testing::ZelDirectory;

constexpr char kBar = '\xB3';  // │
constexpr char kFullBlock = '\xDB';
constexpr char kHalfBlock = '\xDD';

ProgramResult setup(const std::vector<std::string>& arguments) {
  // The plain preview as CP437 bytes.
  return testing::runProgram(testing::builtProgram("zel-setup"), arguments, "", {"LC_ALL=C"});
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The rows of a bulletin's table as a caller reads them: the cells of each line
// that begins with a bar and a number, in order.
std::vector<std::vector<std::string>> tableRows(const std::string& plain) {
  std::vector<std::vector<std::string>> rows;
  std::size_t at = 0;
  while (at < plain.size()) {
    const std::size_t end = plain.find('\n', at);
    const std::string line = plain.substr(at, end - at);
    at = end == std::string::npos ? plain.size() : end + 1;
    if (line.size() < 2 || line[0] != kBar) continue;
    std::vector<std::string> cells;
    for (std::size_t from = 1; from < line.size();) {
      const std::size_t bar = line.find(kBar, from);
      if (bar == std::string::npos) break;
      cells.push_back(trimmed(line.substr(from, bar - from)));
      from = bar + 1;
    }
    if (!cells.empty() && !cells[0].empty() &&
        cells[0].find_first_not_of("0123456789") == std::string::npos)
      rows.push_back(cells);
  }
  return rows;
}

// A ranked table: rank, label, count, the columns of the bar and the share.
struct RankedRow {
  std::string rank, label, count;
  std::size_t blocks;
  std::string share;
  bool operator==(const RankedRow&) const = default;
  friend void PrintTo(const RankedRow& row, std::ostream* out) {
    *out << row.rank << "|" << row.label << "|" << row.count << "|" << row.blocks << "|"
         << row.share;
  }
};

std::vector<RankedRow> rankedRows(const std::string& plain) {
  std::vector<RankedRow> rows;
  for (const auto& cells : tableRows(plain)) {
    EXPECT_EQ(cells.size(), 5u);
    if (cells.size() != 5) continue;
    const std::string& bar = cells[3];
    EXPECT_EQ(bar.find_first_not_of(std::string{kFullBlock, kHalfBlock}), std::string::npos);
    rows.push_back({cells[0], cells[1], cells[2], bar.size(), cells[4]});
  }
  return rows;
}

struct Dialect {
  const char* bbsType;
  const char* extension;
  const char* ansilove;  // the format ansilove reads it as, or nullptr
};
const Dialect kDialects[] = {{"PCB", "PCB", "pcb"},
                             {"WILDCAT", "BBS", nullptr},
                             {"PIPE", "PIP", nullptr},
                             {"ANSI", "ANS", "ans"}};

// A board with every bulletin in `dialect`, written by zel-setup bulletins.
void writeBulletins(const ZelDirectory& zel, const Dialect& dialect) {
  const std::string e = dialect.extension;
  const std::string at = zel.path + "/";
  configureBoard(
      zel, dialect.bbsType, "DOORS." + e,
      {"HISTORY=ON", "TOP-DOORS=" + at + "ALLTIME." + e, "TOP-DOORS-WEEK=" + at + "WEEK." + e,
       "TOP-DOORS-MONTH=" + at + "MONTH." + e, "TOP-DOORS-PERIOD=" + at + "PERIOD." + e,
       "PERIOD-DAYS=60", "RECENT=" + at + "RECENT." + e, "RECENT-SIZE=4",
       "TOP-PLAYERS=" + at + "PLAYERS." + e, "TOP-PLAYERS-DOOR=" + at + "DOOR#." + e,
       "TOP-SIZE=3"});
  zel.directory.write("ZEL.DAT", boardDatabase());
  zel.directory.write("USAGE.LOG", usageHistory(kBoardUses));
  const ProgramResult result = setup({"bulletins", zel.path});
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  EXPECT_EQ(result.standardError, "");
}

std::string preview(const ZelDirectory& zel, const std::string& file) {
  const ProgramResult result = setup({"preview", zel.path + "/" + file});
  EXPECT_EQ(result.exitStatus, 0) << result.standardError;
  return result.standardOutput;
}

TEST(BulletinJob, EveryKindInEveryDialectReadsBackAsTheNumbersItWasMadeFrom) {
  for (const Dialect& dialect : kDialects) {
    SCOPED_TRACE(dialect.bbsType);
    ZelDirectory zel;
    writeBulletins(zel, dialect);
    const std::string e = std::string(".") + dialect.extension;
    // The bar of the first row is full (28 columns); the others its share of it.
    EXPECT_EQ(rankedRows(preview(zel, "ALLTIME" + e)),
              (std::vector<RankedRow>{{"1", "Trade Wars", "30", 28, "61.2%"},
                                      {"2", "Chess Club", "12", 11, "24.5%"},
                                      {"3", "Legend", "7", 7, "14.3%"}}));
    EXPECT_EQ(rankedRows(preview(zel, "WEEK" + e)),
              (std::vector<RankedRow>{{"1", "Trade Wars", "6", 28, "60.0%"},
                                      {"2", "Chess Club", "3", 14, "30.0%"},
                                      {"3", "Pool", "1", 5, "10.0%"}}));
    EXPECT_EQ(rankedRows(preview(zel, "MONTH" + e)),
              (std::vector<RankedRow>{{"1", "Trade Wars", "6", 28, "35.3%"},
                                      {"2", "Legend", "5", 24, "29.4%"},
                                      {"3", "Chess Club", "3", 14, "17.6%"}}));
    EXPECT_EQ(rankedRows(preview(zel, "PERIOD" + e)),
              (std::vector<RankedRow>{{"1", "Chess Club", "9", 28, "39.1%"},
                                      {"2", "Trade Wars", "6", 19, "26.1%"},
                                      {"3", "Legend", "5", 16, "21.7%"}}));
    EXPECT_EQ(rankedRows(preview(zel, "PLAYERS" + e)),
              (std::vector<RankedRow>{{"1", "ANN", "10", 28, "41.7%"},
                                      {"2", "BOB", "7", 20, "29.2%"},
                                      {"3", "DAN", "6", 17, "25.0%"}}));
    EXPECT_EQ(
        rankedRows(preview(zel, "DOOR1" + e)),
        (std::vector<RankedRow>{{"1", "DAN", "6", 28, "66.7%"}, {"2", "ANN", "3", 14, "33.3%"}}));
    EXPECT_EQ(rankedRows(preview(zel, "DOOR5" + e)),
              (std::vector<RankedRow>{{"1", "CAT", "1", 28, "100.0%"}}));
    EXPECT_FALSE(zel.directory.exists("DOOR4" + e));  // deleted
    const auto recent = tableRows(preview(zel, "RECENT" + e));
    ASSERT_EQ(recent.size(), 4u);
    const std::pair<const char*, const char*> doorAndCaller[] = {
        {"2", "BOB"}, {"2", "BOB"}, {"1", "ANN"}, {"1", "ANN"}};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(recent[i][0], doorAndCaller[i].first);
      EXPECT_EQ(recent[i][2], doorAndCaller[i].second);
    }
    EXPECT_EQ(recent[0][1], "Trade Wars");
  }
}

// A deleted door's record keeps its uses, and the history keeps them too: every
// top list takes its shares of every use of its period, so the all-time lists
// (the pass's, the bulletins', the page's) agree with the week's on the same
// four uses. An ANSI bulletin's record is titled by its caption.
TEST(BulletinJob, EveryTopListCountsADeletedDoorsUsesInItsTotal) {
  using testing::usageBytes;
  for (const Dialect& dialect : kDialects) {
    SCOPED_TRACE(dialect.bbsType);
    ZelDirectory zel;
    const std::string e = std::string(".") + dialect.extension;
    const std::string at = zel.path + "/";
    configureBoard(zel, dialect.bbsType, "DOORS" + e,
                   {"HISTORY=ON", "TOP-DOORS=" + at + "ALLTIME" + e,
                    "TOP-DOORS-WEEK=" + at + "WEEK" + e, "RECENT=" + at + "RECENT" + e});
    zel.directory.write(
        "ZEL.DAT", testing::database(
                       {testing::doorText("Chess Club", "ANN", usageBytes(2, 9, 0, 1, 1)),
                        testing::doorText("Trade Wars", "BOB", usageBytes(1, 9, 0, 1, 1)),
                        testing::doorText("DELETED Old Door", "CAT", usageBytes(1, 9, 0, 1, 1))}));
    zel.directory.write("USAGE.LOG",
                        usageHistory({{0, 9, 1, "ANN", 2}, {0, 10, 2, "BOB"}, {1, 9, 3, "CAT"}}));
    const std::vector<RankedRow> expected{{"1", "Chess Club", "2", 28, "50.0%"},
                                          {"2", "Trade Wars", "1", 14, "25.0%"}};
    ASSERT_EQ(setup({"bulletins", zel.path}).exitStatus, 0);
    EXPECT_EQ(rankedRows(preview(zel, "WEEK" + e)), expected);
    EXPECT_EQ(rankedRows(preview(zel, "ALLTIME" + e)), expected);
    // The list the menu's pass gathers, as every run writes it.
    std::filesystem::remove(zel.directory.path() / ("ALLTIME" + e));
    ASSERT_EQ(setup({"menu", zel.path}).exitStatus, 0);
    EXPECT_EQ(rankedRows(preview(zel, "ALLTIME" + e)), expected);
    ASSERT_EQ(setup({"web", zel.path, at + "board.json", "--json"}).exitStatus, 0);
    const std::string json = zel.directory.read("board.json");
    const std::string allTime = json.substr(json.find("\"allTime\""));
    EXPECT_EQ(allTime.find("\"total\": 4,"), allTime.find("\"total\""));
    EXPECT_NE(allTime.find("\"share\": 50.0"), std::string::npos);
    if (std::string(dialect.bbsType) != "ANSI") continue;
    const std::string recent = zel.directory.read("RECENT" + e);
    const std::size_t record = recent.rfind("SAUCE00");
    ASSERT_NE(record, std::string::npos);
    const std::string title = trimmed(recent.substr(record + 7, 35));
    EXPECT_EQ(title.rfind("Recently Played, as of ", 0), 0u) << title;
    EXPECT_LT(recent.find(title), record);  // the caption line holds the same words
  }
}

TEST(BulletinJob, AnsilovDrawsEveryAnsiAndPcbBulletinAsTheLinesItHolds) {
  for (const Dialect& dialect : kDialects) {
    if (dialect.ansilove == nullptr) continue;
    SCOPED_TRACE(dialect.bbsType);
    ZelDirectory zel;
    writeBulletins(zel, dialect);
    for (const std::string name :
         {"ALLTIME", "WEEK", "MONTH", "PERIOD", "RECENT", "PLAYERS", "DOOR1", "DOOR2"}) {
      SCOPED_TRACE(name);
      const std::string file = name + "." + dialect.extension;
      std::string bytes = zel.directory.read(file);
      bytes = bytes.substr(0, bytes.find('\x1A'));
      unsigned lines = 0;
      for (std::size_t at = bytes.find(kCrLf); at != std::string::npos;
           at = bytes.find(kCrLf, at + 2))
        ++lines;
      const std::string command = std::string("ansilove -t ") + dialect.ansilove + " -o " +
                                  zel.path + "/out.png " + zel.path + "/" + file +
                                  " >/dev/null 2>&1";
      ASSERT_EQ(std::system(command.c_str()), 0);
      const auto [width, height] = pngSize(zel.directory.read("out.png"));
      EXPECT_EQ(width, 80u * 8);
      EXPECT_EQ(height, lines * 16);
    }
  }
}

TEST(BulletinJob, ARunWritesTheAllTimeListAndThePageAndAShortCfgNothingNew) {
  ZelDirectory zel;
  zel.directory.write("USERINFO.DAT", "ANN" + kCrLf);
  zel.directory.write("ZEL.DAT", boardDatabase());
  for (const int lines : {15, 16}) {
    SCOPED_TRACE(lines);
    zel.configureFor("WILDCAT", lines == 16 ? "FIRSTLINE" : "");
    std::set<std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(zel.path))
      before.insert(entry.path().filename().string());
    ASSERT_EQ(zel.run("1", "USERINFO.DAT").exitStatus, 0);
    std::set<std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator(zel.path))
      after.insert(entry.path().filename().string());
    before.insert("DOORS.TXT");
    EXPECT_EQ(after, before);
  }

  configureBoard(zel, "WILDCAT", "DOORS.BBS",
                 {"TOP-DOORS=" + zel.path + "/TOP.BBS", "WEB=" + zel.path + "/index.html"});
  ASSERT_EQ(zel.run("2", "USERINFO.DAT").exitStatus, 0);
  // Door 2 has one more use, counted before the list was made (and door 1 two).
  EXPECT_EQ(rankedRows(preview(zel, "TOP.BBS"))[0],
            (RankedRow{"1", "Trade Wars", "31", 28, "59.6%"}));
  const std::string page = zel.directory.read("index.html");
  EXPECT_NE(page.find("<td data-label=\"Times Used\" class=\"f13 r\">31</td>"), std::string::npos);
  EXPECT_FALSE(zel.directory.exists("ERROR.LOG"));

  // A list that cannot be written fails the run as a menu would, after the menu.
  configureBoard(zel, "WILDCAT", "DOORS.BBS", {"TOP-DOORS=" + zel.path + "/NO-SUCH/TOP.BBS"});
  ASSERT_EQ(zel.run("2", "USERINFO.DAT").exitStatus, 0);
  const std::string log = zel.directory.read("ERROR.LOG");
  EXPECT_NE(log.find("Error in ZEL:  76"), std::string::npos) << log;
  EXPECT_NE(zel.directory.read("DOORS.BBS").find("        32"), std::string::npos);
}

// The lists of the history as runs leave them: fresh after each run, the summary
// made on the first, and the same rows as zel-setup bulletins makes from the
// whole history.
TEST(BulletinJob, EveryRunLeavesTheHistorysListsAsBulletinsWouldWriteThem) {
  ZelDirectory zel;
  const Dialect dialect{"PCB", "MNU", nullptr};
  writeBulletins(zel, dialect);
  std::filesystem::remove(zel.path + "/USAGE.SUM");
  zel.directory.write("USERINFO.DAT", "ANN" + kCrLf);
  const std::vector<std::string> lists = {"WEEK.MNU",    "MONTH.MNU", "PERIOD.MNU", "RECENT.MNU",
                                          "PLAYERS.MNU", "DOOR1.MNU", "DOOR2.MNU"};
  for (const char* door : {"2", "2", "1"}) {
    ASSERT_EQ(zel.run(door, "USERINFO.DAT").exitStatus, 0);
    EXPECT_FALSE(zel.directory.exists("ERROR.LOG"));
  }
  EXPECT_TRUE(zel.directory.exists("USAGE.SUM"));
  std::map<std::string, std::vector<std::vector<std::string>>> byRuns;
  for (const std::string& file : lists) byRuns[file] = tableRows(preview(zel, file));
  // The last use first, its time as a clock gives it ("01-04 21:04").
  const std::vector<std::string> latest = byRuns["RECENT.MNU"].at(0);
  ASSERT_EQ(latest.size(), 4u);
  EXPECT_EQ(latest[0], "1");
  EXPECT_EQ(latest[2], "ANN");
  EXPECT_EQ(latest[3].size(), 11u) << latest[3];
  EXPECT_EQ(latest[3][2], '-');
  const ProgramResult result = setup({"bulletins", zel.path});
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  for (const std::string& file : lists)
    EXPECT_EQ(tableRows(preview(zel, file)), byRuns[file]) << file;
}

}  // namespace
}  // namespace zel
