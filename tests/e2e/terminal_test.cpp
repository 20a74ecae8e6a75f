// build/zel, and zel-door with a door, on a real terminal: tmux runs it in a window
// of a fixed size, and the screen is read back with its colours, its cursor and the
// program's exit status.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/program_run.h"
#include "support/skip_test.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::builtProgram;
using testing::runProgram;
using testing::TempDirectory;

const std::string kEscape = "\x1b";
std::string rule(std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += "\xE2\x94\x80";  // ─ in UTF-8
  return text;
}
const std::string kBullet = "\xE2\x96\xA0";  // ■ in UTF-8

std::string findTmux() {
  const char* path = std::getenv("PATH");
  std::stringstream directories(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string directory; std::getline(directories, directory, ':');) {
    const std::string candidate = directory + "/tmux";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// The process id of the child of `parent` that runs the program `name`, or 0.
pid_t childRunning(pid_t parent, const std::string& name) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    pid_t pid = 0;
    std::string command;
    char state = 0;
    pid_t parentPid = 0;
    if (stat >> pid >> command >> state >> parentPid && parentPid == parent &&
        command == "(" + name + ")") {
      return pid;
    }
  }
  return 0;
}

std::string shellWord(const std::string& word) { return "'" + word + "'"; }

// Waits, within a generous bound (`tries` times 50 ms), for `done`; the bound only
// keeps a broken run from hanging the suite.
template <typename Condition>
bool eventually(Condition done, int tries = 200) {
  for (; tries > 0; --tries) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

// One tmux server on a private socket, with one window running `zel` from a small
// shell script that puts the exit status in a file and then keeps the window
// open, so the terminal can be read after the program ended. The script catches
// the interrupt keys itself (a handler, which the program does not inherit), so
// that only the program's own handling of them is under test.
class TmuxWindow {
 public:
  // `environment` ("NAME=value" each) is the program's, on top of a UTF-8 locale;
  // `program` is zel or the test build of it.
  TmuxWindow(const std::string& tmuxProgram, const TempDirectory& directory, int columns, int rows,
             const std::vector<std::string>& arguments,
             const std::vector<std::string>& environment = {}, const std::string& program = "zel")
      : tmux_(tmuxProgram), socket_(directory / "tmux.socket"), status_(directory / "status") {
    directory.write("tmux.conf",
                    "set -g status off\n"
                    "set -g default-shell /bin/sh\n"
                    "set -g default-terminal xterm-256color\n");
    std::string script = "trap : INT QUIT TSTP; " + shellWord(builtProgram(program));
    for (const std::string& argument : arguments) script += " " + shellWord(argument);
    // Written aside and renamed, so that the file appears whole: a look between its
    // creation and the write would read no status.
    script += "; echo $? > " + shellWord(status_ + ".new") + "; mv " + shellWord(status_ + ".new") +
              " " + shellWord(status_) + "; exec sleep 600";
    std::vector<std::string> session = {
        "-f", directory / "tmux.conf", "new-session", "-d",
        "-x", std::to_string(columns), "-y",          std::to_string(rows),
        "-e", "LC_ALL=C.UTF-8"};
    for (const std::string& variable : environment) session.insert(session.end(), {"-e", variable});
    session.push_back(script);
    tmux(session);
  }
  ~TmuxWindow() { tmux({"kill-server"}); }

  // The screen's rows, trailing blanks cut, with tmux's colour codes when asked.
  std::vector<std::string> screen(bool colours) {
    std::vector<std::string> arguments = {"capture-pane", "-p"};
    if (colours) arguments.push_back("-e");
    std::stringstream lines(tmux(arguments));
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    return rows;
  }
  std::string show(const std::string& format) {
    std::string shown = tmux({"display-message", "-p", format});
    if (!shown.empty() && shown.back() == '\n') shown.pop_back();
    return shown;
  }
  void sendKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> arguments = {"send-keys"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    tmux(arguments);
  }
  bool screenShows(const std::string& text) {
    for (const std::string& row : screen(false)) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  }
  bool ended() const { return std::filesystem::exists(status_); }
  // The window and its terminal closed, as a caller's line that drops.
  void closeTerminal() { tmux({"kill-window"}); }
  // The program's exit status once it has ended, else -1.
  int exitStatus() const {
    std::ifstream in(status_);
    int status = -1;
    in >> status;
    return status;
  }

 private:
  std::string tmux(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"-u", "-S", socket_});
    return runProgram(tmux_, arguments, "", {"LC_ALL=C.UTF-8", "TMUX="}).standardOutput;
  }

  std::string tmux_;
  std::string socket_;
  std::string status_;
};

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmux_ = findTmux();
    if (tmux_.empty()) ZEL_SKIP_TEST("tmux is not installed");
  }
  std::string tmux_;
  TempDirectory directory_;
};

