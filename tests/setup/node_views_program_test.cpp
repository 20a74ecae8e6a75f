// The nodes of a board in zel-setup stats and the hours of its uses on the web
// page, counted from usage histories as zel and zel-door write them: each case a
// history, the sysop's rules for names, the words given and the numbers expected.
#include <gtest/gtest.h>

#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "setup/setup_program_fixture.h"
#include "support/history_dates.h"

namespace zel::testing {
namespace {

// Must stay above the histories built from it: constants at namespace scope that need code to run
// are initialized in the order they are defined within a file.
const std::string kHeading = "date,time,door,node,caller,ZEL usage log format 1\r\n";

// Three nodes and a drop file that states none; node 10 sorts after node 2; the
// caller on node 1 comes back under a handle; nodes 1 and 2 ran doors through
// zel-door, which wrote the ends of the visits.
const std::string kThreeNodes = kHeading +
                                "2025-03-01,10:00:00,1,1,\"ANN\"\r\n"
                                "2025-03-01,10:00:05,2,2,\"BOB\"\r\n"
                                "2025-03-01,10:04:05,2,2,\"BOB\",end,240,exit 0\r\n"
                                "2025-03-01,10:10:00,1,1,\"ANN\",end,600,hangup\r\n"
                                "2025-03-02,09:00:00,2,1,\"Wildcat\"\r\n"
                                "2025-03-02,09:30:00,2,1,\"Wildcat\",end,1800,exit 0\r\n"
                                "2025-03-03,23:00:00,1,,\"SYSOP\"\r\n"
                                "2025-03-04,08:00:00,1,10,\"ann\"\r\n";
// Runs of zel alone: no ends of visits, so no time.
const std::string kNoEnds = kHeading +
                            "2025-03-01,10:00:00,1,2,\"ANN\"\r\n"
                            "2025-03-01,11:00:00,2,2,\"BOB\"\r\n"
                            "2025-03-02,12:00:00,1,1,\"ANN\"\r\n";

const std::string kNodesHeading =
    "node,uses,callers,doors,first,last,visits,seconds,minutes,average,longest,short,unseen\n";
const std::string kNode1 =
    "1,2,2,2,2025-03-01 10:00:00,2025-03-02 09:00:00,2,2400,40.0,1200,1800,0,0\n";
// BOB's one visit, from 10:00:05 to 10:04:05, is 240 seconds, so total, average and longest agree.
const std::string kNode2 =
    "2,1,1,1,2025-03-01 10:00:05,2025-03-01 10:00:05,1,240,4.0,240,240,0,0\n";
// A use without an end counts as a use but not as a visit, so the columns of time stay at zero.
const std::string kNode10 = "10,1,1,1,2025-03-04 08:00:00,2025-03-04 08:00:00,0,0,0.0,0,0,0,0\n";
// The use whose drop file stated no node keeps an empty first field and sorts after the numbers.
const std::string kNoNode = ",1,1,1,2025-03-03 23:00:00,2025-03-03 23:00:00,0,0,0.0,0,0,0,0\n";

class NodeViewsTest : public SetupProgramTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(setup({"init", dir(), "--door", "Chess", "--door", "Trade"}).exitStatus, 0);
    // Kept as init wrote it, so that board() can start from it each time.
    configuration = directory.read("ZEL.CFG");
  }
  // The history and the lines of ZEL.CFG after its own.
  void board(const std::string& history, const std::string& rules = "") {
    directory.write("USAGE.LOG", history);
    // The file is written anew from the saved text, so a SAME or HIDE rule of one case doesn't
    // reach the next. It also drops whatever zel-setup config has added since SetUp, so settings
    // made that way have to come after this call.
    directory.write("ZEL.CFG", configuration + rules);
  }
  ProgramResult stats(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"stats", dir()});
    return setup(arguments);
  }
  std::string configuration;
};

