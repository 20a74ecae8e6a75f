// zel-setup preview on a real terminal: tmux shows it in a window, and the screen
// is read back with its colours while the preview waits between pages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/program_run.h"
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
  PreviewWindow(const TempDirectory& directory, const std::string& menuFile)
      : socket_(directory / "tmux.socket"), status_(directory / "status") {
    directory.write("tmux.conf",
                    "set -g status off\nset -g default-shell /bin/sh\n"
                    "set -g default-terminal xterm-256color\n");
    const std::string script = "echo OLD TEXT; " + shellWord(builtProgram("zel-setup")) +
                               " preview " + shellWord(menuFile) + "; echo $? > " +
                               shellWord(status_) + "; exec sleep 600";
    tmux({"-f", directory / "tmux.conf", "new-session", "-d", "-x", "80", "-y", "25", "-e",
          "LC_ALL=C.UTF-8", script});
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
  if (access("/usr/bin/tmux", X_OK) != 0) GTEST_SKIP() << "tmux is not installed";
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

}  // namespace
}  // namespace zel::testing
