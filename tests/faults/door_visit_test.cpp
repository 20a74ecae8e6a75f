// zel-door around doors that are real programs (shell scripts): the use and the
// end of each visit in USAGE.LOG, zel-setup now while a door runs, a door's limit
// across nodes, and a launcher that is hung up on or killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/program_run.h"
#include "support/temp_directory.h"
#include "usage_history_lines.h"
#include "zel_directory_fixture.h"

namespace zel::testing {
namespace {

// DOOR.SYS for node `node`: the node on line 4, the name on line 10.
std::string doorSys(int node, const std::string& name) {
  std::string file;
  for (int line = 1; line <= 52; ++line) {
    if (line == 4) {
      file += std::to_string(node);
    } else if (line == 10) {
      file += name;
    }
    file += "\r\n";
  }
  return file;
}

std::vector<std::string> launcherArguments(const TempDirectory& directory, int door, int node,
                                           const std::vector<std::string>& command) {
  const std::string caller = "NODE" + std::to_string(node) + "/DOOR.SYS";
  if (!std::filesystem::exists(directory / caller)) {
    std::filesystem::create_directories(directory.path() / ("NODE" + std::to_string(node)));
    directory.write(caller, doorSys(node, "CALLER " + std::to_string(node)));
  }
  std::vector<std::string> arguments = {std::to_string(door), directory.path().string(),
                                        directory / caller, "--"};
  arguments.insert(arguments.end(), command.begin(), command.end());
  return arguments;
}

// zel-door started in the background, its output to the null device, its input
// `input` where one is given (else the null device too).
pid_t startLauncher(const std::vector<std::string>& arguments, int input = -1) {
  const std::string program = builtProgram("zel-door");
  const pid_t child = fork();
  if (child == 0) {
    std::vector<char*> words{const_cast<char*>(program.c_str())};
    for (const std::string& word : arguments) words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);
    if (input >= 0) {
      dup2(input, STDIN_FILENO);
    } else {
      freopen("/dev/null", "r", stdin);
    }
    freopen("/dev/null", "w", stdout);
    execv(program.c_str(), words.data());
    _exit(127);
  }
  return child;
}

int waitFor(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Waits until `done` holds, for at most thirty seconds (a sanitizer build on a busy machine).
template <typename Test>
bool within(Test done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

// A door that stays `seconds`, then until the test writes RELEASE in `directory`
// (a minute at most, so that a broken test cannot hang): a look while it plays
// finds it playing however slow the machine is.
std::vector<std::string> heldDoor(const TempDirectory& directory, int seconds) {
  return {"sh", "-c",
          "sleep \"$1\"; i=0; while [ ! -e \"$0\" ] && [ $i -lt 600 ]; do sleep 0.1; "
          "i=$((i + 1)); done",
          directory / "RELEASE", std::to_string(seconds)};
}

// The time view's columns after the name for one use and one visit of `seconds`:
// uses, visits, seconds, minutes to a tenth, average, longest, short, unseen.
std::string oneVisitOf(long seconds) {
  const long tenths = (seconds * 10 + 30) / 60;
  const std::string s = std::to_string(seconds);
  return "1,1," + s + "," + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "," +
         s + "," + s + ",0,0";
}

std::string now(const TempDirectory& directory) {
  return runProgram(builtProgram("zel-setup"), {"now", directory.path().string()}).standardOutput;
}

// USAGE.LOG's lines after its heading: uses, ends and any other.
struct VisitLines {
  long uses = 0;
  std::vector<std::string> ends;
  std::vector<std::string> others;
};
VisitLines historyOf(const TempDirectory& directory) {
  static const std::regex use(R"(\d{4}-\d\d-\d\d,\d\d:\d\d:\d\d,\d+,\d*,"[^"]*")");
  static const std::regex end(R"(\d{4}-\d\d-\d\d,\d\d:\d\d:\d\d,\d+,\d*,"[^"]*",end,.*)");
  VisitLines lines;
  if (!directory.exists("USAGE.LOG")) return lines;
  const std::string text = directory.read("USAGE.LOG");
  for (std::size_t at = text.find("\r\n"); at != std::string::npos && at + 2 < text.size();) {
    const std::size_t next = text.find("\r\n", at + 2);
    const std::string line = text.substr(at + 2, next - at - 2);
    at = next;
    if (std::regex_match(line, use)) {
      ++lines.uses;
    } else if (std::regex_match(line, end)) {
      lines.ends.push_back(line);
    } else {
      lines.others.push_back(line);
    }
  }
  return lines;
}

std::vector<std::string> endLines(const TempDirectory& directory) {
  return historyOf(directory).ends;
}

class DoorVisit : public ::testing::Test {
 protected:
  void SetUp() override {
    writeZelDirectory(directory_, 3);
    switchHistoryOn(directory_);
  }
  // Set as a sysop sets it.
  void setLimit(int door, int places) {
    ASSERT_EQ(config({"limit", std::to_string(door), std::to_string(places)}).exitStatus, 0);
  }
  ProgramResult config(const std::vector<std::string>& words) {
    std::vector<std::string> arguments = {"config", directory_.path().string()};
    arguments.insert(arguments.end(), words.begin(), words.end());
    return runProgram(builtProgram("zel-setup"), arguments);
  }
  TempDirectory directory_;
};

TEST_F(DoorVisit, ADoorOfFourSecondsLeavesItsUseAndAnEndOfFourSecondsAndIsPlayingMeanwhile) {
  const std::string before = directory_.read("ZEL.DAT");
  const auto started = std::chrono::steady_clock::now();
  const pid_t launcher =
      startLauncher(launcherArguments(directory_, 2, 4, heldDoor(directory_, 4)));
  std::string playing;
  EXPECT_TRUE(within([&] {
    playing = now(directory_);
    return playing.find("CALLER 4") != std::string::npos;
  }));
  EXPECT_NE(playing.find("4        2  "), std::string::npos) << playing;
  directory_.write("RELEASE", "");
  EXPECT_EQ(waitFor(launcher), 0);
  const long wall =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started)
          .count();
  EXPECT_EQ(now(directory_), "Nobody is playing a door now.\n");

  EXPECT_EQ(timesUsed(directory_.read("ZEL.DAT"), 2), timesUsed(before, 2) + 1);
  EXPECT_EQ(historyOf(directory_).uses, 1);
  const std::vector<std::string> ends = endLines(directory_);
  ASSERT_EQ(ends.size(), 1u);
  std::smatch end;
  ASSERT_TRUE(
      std::regex_match(ends[0], end, std::regex(R"(\S+,\S+,2,4,"CALLER 4",end,(\d+),exit 0)")))
      << ends[0];
  // Four seconds at least, and no more than the test itself saw pass (and the second begun).
  const long seconds = std::stol(end[1]);
  EXPECT_GE(seconds, 4);
  EXPECT_LE(seconds, wall + 1);
  EXPECT_FALSE(directory_.exists("ERROR.LOG"));
  // The sysop's time view pairs the end with its use.
  const ProgramResult time = runProgram(
      builtProgram("zel-setup"), {"stats", directory_.path().string(), "--view", "time", "--csv"});
  EXPECT_NE(time.standardOutput.find("\n2,Door 2,," + oneVisitOf(seconds) + "\n"),
            std::string::npos)
      << time.standardOutput;
  EXPECT_NE(time.standardOutput.find("\n,,CALLER 4," + oneVisitOf(seconds) + "\n"),
            std::string::npos)
      << time.standardOutput;
}

TEST_F(DoorVisit, TheNowBulletinAndThePageShowTheVisitWhileTheDoorPlaysAndNobodyAfter) {
  ASSERT_EQ(config({"now", (directory_ / "NOW.PCB")}).exitStatus, 0);
  ASSERT_EQ(config({"web", (directory_ / "WEB.HTM")}).exitStatus, 0);
  // A board where zel-door was never used has no table of who is playing.
  ASSERT_EQ(runProgram(builtProgram("zel"), runArguments(directory_, 1)).exitStatus, 0);
  EXPECT_EQ(directory_.read("WEB.HTM").find("playing-now"), std::string::npos);
  // The door itself looks at the bulletin and the page while it plays.
  const ProgramResult run =
      runProgram(builtProgram("zel-door"),
                 launcherArguments(directory_, 2, 4,
                                   {"sh", "-c", "cat \"$0\" > \"$1\"; cat \"$2\" > \"$3\"",
                                    directory_ / "NOW.PCB", directory_ / "DURING.TXT",
                                    directory_ / "WEB.HTM", directory_ / "DURING.HTM"}));
  EXPECT_EQ(run.exitStatus, 0);
  const std::string page = directory_.read("DURING.HTM");
  const std::size_t table = page.find("id=\"playing-now\"");
  ASSERT_NE(table, std::string::npos) << page;
  EXPECT_NE(page.find("CALLER 4", table), std::string::npos) << page;
  // The page's last table is who is playing: the door's last user is in the others.
  const std::string pageAfter = directory_.read("WEB.HTM");
  const std::size_t tableAfter = pageAfter.find("id=\"playing-now\"");
  ASSERT_NE(tableAfter, std::string::npos) << pageAfter;
  EXPECT_NE(pageAfter.find("Nobody is playing a door now.", tableAfter), std::string::npos);
  EXPECT_EQ(pageAfter.find("CALLER 4", tableAfter), std::string::npos) << pageAfter;
  const std::string during = directory_.read("DURING.TXT");
  EXPECT_NE(during.find("Playing Now, as of "), std::string::npos) << during;
  EXPECT_NE(during.find("@X0B   4" + kFrameCode + "\xB3@X0B   2"), std::string::npos) << during;
  EXPECT_NE(during.find("CALLER 4"), std::string::npos) << during;
  const std::string after = directory_.read("NOW.PCB");
  EXPECT_NE(after.find("Nobody is playing a door now."), std::string::npos) << after;
  EXPECT_EQ(after.find("CALLER 4"), std::string::npos) << after;
  EXPECT_FALSE(directory_.exists("ERROR.LOG"));

  // The sysop's bulletins command writes it too.
  std::filesystem::remove(directory_.path() / "NOW.PCB");
  const ProgramResult bulletins =
      runProgram(builtProgram("zel-setup"), {"bulletins", directory_.path().string()});
  EXPECT_EQ(bulletins.exitStatus, 0) << bulletins.standardError;
  EXPECT_NE(bulletins.standardOutput.find("(who is playing a door now)"), std::string::npos)
      << bulletins.standardOutput;
  EXPECT_NE(directory_.read("NOW.PCB").find("Nobody is playing a door now."), std::string::npos);

  // A bulletin that cannot be written is logged as zel logs one, at the start and
  // at the end, and the caller still plays.
  std::filesystem::remove(directory_.path() / "NOW.PCB");
  std::filesystem::create_directory(directory_.path() / "NOW.PCB");
  const ProgramResult blocked =
      runProgram(builtProgram("zel-door"),
                 launcherArguments(directory_, 2, 4, {"sh", "-c", "echo played; exit 3"}));
  EXPECT_EQ(blocked.exitStatus, 3);
  EXPECT_EQ(blocked.standardOutput, "played\n");
  ASSERT_TRUE(directory_.exists("ERROR.LOG"));
  const std::string log = directory_.read("ERROR.LOG");
  const std::regex entry("Error in ZEL:  75\r\nPath/File Access Error\r\n");
  EXPECT_EQ(std::distance(std::sregex_iterator(log.begin(), log.end(), entry), {}), 2) << log;
  EXPECT_EQ(historyOf(directory_).uses, 3);
  EXPECT_EQ(endLines(directory_).size(), 2u);
}

TEST_F(DoorVisit, TheDoorsStatusIsTheLaunchersAndNothingOfItsOwnReachesTheCaller) {
  struct Case {
    std::vector<std::string> command;
    int status;
    const char* how;
  };
  const Case cases[] = {
      {{"sh", "-c", "exit 7"}, 7, "exit 7"},
      {{"sh", "-c", "kill -TERM $$"}, 128 + SIGTERM, "killed 15"},
      {{"no-such-door-program"}, 127, "exit 127"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const ProgramResult run =
        runProgram(builtProgram("zel-door"), launcherArguments(directory_, 1, 1, c.command));
    EXPECT_EQ(run.exitStatus, c.status);
    EXPECT_EQ(run.standardOutput, "");
    ASSERT_FALSE(endLines(directory_).empty());
    EXPECT_TRUE(endLines(directory_).back().ends_with(c.how)) << endLines(directory_).back();
  }
  // The door sees the caller's connection as it was given.
  const ProgramResult echo =
      runProgram(builtProgram("zel-door"), launcherArguments(directory_, 1, 1, {"echo", "hello"}));
  EXPECT_EQ(echo.standardOutput, "hello\n");
  EXPECT_EQ(runProgram(builtProgram("zel-door"), {"1", directory_.path().string()}).exitStatus, 2);
}

TEST_F(DoorVisit, ACallerOverTheLimitIsShownTheBusyFileAndCountedNowhereUntilTheKilledOneLeaves) {
  setLimit(1, 1);
  const long before = timesUsed(directory_.read("ZEL.DAT"), 1);
  const pid_t first = startLauncher(launcherArguments(directory_, 1, 1, {"sleep", "30"}));
  ASSERT_TRUE(within([&] { return now(directory_).find("CALLER 1") != std::string::npos; }));
  // The holder is on record from the moment it holds its place, before its use is counted.
  ASSERT_TRUE(within([&] { return timesUsed(directory_.read("ZEL.DAT"), 1) == before + 1; }));
  const std::string counted = directory_.read("ZEL.DAT");

  const ProgramResult second =
      runProgram(builtProgram("zel-door"), launcherArguments(directory_, 1, 2, {"true"}));
  EXPECT_EQ(second.exitStatus, 75);
  EXPECT_NE(second.standardOutput.find("Door 1, Door 1, is in use by CALLER 1 on node 1 since "),
            std::string::npos)
      << second.standardOutput;
  EXPECT_EQ(directory_.read("ZEL.DAT"), counted);
  EXPECT_EQ(historyOf(directory_).uses, 1);
  // Another door is not limited by this one's.
  EXPECT_EQ(runProgram(builtProgram("zel-door"), launcherArguments(directory_, 2, 2, {"true"}))
                .exitStatus,
            0);

  kill(first, SIGKILL);
  waitFor(first);
  EXPECT_EQ(now(directory_).find("CALLER 1"), std::string::npos);
  EXPECT_EQ(runProgram(builtProgram("zel-door"), launcherArguments(directory_, 1, 1, {"true"}))
                .exitStatus,
            0);
  // The killed launcher's visit is closed as unseen by the node's next visit.
  const std::vector<std::string> ends = endLines(directory_);
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_TRUE(ends[1].ends_with(",1,1,\"CALLER 1\",end,0,unseen")) << ends[1];
  EXPECT_EQ(historyOf(directory_).uses, 3);
}

TEST_F(DoorVisit, ConfigSetsALimitAndTheSysopsBusyFileAndRefusesWhatTheLauncherWouldNotTake) {
  const std::string before = directory_.read("ZEL.CFG");
  const struct {
    std::vector<std::string> words;
    int status;
    const char* says;
  } refusals[] = {
      {{"limit", "1", "0"}, 1, "from 1 to 255"},
      {{"limit", "1", "256"}, 1, "from 1 to 255"},
      {{"limit", "1", "one"}, 1, "from 1 to 255"},
      {{"limit", "1", ""}, 2, "alone takes the limit away"},
      {{"limit", "0", "1"}, 2, "from 1 on"},
      {{"limit", "x", "1"}, 2, "is not a door number"},
      {{"title", "a", "b"}, 2, "only limit takes a third word"},
      {{"min-seconds", "86401"}, 1, "from 0 to 86400"},
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.says);
    const ProgramResult result = config(refusal.words);
    EXPECT_EQ(result.exitStatus, refusal.status);
    EXPECT_NE(result.standardError.find(refusal.says), std::string::npos) << result.standardError;
  }
  EXPECT_EQ(directory_.read("ZEL.CFG"), before);
  EXPECT_EQ(config({"limit"}).standardOutput, "(no door has a limit)\n");

  // The sysop's busy file reaches the caller byte for byte.
  const std::string busy = "\x1B[1;31mDoor's full.\x1B[0m\r\n";
  directory_.write("BUSY.ANS", busy);
  ASSERT_EQ(config({"busy", directory_ / "BUSY.ANS"}).exitStatus, 0);
  ASSERT_EQ(config({"limit", "1", "1"}).exitStatus, 0);
  EXPECT_NE(config({}).standardOutput.find("limit 1                   1\n"), std::string::npos);
  const pid_t first = startLauncher(launcherArguments(directory_, 1, 1, {"sleep", "30"}));
  ASSERT_TRUE(within([&] { return now(directory_).find("CALLER 1") != std::string::npos; }));
  const ProgramResult refused =
      runProgram(builtProgram("zel-door"), launcherArguments(directory_, 1, 2, {"true"}));
  EXPECT_EQ(refused.exitStatus, 75);
  EXPECT_EQ(refused.standardOutput, busy);

  // limit N alone takes it away: the next caller gets in beside the first.
  const ProgramResult removed = config({"limit", "1"});
  EXPECT_NE(removed.standardOutput.find("limit 1, is gone (was \"1\")"), std::string::npos)
      << removed.standardOutput;
  EXPECT_EQ(runProgram(builtProgram("zel-door"), launcherArguments(directory_, 1, 2, {"true"}))
                .exitStatus,
            0);
  kill(first, SIGKILL);
  waitFor(first);
  EXPECT_EQ(directory_.read("ZEL.CFG"), before + "BUSY=" + (directory_ / "BUSY.ANS") + "\r\n");
}

TEST_F(DoorVisit, AHangUpIsPassedToTheDoorAndItsChildrenAndRecordedAsSuch) {
  const std::string pids = directory_ / "PIDS";
  const pid_t launcher = startLauncher(launcherArguments(
      directory_, 1, 1, {"sh", "-c", "trap '' HUP; sleep 30 & echo $! > " + pids + "; wait"}));
  ASSERT_TRUE(
      within([&] { return directory_.exists("PIDS") && !directory_.read("PIDS").empty(); }));
  const pid_t child = std::stoi(directory_.read("PIDS"));
  kill(launcher, SIGHUP);
  EXPECT_EQ(waitFor(launcher), 128 + SIGKILL);  // ignored the hang-up: killed after the grace
  EXPECT_TRUE(within([&] { return kill(child, 0) != 0; }));
  ASSERT_EQ(endLines(directory_).size(), 1u);
  EXPECT_TRUE(endLines(directory_)[0].ends_with(",hangup")) << endLines(directory_)[0];
}

// A caller on a socket (standard input, as a board hands on a telnet caller):
// the caller's leaving is a hang-up also where the door, deaf to the hang-up
// signal passed on, reads the end of its input and exits 0 (the status stays the
// door's); a door that leaves first is an exit.
TEST_F(DoorVisit, ACallerOnASocketWhoLeavesIsAHangUpThoughTheDoorExitsByItself) {
  const struct {
    const char* who;
    const char* door;
    bool callerLeaves;
    const char* how;
  } cases[] = {
      {"the caller leaves", "trap '' HUP; : > \"$0\"; read k; exit 0", true, ",hangup"},
      {"the door leaves", "exit 0", false, ",exit 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    int line[2];  // closed on exec: the launcher has its end as standard input only
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, line), 0);
    const std::size_t before = endLines(directory_).size();
    const pid_t launcher = startLauncher(
        launcherArguments(directory_, 1, 1, {"sh", "-c", c.door, directory_ / "READY"}), line[1]);
    close(line[1]);
    if (c.callerLeaves) {
      // Once the door is deaf to the hang-up: before, the hang-up would end it.
      ASSERT_TRUE(within([&] { return directory_.exists("READY"); }));
      close(line[0]);
    }
    EXPECT_EQ(waitFor(launcher), 0);
    if (!c.callerLeaves) close(line[0]);
    ASSERT_EQ(endLines(directory_).size(), before + 1);
    EXPECT_TRUE(endLines(directory_).back().ends_with(c.how)) << endLines(directory_).back();
  }
}

TEST_F(DoorVisit, SixteenNodesOfFiftyVisitsNeverHaveTwoCallersInsideALimitedDoor) {
  // Two single-node doors; each door's script notes every entry and any caller it
  // finds already inside.
  setLimit(1, 1);
  setLimit(2, 1);
  auto doorScript = [&](int door) {
    const std::string inside = directory_ / ("INSIDE" + std::to_string(door));
    return "mkdir " + inside + " 2>/dev/null || echo overlap >> " +
           (directory_ / ("OVERLAPS" + std::to_string(door))) + "; echo in >> " +
           (directory_ / ("ENTERED" + std::to_string(door))) + "; sleep 0.02; rmdir " + inside;
  };
  const std::string scripts[] = {doorScript(1), doorScript(2)};
  constexpr int kNodes = 16;
  constexpr int kVisits = 50;
  for (int node = 1; node <= kNodes; ++node) launcherArguments(directory_, 1, node, {});
  // Whoever holds a place is on record from the moment it holds it, so every
  // refused caller is told who is inside.
  auto busyNotice = [](int door) {
    const std::string number = std::to_string(door);
    return std::regex("Door " + number + ", Door " + number +
                      R"(, is in use by CALLER \d+ on node \d+ since \d\d:\d\d\.)");
  };
  const std::regex busy[] = {busyNotice(1), busyNotice(2)};
  // A child that meets a launcher's status that is neither the door's nor a
  // refusal, or a refused caller not shown the busy file, says so in its FAILED file.
  EXPECT_EQ(
      runSimultaneousChildren(
          kNodes,
          [&](int child) {
            const int node = child + 1;
            int refused = 0;
            for (int visit = 0; visit < kVisits; ++visit) {
              const int door = 1 + (node + visit) % 2;
              const ProgramResult run = runProgram(
                  builtProgram("zel-door"),
                  launcherArguments(directory_, door, node, {"sh", "-c", scripts[door - 1]}));
              if (run.exitStatus == 75 && std::regex_search(run.standardOutput, busy[door - 1])) {
                ++refused;
              } else if (run.exitStatus != 0) {
                directory_.write("FAILED" + std::to_string(node),
                                 "status " + std::to_string(run.exitStatus) + ": " +
                                     run.standardOutput + run.standardError);
                return 1;
              }
            }
            directory_.write("REFUSED" + std::to_string(node), std::to_string(refused));
            return 0;
          }),
      kNodes);
  for (int node = 1; node <= kNodes; ++node) {
    const std::string failed = "FAILED" + std::to_string(node);
    if (directory_.exists(failed))
      ADD_FAILURE() << "node " << node << ": " << directory_.read(failed);
  }
  EXPECT_FALSE(directory_.exists("OVERLAPS1"));
  EXPECT_FALSE(directory_.exists("OVERLAPS2"));

  // Every line whole; on each node, whose visits follow one another, each use is
  // followed by its own end before the next use.
  static const std::regex use(R"(\S+,\d\d:\d\d:\d\d,(\d),(\d+),"CALLER \d+")");
  static const std::regex end(R"(\S+,\d\d:\d\d:\d\d,(\d),(\d+),"CALLER \d+",end,\d+,exit 0)");
  const std::string text = directory_.read("USAGE.LOG");
  std::map<int, std::string> openDoor;  // node: the door its last use opened, "" once ended
  long uses[3] = {0, 0, 0};
  long ends = 0;
  for (std::size_t at = text.find("\r\n"); at + 2 < text.size();) {
    const std::size_t next = text.find("\r\n", at + 2);
    ASSERT_NE(next, std::string::npos) << "a line without its end";
    const std::string line = text.substr(at + 2, next - at - 2);
    at = next;
    std::smatch match;
    if (std::regex_match(line, match, use)) {
      const int node = std::stoi(match[2]);
      EXPECT_EQ(openDoor[node], "") << "a use before the last one's end: " << line;
      openDoor[node] = match[1];
      ++uses[std::stoi(match[1])];
    } else if (std::regex_match(line, match, end)) {
      EXPECT_EQ(openDoor[std::stoi(match[2])], match[1].str()) << "an end of no use: " << line;
      openDoor[std::stoi(match[2])] = "";
      ++ends;
    } else {
      ADD_FAILURE() << "neither a use nor an end: " << line;
    }
  }
  for (const auto& [node, door] : openDoor) EXPECT_EQ(door, "") << "node " << node;
  EXPECT_EQ(ends, uses[1] + uses[2]);
  // Each door ran as often as it was counted; each caller either came in or was refused.
  auto linesOf = [&](const std::string& name) {
    if (!directory_.exists(name)) return 0L;
    const std::string lines = directory_.read(name);
    return static_cast<long>(std::count(lines.begin(), lines.end(), '\n'));
  };
  EXPECT_EQ(linesOf("ENTERED1"), uses[1]);
  EXPECT_EQ(linesOf("ENTERED2"), uses[2]);
  long refused = 0;
  for (int node = 1; node <= kNodes; ++node) {
    const std::string count = "REFUSED" + std::to_string(node);
    if (directory_.exists(count)) refused += std::stol(directory_.read(count));
  }
  EXPECT_EQ(uses[1] + uses[2] + refused, kNodes * kVisits);
  EXPECT_GT(uses[1], 0);
  EXPECT_GT(uses[2], 0);
}

}  // namespace
}  // namespace zel::testing