TEST_F(NodeViewsTest, EachNodeAndEveryViewOfOneNode) {
  // The cases share one directory and replace its history and rules in turn. No door is run, so
  // ZEL.DAT counts no uses, and the "database" column of the doors view is 0 beside a history that
  // has some.
  const struct {
    const char* what;
    // One case builds its history on the spot. A temporary bound to a reference member lives as
    // long as the array only because the struct is an aggregate initialized with braces; a
    // constructor would leave the reference dangling.
    const std::string& history;
    std::string rules;
    std::vector<std::string> arguments;
    // With Wildcat counted as ANN, node 1 goes from 2 callers to 1 and keeps its 2 uses. From
    // 2025-03-02 on it has only the visit of 1800 seconds, 30.0 minutes, and node 2 has no row,
    // its one use being of the day before. A node written 02 is found by --node 2 but shown as
    // written. 2025-03-01 was a Saturday, which gives node 1 one use on that day and one on
    // Sunday. The time view lists the doors first, unused ones too, then the callers.
    std::string csv;
  } cases[] = {
      {"nodes by number, none last",
       kThreeNodes,
       "",
       {},
       kNodesHeading + kNode1 + kNode2 + kNode10 + kNoNode},
      {"a handle counted as its caller",
       kThreeNodes,
       "SAME=Wildcat|ANN\r\n",
       {},
       kNodesHeading +
           "1,2,1,2,2025-03-01 10:00:00,2025-03-02 09:00:00,2,2400,40.0,1200,1800,0,0\n" + kNode2 +
           kNode10 + kNoNode},
      // Its uses stay the node's; its name is no caller of it.
      {"a hidden name",
       kThreeNodes,
       "HIDE=SYSOP\r\n",
       {},
       kNodesHeading + kNode1 + kNode2 + kNode10 +
           ",1,0,1,2025-03-03 23:00:00,2025-03-03 23:00:00,0,0,0.0,0,0,0,0\n"},
      {"a period",
       kThreeNodes,
       "",
       {"--since", "2025-03-02"},
       kNodesHeading +
           "1,1,1,1,2025-03-02 09:00:00,2025-03-02 09:00:00,1,1800,30.0,1800,1800,0,0\n" + kNode10 +
           kNoNode},
      {"the node used most", kThreeNodes, "", {"--top", "1"}, kNodesHeading + kNode1},
      {"one node", kThreeNodes, "", {"--node", "2"}, kNodesHeading + kNode2},
      {"a node written with a zero before it",
       kHeading + "2025-03-01,10:00:00,1,02,\"ANN\"\r\n",
       "",
       {"--node", "2"},
       kNodesHeading + "02,1,1,1,2025-03-01 10:00:00,2025-03-01 10:00:00,0,0,0.0,0,0,0,0\n"},
      {"no ends of visits",
       kNoEnds,
       "",
       {},
       kNodesHeading + "1,1,1,1,2025-03-02 12:00:00,2025-03-02 12:00:00,0,0,0.0,0,0,0,0\n" +
           "2,2,2,2,2025-03-01 10:00:00,2025-03-01 11:00:00,0,0,0.0,0,0,0,0\n"},
      {"one node's doors",
       kThreeNodes,
       "",
       {"--view", "doors", "--node", "1"},
       "door,description,uses,database\n1,Chess,1,0\n2,Trade,1,0\n"},
      {"one node's callers",
       kThreeNodes,
       "",
       {"--view", "callers", "--node", "1"},
       "caller,uses\nANN,1\nWildcat,1\n"},
      {"one node's callers, one name",
       kThreeNodes,
       "SAME=Wildcat|ANN\r\n",
       {"--view", "callers", "--node", "1"},
       "caller,uses\nANN,2\n"},
      {"one node's weekdays",
       kThreeNodes,
       "",
       {"--view", "weekdays", "--node", "1"},
       "weekday,uses\nMonday,0\nTuesday,0\nWednesday,0\nThursday,0\nFriday,0\nSaturday,1\n"
       "Sunday,1\n"},
      {"one node's time",
       kThreeNodes,
       "",
       {"--view", "time", "--node", "2"},
       "door,description,caller,uses,visits,seconds,minutes,average,longest,short,unseen\n"
       "1,Chess,,0,0,0,0.0,0,0,0,0\n2,Trade,,1,1,240,4.0,240,240,0,0\n"
       ",,BOB,1,1,240,4.0,240,240,0,0\n"},
      {"a node without uses",
       kThreeNodes,
       "",
       {"--view", "callers", "--node", "3"},
       "caller,uses\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    board(c.history, c.rules);
    std::vector<std::string> arguments = c.arguments;
    // Only the first argument is looked at, so a case for another view has to begin with --view.
    // The test for an empty list must come first, since arguments[0] doesn't exist then.
    if (arguments.empty() || arguments[0] != "--view")
      arguments.insert(arguments.begin(), {"--view", "nodes"});
    arguments.push_back("--csv");
    const ProgramResult result = stats(arguments);
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(result.standardOutput, c.csv);
  }
}

// The same numbers for a person, with the minutes only where visits were timed,
// and for a script; the other views' JSON keeps its form unless --node is given.
TEST_F(NodeViewsTest, ThePersonsTableAndTheJson) {
  board(kNoEnds);
  // The highest day sets the scale of the marks: 1 March with 2 uses gets a full block, 2 March
  // with 1 use a half one. No visit was timed, so the table ends without a Minutes column.
  EXPECT_EQ(stats({"--view", "nodes"}).standardOutput,
            shownPath(dir() + "/USAGE.LOG") +
                ": 3 uses in all of the history.\n"
                "The first was at 2025-03-01 10:00:00, the last at 2025-03-02 12:00:00.\n"
                "ZEL.DAT counts 0 uses in all, 0 of them from before the history began (ZEL.DAT\n"
                "keeps no date for those).\n\n"
                "Uses per day from 2025-03-01 to 2025-03-02, a mark a day (the highest 2):\n"
                "\xE2\x96\x88\xE2\x96\x84\n\n"
                " Node    Uses Callers Doors  First use            Last use\n"
                "    1       1       1     1  2025-03-02 12:00:00  2025-03-02 12:00:00\n"
                "    2       2       2     2  2025-03-01 10:00:00  2025-03-01 11:00:00\n");

  // The timed visits are 600, 240 and 1800 seconds, 2640 in all or 44.0 minutes. Hiding SYSOP
  // takes the caller from the row without a node, shown as "-", but leaves its use.
  board(kThreeNodes, "HIDE=SYSOP\r\n");
  const std::string shown = stats({"--view", "nodes"}).standardOutput;
  for (const char* line :
       {"Left out of the ranking: 1 use by 1 hidden name",
        "Time played: 44.0 minutes in 3 visits that zel-door timed.\n\n"
        " Node    Uses Callers Doors  First use            Last use             Minutes\n"
        "    1       2       2     2  2025-03-01 10:00:00  2025-03-02 09:00:00     40.0\n",
        "\n    -       1       0     1  2025-03-03 23:00:00  2025-03-03 23:00:00      0.0\n"})
    EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
  EXPECT_NE(
      stats({"--view", "doors", "--node", "1"}).standardOutput.find(": 2 uses on node 1 in all"),
      std::string::npos);

  const auto json = nlohmann::json::parse(stats({"--view", "nodes", "--json"}).standardOutput);
  // Row 3 is the one without a node, after nodes 1, 2 and 10, and its node is null rather than a
  // text. The whole object is compared, so a key added to or missing from the output fails too.
  EXPECT_EQ(json["rows"][3], (nlohmann::json{{"node", nullptr},
                                             {"uses", 1},
                                             {"callers", 0},
                                             {"doors", 1},
                                             {"first", "2025-03-03 23:00:00"},
                                             {"last", "2025-03-03 23:00:00"},
                                             {"visits", 0},
                                             {"seconds", 0},
                                             {"minutes", 0.0},
                                             {"averageSeconds", 0},
                                             {"longestSeconds", 0},
                                             {"shortVisits", 0},
                                             {"unseenVisits", 0}}));
  // In the rows a node is text, as the history has it.
  EXPECT_EQ(json["rows"][0]["node"], "1");
  EXPECT_EQ(json["time"]["visits"], 3);
  EXPECT_EQ(json["hidden"]["uses"], 1);
  EXPECT_FALSE(nlohmann::json::parse(stats({"--json"}).standardOutput).contains("node"));
  // Here the node is a number, because it is the one given with --node and not a field of the
  // history.
  EXPECT_EQ(nlohmann::json::parse(stats({"--json", "--node", "10"}).standardOutput)["node"], 10);

  // Both are usage errors, with status 2. A second --node is refused rather than taken in place of
  // the first.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } refused[] = {
      {{"--node", "one"}, "\"one\" is not a node number"},
      {{"--node", "1", "--node", "2"}, "--node is given twice"},
  };
  for (const auto& r : refused) {
    const ProgramResult result = stats(r.arguments);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.standardError.find(r.message), std::string::npos) << result.standardError;
  }
}