TEST_F(TerminalTest, UsageScreenInColoursAndTheCursorBackAfterwards) {
  TmuxWindow window(tmux_, directory_, 80, 25, {});
  ASSERT_TRUE(eventually([&] { return window.ended(); }));
  EXPECT_EQ(window.exitStatus(), 0);
  ASSERT_EQ(window.show("#{pane_width}x#{pane_height}"), "80x25");

  const std::string e = kEscape;
  std::vector<std::string> expected = {
      e + "[91m" + e + "[44m INVALID COMMAND LINE PARAMETERS",
      e + "[97m" + e + "[40m" + rule(53),
      e + "[93m" + e + "[44mCommand Line Parameters:",
      e + "[96m" + e + "[40mZEL [DoorNumber] [Path to ZEL] [Path & CallerInfo File]",
      "",
      e + "[97m" + e + "[44mCommand Line Examples:",
      e + "[96m" + e + "[40mZEL 1 C:\\WC30\\WD C:\\WC30\\WCWORK\\NODE1\\USERINFO.DAT",
      "ZEL 1 C:\\PCB\\WD C:\\PCB\\PCBOARD.SYS",
      e + "[97m" + rule(53),
  };
  expected.resize(25);
  EXPECT_EQ(window.screen(true), expected);
  // Shown again, and where the last line end left it: row 10, column 1.
  EXPECT_EQ(window.show("#{cursor_flag} #{cursor_y},#{cursor_x}"), "1 9,0");
}

TEST_F(TerminalTest, NoColorLeavesEveryCellInTheTerminalsOwnColours) {
  TmuxWindow window(tmux_, directory_, 80, 25, {}, {"NO_COLOR=1"});
  ASSERT_TRUE(eventually([&] { return window.ended(); }));
  std::vector<std::string> expected = {
      " INVALID COMMAND LINE PARAMETERS",
      rule(53),
      "Command Line Parameters:",
      "ZEL [DoorNumber] [Path to ZEL] [Path & CallerInfo File]",
      "",
      "Command Line Examples:",
      "ZEL 1 C:\\WC30\\WD C:\\WC30\\WCWORK\\NODE1\\USERINFO.DAT",
      "ZEL 1 C:\\PCB\\WD C:\\PCB\\PCBOARD.SYS",
      rule(53),
  };
  expected.resize(25);
  EXPECT_EQ(window.screen(true), expected);  // not one colour code
  EXPECT_EQ(window.show("#{cursor_flag} #{cursor_y},#{cursor_x}"), "1 9,0");
}

TEST_F(TerminalTest, ALocaleOfNeitherUtf8NorCp437GetsAsciiStandIns) {
  // No ZEL.CFG: the banner, one status line and the error line, then the end.
  TmuxWindow window(tmux_, directory_, 80, 25,
                    {"1", directory_.path().string(), directory_.path().string() + "/X"},
                    {"LC_ALL=C"});
  ASSERT_TRUE(eventually([&] { return window.ended(); }));
  EXPECT_EQ(window.exitStatus(), 0);
  const std::vector<std::string> screen = window.screen(false);
  ASSERT_GE(screen.size(), 9u);
  EXPECT_EQ(screen[3], std::string(40, '-'));
  EXPECT_EQ(screen[6], std::string(40, '-'));
  EXPECT_EQ(screen[7], "  * Reading User Information...");
  EXPECT_EQ(screen[8].rfind("  * Error:  File ", 0), 0u) << screen[8];
}

TEST_F(TerminalTest, ScrollingOnASmallScreenLeavesTheBottomRowAlone) {
  // Nine usage rows on eight: rows 1 to 7 scroll three times, row 8 never moves.
  TmuxWindow window(tmux_, directory_, 80, 8, {});
  ASSERT_TRUE(eventually([&] { return window.ended(); }));
  const std::vector<std::string> expected = {
      "ZEL [DoorNumber] [Path to ZEL] [Path & CallerInfo File]",
      "",
      "Command Line Examples:",
      "ZEL 1 C:\\WC30\\WD C:\\WC30\\WCWORK\\NODE1\\USERINFO.DAT",
      "ZEL 1 C:\\PCB\\WD C:\\PCB\\PCBOARD.SYS",
      rule(53),
      "",
      "",
  };
  EXPECT_EQ(window.screen(false), expected);
  EXPECT_EQ(window.show("#{cursor_flag} #{cursor_y},#{cursor_x}"), "1 6,0");
}

