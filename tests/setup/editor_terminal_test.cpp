// zel-setup edit on a real terminal: tmux runs the editor in a window, keys are
// sent as a sysop types them, and the screen is read back; what the editor
// saves is compared byte for byte with what add and config write.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/program_run.h"
#include "support/skip_test.h"
#include "support/temp_directory.h"

namespace zel::testing {
namespace {

namespace fs = std::filesystem;

const std::string kSeparator = "\xE2\x94\x82";  // the box line between fields and preview

std::string shellWord(const std::string& word) { return "'" + word + "'"; }

template <typename Condition>
bool eventually(Condition done) {
  for (int tries = 0; tries < 200; ++tries) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string withoutTrailingBlanks(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

ProgramResult setup(const std::vector<std::string>& arguments) {
  return runProgram(builtProgram("zel-setup"), arguments, "", {"LC_ALL=C.UTF-8"});
}

// A tmux server on a private socket with one window running the editor on
// `zelDirectory`; its exit status goes to a file.
class EditorWindow {
 public:
  // `environment` ("NAME=value" each) on top of a UTF-8 locale.
  EditorWindow(const TempDirectory& directory, const std::string& zelDirectory, int columns,
               int rows, const std::vector<std::string>& environment = {})
      : socket_(directory / "tmux.socket"), status_(directory / "status") {
    directory.write("tmux.conf",
                    "set -g status off\nset -g default-shell /bin/sh\n"
                    "set -g default-terminal xterm-256color\n");
    const std::string script =
        shellWord(builtProgram("zel-setup")) + " edit " + shellWord(zelDirectory) + "; echo $? > " +
        shellWord(status_) + ".new; stty -a > " + shellWord(directory / "modes") + "; mv " +
        shellWord(status_) + ".new " + shellWord(status_) + "; exec sleep 600";
    std::vector<std::string> session = {
        "-f", directory / "tmux.conf", "new-session", "-d",
        "-x", std::to_string(columns), "-y",          std::to_string(rows),
        "-e", "LC_ALL=C.UTF-8"};
    for (const std::string& variable : environment) session.insert(session.end(), {"-e", variable});
    session.push_back(script);
    tmux(session);
  }
  ~EditorWindow() { tmux({"kill-server"}); }
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;

  std::vector<std::string> screen() { return linesOf(tmux({"capture-pane", "-p"})); }
  std::string screenText() { return tmux({"capture-pane", "-p"}); }
  std::string screenWithColours() { return tmux({"capture-pane", "-p", "-e"}); }
  // The editor, the one child of the window's shell.
  pid_t editor() {
    const std::string shell = tmux({"list-panes", "-F", "#{pane_pid}"});
    const std::string children = fileBytes("/proc/" + std::to_string(std::stoi(shell)) + "/task/" +
                                           std::to_string(std::stoi(shell)) + "/children");
    return children.empty() ? 0 : static_cast<pid_t>(std::stoi(children));
  }
  bool shows(const std::string& text) { return screenText().find(text) != std::string::npos; }
  void keys(const std::vector<std::string>& names) {
    for (const std::string& name : names) tmux({"send-keys", name});
  }
  void type(const std::string& text) { tmux({"send-keys", "-l", text}); }
  void resize(int columns, int rows) {
    tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
  }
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

struct SavedFiles {
  std::string configuration, database, menu;
};

SavedFiles savedFiles(const std::string& zelDirectory) {
  return {fileBytes(zelDirectory + "/ZEL.CFG"), fileBytes(zelDirectory + "/ZEL.DAT"),
          fileBytes(zelDirectory + "/DOORS.MNU")};
}

TEST(EditorOnATerminal, SavesADoorAndAPickedColourAsAddAndConfigWriteThem) {
  if (access("/usr/bin/tmux", X_OK) != 0) ZEL_SKIP_TEST("tmux is not installed");
  TempDirectory directory;
  const std::string board = directory / "BOARD";
  ASSERT_EQ(setup({"init", board}).exitStatus, 0);
  fs::copy(board, directory / "FRESH");
  std::vector<std::string> preview;
  {
    EditorWindow window(directory, board, 132, 50);
    ASSERT_TRUE(eventually([&] { return window.shows("Esc quit"); })) << window.screenText();
    // A layout zel does not know is refused beside its field and never saved.
    window.keys({"Tab", "End", "Up", "Enter"});
    window.type("NONSENSE");
    window.keys({"Enter"});
    ASSERT_TRUE(eventually([&] { return window.shows("refused: NONSENSE"); }))
        << window.screenText();
    EXPECT_TRUE(window.shows("\"NONSENSE\" is no layout")) << window.screenText();
    // The title's colour picked: light red (C) on blue (1).
    window.keys({"Home", "Down", "Down", "Down", "Down", "Enter"});
    ASSERT_TRUE(eventually([&] { return window.shows("colour of title-code"); }));
    window.keys({"Right", "Right", "Right", "Right", "Right", "Down"});
    ASSERT_TRUE(eventually([&] { return window.shows("code: @1C@"); })) << window.screenText();
    window.keys({"Enter", "BTab", "a"});
    window.type("Tetris Arena");
    window.keys({"Enter"});
    ASSERT_TRUE(eventually([&] { return window.shows("new Tetris Arena"); }))
        << window.screenText();
    ASSERT_TRUE(eventually([&] { return window.shows("1" + kSeparator + "Tetris Arena"); }))
        << window.screenText();
    for (const std::string& line : window.screen()) {
      const std::size_t at = line.find(kSeparator);
      if (at != std::string::npos) preview.push_back(withoutTrailingBlanks(line.substr(at + 3)));
    }
    EXPECT_EQ(fileBytes(board + "/ZEL.DAT"), fileBytes(directory / "FRESH/ZEL.DAT"))
        << "nothing is written before the save";
    window.keys({"C-s"});
    ASSERT_TRUE(eventually([&] { return window.shows("Saved; the doors menu is rewritten."); }))
        << window.screenText();
    // The smallest screen: everything redrawn to it.
    window.resize(80, 24);
    ASSERT_TRUE(eventually([&] {
      const std::vector<std::string> rows = window.screen();
      return rows.size() >= 24 && rows[23].find("Esc quit") != std::string::npos &&
             rows[1].rfind("    1 Tetris Arena", 0) == 0 && rows[1].find(kSeparator) == 40;
    })) << window.screenText();
    window.keys({"Escape"});
    ASSERT_TRUE(eventually([&] { return window.status() == "0"; })) << window.screenText();
  }
  const SavedFiles edited = savedFiles(board);
  EXPECT_EQ(edited.configuration.find("NONSENSE"), std::string::npos);

  // The same changes made by the commands, on the same directory as it was.
  fs::remove_all(board);
  fs::copy(directory / "FRESH", board);
  ASSERT_EQ(setup({"add", board, "Tetris Arena"}).exitStatus, 0);
  ASSERT_EQ(setup({"config", board, "title-code", "@1C@"}).exitStatus, 0);
  const SavedFiles commands = savedFiles(board);
  EXPECT_EQ(edited.configuration, commands.configuration);
  EXPECT_EQ(edited.database, commands.database);
  EXPECT_EQ(edited.menu, commands.menu);

  // The preview pane held the menu's rows before anything was saved.
  const std::vector<std::string> menuRows =
      linesOf(setup({"preview", board + "/DOORS.MNU"}).standardOutput);
  ASSERT_GE(preview.size(), menuRows.size());
  for (std::size_t row = 0; row < menuRows.size(); ++row)
    EXPECT_EQ(preview[row], withoutTrailingBlanks(menuRows[row])) << "row " << row;
  for (std::size_t row = menuRows.size(); row < preview.size(); ++row)
    EXPECT_EQ(preview[row], "") << "row " << row;
}

TEST(EditorOnATerminal, ReportsAChangeByAnotherCommandAndAsksBeforeLosingAnEdit) {
  if (access("/usr/bin/tmux", X_OK) != 0) ZEL_SKIP_TEST("tmux is not installed");
  TempDirectory directory;
  const std::string board = directory / "BOARD";
  ASSERT_EQ(setup({"init", board}).exitStatus, 0);
  EditorWindow window(directory, board, 80, 24);
  ASSERT_TRUE(eventually([&] { return window.shows("Esc quit"); })) << window.screenText();
  window.keys({"Tab", "Down", "Down", "Enter"});
  window.type("Mine");
  window.keys({"Enter"});
  ASSERT_TRUE(eventually([&] { return window.shows(kSeparator + "Mine"); })) << window.screenText();
  ASSERT_EQ(setup({"config", board, "title", "Theirs"}).exitStatus, 0);
  window.keys({"C-s"});
  ASSERT_TRUE(eventually([&] { return window.shows("Another command changed title"); }))
      << window.screenText();
  EXPECT_TRUE(window.shows("title                    Theirs refused")) << window.screenText();
  // The next key shows the field's refusal in full.
  window.keys({"Down", "Up"});
  ASSERT_TRUE(eventually([&] { return window.shows("changed title meanwhile to \"Theirs\""); }))
      << window.screenText();
  EXPECT_NE(fileBytes(board + "/ZEL.CFG").find("TITLE=Theirs\r\n"), std::string::npos);
  EXPECT_EQ(fileBytes(board + "/ZEL.CFG").find("Mine"), std::string::npos);

  // An edit not saved is not lost to Esc without a question.
  window.keys({"Enter"});
  window.type("X");
  window.keys({"Enter", "Escape"});
  ASSERT_TRUE(eventually([&] { return window.shows("Unsaved changes"); })) << window.screenText();
  window.keys({"q"});
  ASSERT_TRUE(eventually([&] { return window.status() == "0"; })) << window.screenText();
  EXPECT_NE(fileBytes(board + "/ZEL.CFG").find("TITLE=Theirs\r\n"), std::string::npos);
}

TEST(EditorOnATerminal, ReadableWithoutColoursAndTheTerminalGivenBackByCtrlCOrTermination) {
  if (access("/usr/bin/tmux", X_OK) != 0) ZEL_SKIP_TEST("tmux is not installed");
  const struct {
    const char* how;
    bool signal;
    const char* status;
  } cases[] = {{"Ctrl-C", false, "0"}, {"SIGTERM", true, "143"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    TempDirectory directory;
    const std::string board = directory / "BOARD";
    ASSERT_EQ(setup({"init", board}).exitStatus, 0);
    EditorWindow window(directory, board, 80, 24, {"NO_COLOR=1"});
    ASSERT_TRUE(eventually([&] { return window.shows("Esc quit"); })) << window.screenText();
    window.keys({"Tab", "Down", "Enter"});
    ASSERT_TRUE(eventually([&] { return window.shows("\xE2\x96\xBAmenu"); }))
        << window.screenText();
    // No colour anywhere: the chosen field is told by its pointer, the screen by [ ].
    EXPECT_TRUE(window.shows("[Display]"));
    const std::string coloured = window.screenWithColours();
    for (const char* code : {"\x1b[3", "\x1b[4", "\x1b[9", "\x1b[1"})
      EXPECT_EQ(coloured.find(code), std::string::npos) << coloured;
    if (c.signal) {
      ASSERT_GT(window.editor(), 0);
      ASSERT_EQ(kill(window.editor(), SIGTERM), 0);
    } else {
      window.keys({"C-c"});
    }
    ASSERT_TRUE(eventually([&] { return window.status() == c.status; })) << window.screenText();
    const std::string modes = fileBytes(directory / "modes");
    ASSERT_NE(modes.find("icanon"), std::string::npos) << modes;
    for (const char* raw : {"-icanon", "-echo ", "-isig", "-icrnl", "-opost"})
      EXPECT_EQ(modes.find(raw), std::string::npos) << raw << " in " << modes;
    EXPECT_FALSE(window.shows("Esc quit")) << "the main screen is back";
  }
}

}  // namespace
}  // namespace zel::testing
