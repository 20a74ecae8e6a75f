// zel-setup preview on a real terminal: tmux shows it in a window, and the screen
// is read back with its colours while the preview waits between pages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/program_run.h"
#include "support/skip_test.h"
#include "support/temp_directory.h"

namespace zel::testing {
namespace {

std::string shellWord(const std::string& word) { return "'" + word + "'"; }

// Waits, within a generous bound, for `done`; the bound only keeps a broken
// preview from hanging the suite.
template <typename Condition>
bool eventually(Condition done) {
  for (int tries = 0; tries < 200; ++tries) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

// A tmux server on a private socket with one 80x25 window running the preview;
// the window stays open after it ends, and its exit status goes to a file.
class PreviewWindow {
 public:
  // `environment` ("NAME=value" each) is the preview's, on top of a UTF-8 locale.
  PreviewWindow(const TempDirectory& directory, const std::string& menuFile,
                const std::vector<std::string>& environment = {})
      : socket_(directory / "tmux.socket"), status_(directory / "status") {
    directory.write("tmux.conf",
                    "set -g status off\nset -g default-shell /bin/sh\n"
                    "set -g default-terminal xterm-256color\n");
    const std::string script = "echo OLD TEXT; " + shellWord(builtProgram("zel-setup")) +
                               " preview " + shellWord(menuFile) + "; echo $? > " +
                               shellWord(status_) + "; exec sleep 600";
    std::vector<std::string> session = {
        "-f", directory / "tmux.conf", "new-session", "-d", "-x", "80", "-y", "25",
        "-e", "LC_ALL=C.UTF-8"};
    for (const std::string& variable : environment) session.insert(session.end(), {"-e", variable});
    session.push_back(script);
    tmux(session);
  }
  ~PreviewWindow() { tmux({"kill-server"}); }

  std::string screen(bool colours) {
    std::vector<std::string> arguments = {"capture-pane", "-p"};
    if (colours) arguments.push_back("-e");
    return tmux(arguments);
  }
  void sendKey(const std::string& key) { tmux({"send-keys", key}); }
  std::string status() {
    std::ifstream in(status_);
    std::string text;
    std::getline(in, text);
    return text;
  }

 private:
  std::string tmux(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"-S", socket_});
    return runProgram("/usr/bin/tmux", arguments).standardOutput;
  }
  std::string socket_;
  std::string status_;
};

TEST(PreviewOnATerminal, ClearsShowsColoursAndWaitsForAKeyBetweenPages) {
  if (access("/usr/bin/tmux", X_OK) != 0) ZEL_SKIP_TEST("tmux is not installed");
  TempDirectory directory;
  directory.write("MENU", "@CLS@@X0CFirst page \xC4\xC4@X0F\r\n@MORE@\r\n@X0ASecond page@X0F\r\n");
  PreviewWindow window(directory, directory / "MENU");

  ASSERT_TRUE(eventually([&] { return window.screen(false).find("-- more") != std::string::npos; }))
      << window.screen(false);
  const std::string firstPage = window.screen(false);
  EXPECT_EQ(firstPage.find("OLD TEXT"), std::string::npos) << firstPage;  // @CLS@ cleared it
  EXPECT_EQ(firstPage.rfind("First page ──\n-- more: press a key --", 0), 0u) << firstPage;
  EXPECT_EQ(firstPage.find("Second page"), std::string::npos);
  // Light red, as "@X0C" asks: the bright red of the terminal's palette.
  EXPECT_NE(window.screen(true).find("\x1b[91m"), std::string::npos) << window.screen(true);
  EXPECT_EQ(window.status(), "");  // still waiting

  window.sendKey("x");
  ASSERT_TRUE(eventually([&] { return window.status() == "0"; })) << window.screen(false);
  const std::string secondPage = window.screen(false);
  EXPECT_NE(secondPage.find("First page ──\nSecond page\n"), std::string::npos) << secondPage;
  EXPECT_EQ(secondPage.find("-- more"), std::string::npos) << secondPage;
}

TEST(PreviewOnATerminal, AsciiStandInsWithoutUtf8OrCp437AndNoColoursWithNoColor) {
  if (access("/usr/bin/tmux", X_OK) != 0) ZEL_SKIP_TEST("tmux is not installed");
  TempDirectory directory;
  directory.write("MENU",
                  "@CLS@@X0C\xDA\xC4\xC4\xBF@X0F\r\n@X0A\xB3\xFE \xB3\r\n\xC0\xC4\xC4\xD9\r\n");
  PreviewWindow window(directory, directory / "MENU", {"LC_ALL=C", "NO_COLOR=1"});
  ASSERT_TRUE(eventually([&] { return window.status() == "0"; })) << window.screen(false);
  EXPECT_EQ(window.screen(false).rfind("+--+\n|* |\n+--+\n", 0), 0u) << window.screen(false);
  EXPECT_EQ(window.screen(true).find("\x1b["), std::string::npos) << window.screen(true);
}

TEST(PreviewOnATerminal, ShowsAnAnsiMenuWholeWithoutItsRecord) {
  if (access("/usr/bin/tmux", X_OK) != 0) ZEL_SKIP_TEST("tmux is not installed");
  TempDirectory directory;
  directory.write("MENU.ANS",
                  "\x1B[0m\x1B[2J\x1B[H\x1B[0;1;33;40mYellow \xC4\xC4\x1B[0;1;37;40m\r\n"
                  "\x1B[0;36;40mCyan\r\n\x1A"
                  "SAUCE00Doors menu");
  PreviewWindow window(directory, directory / "MENU.ANS");

  ASSERT_TRUE(eventually([&] { return window.status() == "0"; })) << window.screen(false);
  const std::string screen = window.screen(false);
  EXPECT_EQ(screen.rfind("Yellow ──\nCyan\n", 0), 0u) << screen;  // the clear took OLD TEXT
  EXPECT_EQ(screen.find("SAUCE"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("-- more"), std::string::npos) << screen;
  // Bright yellow, then cyan, on the terminal's palette.
  const std::string colours = window.screen(true);
  EXPECT_NE(colours.find("\x1b[93m"), std::string::npos) << colours;
  EXPECT_NE(colours.find("\x1b[36m"), std::string::npos) << colours;
}

}  // namespace
}  // namespace zel::testing