TEST_F(TerminalTest, FailureInTheHandlerAsksForAKeyAndTheInterruptKeysDoNotStopIt) {
  TmuxWindow window(tmux_, directory_, 80, 25, {"1", "/nonexistent/dir", "X"});
  ASSERT_TRUE(eventually([&] { return window.screenShows("Press any key to return to system"); }));
  EXPECT_EQ(window.show("#{cursor_flag}"), "0");  // hidden while the run goes on

  const std::string e = kEscape;
  const std::vector<std::string> screen = window.screen(true);
  ASSERT_GE(screen.size(), 13u);
  const std::vector<std::string> banner = {
      "",
      e + "[91m" + e + "[40mZEL v1.0",
      "WYN SoftWare",
      e + "[97m" + rule(40),
      e + "[92mCall for latest updates!",
      e + "[95mDoor usage statistics for your BBS",
      e + "[97m" + rule(40),
      "  " + kBullet + e + "[96m Reading User Information...",
      e + "[91m  " + kBullet + e + "[96m Error:  Path Not Found",
      "",
  };
  EXPECT_EQ(std::vector<std::string>(screen.begin(), screen.begin() + 10), banner);
  // The report brings no colours of its own: the terminal's defaults.
  EXPECT_TRUE(std::regex_match(screen[10], std::regex(e + "\\[39m" + e +
                                                      "\\[49mPath not found in line No line "
                                                      "number in module ZEL      at address "
                                                      "[0-9A-F]{4}:[0-9A-F]{4}")))
      << screen[10];
  EXPECT_EQ(screen[11], "");
  EXPECT_EQ(screen[12], "Press any key to return to system");

  window.sendKeys({"C-c", "C-\\", "C-z"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(window.ended()) << "an interrupt key ended the wait, status " << window.exitStatus();

  // A key typed during the short pause before the wait is thrown away, so the
  // key is typed until it is taken.
  ASSERT_TRUE(eventually(
      [&] {
        window.sendKeys({"x"});
        return eventually([&] { return window.ended(); }, 20);
      },
      20));
  EXPECT_EQ(window.exitStatus(), 255);
  const std::vector<std::string> after = window.screen(false);
  ASSERT_GE(after.size(), 14u);
  EXPECT_EQ(after[12], "Press any key to return to system");  // the key is not shown
  EXPECT_EQ(after[13], "");
  EXPECT_EQ(window.show("#{cursor_flag} #{cursor_y},#{cursor_x}"), "1 13,0");
}

TEST_F(TerminalTest, FailureInTheHandlerEndsByItselfWhenNoKeyComes) {
  // The test build of zel, whose key wait is short (kShortKeyWait).
  TmuxWindow window(tmux_, directory_, 80, 25, {"1", "/nonexistent/dir", "X"}, {},
                    "zel-short-key-wait");
  ASSERT_TRUE(eventually([&] { return window.screenShows("Press any key to return to system"); }));
  const auto prompted = std::chrono::steady_clock::now();
  window.sendKeys({"C-c", "C-\\", "C-z"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(window.ended()) << "an interrupt key ended the wait, status " << window.exitStatus();

  ASSERT_TRUE(eventually([&] { return window.ended(); }));
  EXPECT_GE(std::chrono::steady_clock::now() - prompted, std::chrono::milliseconds(2500));
  EXPECT_EQ(window.exitStatus(), 255);
  // Left as a key would leave it.
  const std::vector<std::string> after = window.screen(false);
  ASSERT_GE(after.size(), 14u);
  EXPECT_EQ(after[12], "Press any key to return to system");
  EXPECT_EQ(after[13], "");
  EXPECT_EQ(window.show("#{cursor_flag} #{cursor_y},#{cursor_x}"), "1 13,0");
}

TEST_F(TerminalTest, EndedBySigtermDuringTheKeyWaitItStillLeavesTheTerminalSound) {
  TmuxWindow window(tmux_, directory_, 80, 25, {"1", "/nonexistent/dir", "X"});
  ASSERT_TRUE(eventually([&] { return window.screenShows("Press any key to return to system"); }));
  const pid_t zel = childRunning(std::stoi(window.show("#{pane_pid}")), "zel");
  ASSERT_GT(zel, 0);
  ASSERT_EQ(kill(zel, SIGTERM), 0);
  ASSERT_TRUE(eventually([&] { return window.ended(); }));
  EXPECT_EQ(window.exitStatus(), 128 + SIGTERM);
  EXPECT_EQ(window.show("#{cursor_flag}"), "1");
  // Echo is back: what is typed now shows.
  window.sendKeys({"typed"});
  EXPECT_TRUE(eventually([&] { return window.screenShows("typed"); }));
}

// A ZEL directory that keeps a history, with door 1, and a caller on node 3.
class LauncherTerminalTest : public TerminalTest {
 protected:
  void SetUp() override {
    TerminalTest::SetUp();
    if (IsSkipped()) return;
    const std::string dir = directory_.path().string();
    ASSERT_EQ(runProgram(builtProgram("zel-setup"), {"init", dir, "--door", "Chess"}).exitStatus,
              0);
    ASSERT_EQ(runProgram(builtProgram("zel-setup"), {"config", dir, "history", "on"}).exitStatus,
              0);
    std::string doorSys;
    for (int line = 1; line <= 52; ++line)
      doorSys += (line == 4 ? "3" : line == 10 ? "ANN SMITH" : "") + std::string("\r\n");
    directory_.write("DOOR.SYS", doorSys);
  }
  // zel-door 1 DIR DOOR.SYS -- sh -c SCRIPT, the door's process id in DOOR.PID.
  // The window's shell takes each word in single quotes: the script has none.
  std::vector<std::string> launcher(const std::string& script) {
    return {"1",
            directory_.path().string(),
            directory_ / "DOOR.SYS",
            "--",
            "sh",
            "-c",
            "echo $$ > \"" + (directory_ / "DOOR.PID") + "\"; " + script};
  }
  // The end lines in USAGE.LOG.
  std::vector<std::string> ends() {
    std::vector<std::string> found;
    std::stringstream lines(directory_.read("USAGE.LOG"));
    for (std::string line; std::getline(lines, line);)
      if (line.find(",end,") != std::string::npos) found.push_back(line);
    return found;
  }
};

// The door draws in colour, waits for one key and exits with a status of its
// choosing: the caller sees the door alone, and the visit's seconds are those the
// test measured around it.
TEST_F(LauncherTerminalTest, ADoorDrawsReadsAKeyAndItsVisitIsTimedAndItsStatusPassedOn) {
  const std::string door =
      "printf \"\\033[1;33mPLAY CHESS\\033[0m\\r\\nPress a key: \"; stty -icanon -echo; "
      "k=$(dd bs=1 count=1 2>/dev/null); stty sane; printf \"\\r\\nGot %s\\r\\n\" \"$k\"; "
      "[ \"$k\" = q ] && exit 5; exit 1";
  const auto started = std::chrono::steady_clock::now();
  TmuxWindow window(tmux_, directory_, 80, 25, launcher(door), {}, "zel-door");
  ASSERT_TRUE(eventually([&] { return window.screenShows("Press a key:"); }));
  const auto drawn = std::chrono::steady_clock::now();
  // Nothing of the launcher's before the door's first row.
  EXPECT_EQ(window.screen(true).front(), kEscape + "[1m" + kEscape + "[33mPLAY CHESS");
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const auto keyed = std::chrono::steady_clock::now();
  window.sendKeys({"q"});
  ASSERT_TRUE(eventually([&] { return window.ended(); }));
  const auto ended = std::chrono::steady_clock::now();
  EXPECT_EQ(window.exitStatus(), 5);
  EXPECT_TRUE(window.screenShows("Got q"));

  const std::vector<std::string> found = ends();
  ASSERT_EQ(found.size(), 1u);
  std::smatch parts;
  ASSERT_TRUE(std::regex_match(found[0], parts,
                               std::regex(R"(\S+,\S+,1,3,"ANN SMITH",end,(\d+),exit 5\r)")))
      << found[0];
  // Within the window measured, to the nearest second: no less than the door
  // waited for its key, no more than the whole run took.
  const auto seconds = [](auto span) { return std::chrono::duration<double>(span).count(); };
  const double recorded = std::stod(parts[1]);
  EXPECT_GE(recorded, seconds(keyed - drawn) - 0.5);
  EXPECT_LE(recorded, seconds(ended - started) + 0.5);
}

// The caller hangs up: the terminal goes, the door (which reads nothing meanwhile)
// is sent SIGHUP, and the visit's end says so.
TEST_F(LauncherTerminalTest, ATerminalThatGoesIsAHangUpAndTheDoorGoesWithIt) {
  TmuxWindow window(tmux_, directory_, 80, 25,
                    launcher("printf \"Waiting \"; while :; do sleep 1; done"), {}, "zel-door");
  ASSERT_TRUE(eventually([&] { return window.screenShows("Waiting"); }));
  ASSERT_TRUE(eventually([&] { return !directory_.read("DOOR.PID").empty(); }));
  const pid_t door = std::stoi(directory_.read("DOOR.PID"));
  window.closeTerminal();
  ASSERT_TRUE(eventually([&] { return ends().size() == 1; }));
  EXPECT_TRUE(
      std::regex_match(ends()[0], std::regex(R"(\S+,\S+,1,3,"ANN SMITH",end,\d+,hangup\r)")))
      << ends()[0];
  EXPECT_TRUE(eventually([&] { return kill(door, 0) != 0; }));
}

}  // namespace
}  // namespace zel