// The page charts the last 30 days' uses by hour and weekday only where the
// sysop asked for it; a use of 31 days ago and a hidden caller's are as the
// totals count them.
TEST_F(NodeViewsTest, ThePageChartsTheHoursAndWeekdaysWhereAskedFor) {
  // OLD and ANN each have a use in the hour from 09:00, yet the row below expects 1: the 30 days
  // include today, so dateBefore(30) falls just outside. Today's uses lie in the first two seconds
  // of the day, which keeps them from being in the future when the test runs.
  const std::string history = kHeading + dateBefore(30) + ",09:00:00,1,1,\"OLD\"\r\n" +
                              dateBefore(1) + ",09:10:00,1,1,\"ANN\"\r\n" + dateBefore(0) +
                              ",00:00:00,2,1,\"ANN\"\r\n" + dateBefore(0) +
                              ",00:00:01,2,2,\"SYSOP\"\r\n";
  board(history, "HIDE=SYSOP\r\n");
  ASSERT_EQ(setup({"web", dir(), dir() + "/plain.html"}).exitStatus, 0);
  // The whole page is searched, style rules included, so nothing of the charts may be there while
  // the setting is off.
  EXPECT_EQ(directory.read("plain.html").find("chart"), std::string::npos);

  ASSERT_EQ(setup({"config", dir(), "web-charts", "on"}).exitStatus, 0);
  ASSERT_EQ(setup({"web", dir(), dir() + "/charts.html"}).exitStatus, 0);
  const std::string page = directory.read("charts.html");
  // Bars are scaled to 16 for the highest row: 2 uses give 16, 1 gives 8 and none gives 0. The
  // text is matched exactly, so a change to the page's cells or class names has to be made here
  // too.
  const auto hourRow = [](const std::string& hour, int uses, int bar) {
    return "<tr><td data-label=\"Hour\" class=\"f15\">" + hour + ":00-" + hour +
           ":59</td><td data-label=\"Uses\" class=\"f13\">" + std::to_string(uses) +
           " <span class=\"cb b" + std::to_string(bar) +
           " f7\" aria-hidden=\"true\"></span></td></tr>\n";
  };
  const std::time_t now = std::time(nullptr);
  // tm_wday counts from Sunday as 0. Adding 6 and taking the remainder by 7 turns Sunday into 6
  // and Monday into 0, the order of kWeekdays.
  const int todayWeekday = (std::localtime(&now)->tm_wday + 6) % 7;  // Monday first
  const char* const kWeekdays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                   "Friday", "Saturday", "Sunday"};
  // Midnight's hour and today's weekday both show 2 uses, ANN's and that of the hidden SYSOP:
  // hiding takes a name from the rankings, not its uses from the charts.
  for (const std::string& part :
       {std::string("<caption class=\"f15\">Uses by Hour of Day, Last 30 Days</caption>"),
        hourRow("00", 2, 16), hourRow("09", 1, 8), hourRow("10", 0, 0),
        std::string(">") + kWeekdays[todayWeekday] +
            "</td><td data-label=\"Uses\" class=\"f13\">2 <span class=\"cb b16 ",
        std::string(".b16{width:16ch}\n")})
    EXPECT_NE(page.find(part), std::string::npos) << part << "\n" << page;
  // Fixes the place of the hours: directly after the end of another table, with only a line end
  // between.
  EXPECT_NE(page.find("</table>\n<table id=\"uses-by-hour\""), std::string::npos);
}

}  // namespace
}  // namespace zel::testing
