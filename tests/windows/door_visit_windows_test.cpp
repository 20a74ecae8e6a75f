// zel-door.exe around a Windows door program (zel-test-door.exe): the door's
// exit code is the launcher's status, the use is counted and its end recorded in
// USAGE.LOG, a limited door keeps a second caller out while the first plays, and
// a killed launcher takes its door with it. The console's Ctrl-C and Ctrl-Break
// are not tried here: Wine 8 cannot raise a console control event
// (GenerateConsoleCtrlEvent fails with ERROR_INVALID_HANDLE, on a console of the
// process's own or on a terminal's), so only Windows itself could show them.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "faults/usage_history_lines.h"
#include "faults/zel_directory_fixture.h"
#include "support/program_run.h"
#include "support/temp_directory.h"

namespace zel::testing {
namespace {

// DOOR.SYS for node `node`: the node on line 4, the name on line 10.
std::string doorSys(int node) {
  std::string file;
  for (int line = 1; line <= 52; ++line) {
    if (line == 4) file += std::to_string(node);
    if (line == 10) file += "CALLER " + std::to_string(node);
    file += "\r\n";
  }
  return file;
}

class WindowsDoorVisit : public ::testing::Test {
 protected:
  void SetUp() override {
    writeZelDirectory(directory_, 3);
    switchHistoryOn(directory_);
  }
  // zel-door DOOR DIR NODEn\DOOR.SYS -- zel-test-door.exe STATUS [MILLISECONDS ...]
  ProgramResult visit(int door, int node, const std::vector<std::string>& doorWords) {
    const std::string caller = "NODE" + std::to_string(node) + "/DOOR.SYS";
    if (!directory_.exists(caller)) {
      std::filesystem::create_directories(directory_.path() / ("NODE" + std::to_string(node)));
      directory_.write(caller, doorSys(node));
    }
    std::vector<std::string> arguments = {std::to_string(door), directory_.path().string(),
                                          directory_ / caller, "--", builtProgram("zel-test-door")};
    arguments.insert(arguments.end(), doorWords.begin(), doorWords.end());
    return runProgram(builtProgram("zel-door"), arguments);
  }
  // USAGE.LOG's lines after its heading.
  std::vector<std::string> history() const {
    std::vector<std::string> lines;
    const std::string text = directory_.read("USAGE.LOG");
    for (std::size_t at = text.find("\r\n"); at != std::string::npos && at + 2 < text.size();) {
      const std::size_t next = text.find("\r\n", at + 2);
      lines.push_back(text.substr(at + 2, next - at - 2));
      at = next;
    }
    return lines;
  }
  // zel-door.exe started and left running, as a board starts it (`flags` its
  // creation flags), its standard handles the null device; the door writes its
  // process id to DOOR.PID.
  PROCESS_INFORMATION startVisit(int node, const std::string& milliseconds, DWORD flags) {
    const std::string caller = "NODE" + std::to_string(node) + "/DOOR.SYS";
    if (!directory_.exists(caller)) {
      std::filesystem::create_directories(directory_.path() / ("NODE" + std::to_string(node)));
      directory_.write(caller, doorSys(node));
    }
    std::string line = "\"" + builtProgram("zel-door") + "\" 1 \"" + directory_.path().string() +
                       "\" \"" + (directory_ / caller) + "\" -- \"" +
                       builtProgram("zel-test-door") + "\" 0 " + milliseconds + " \"" +
                       (directory_ / "DOOR.PID") + "\"";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE none =
        CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = none;
    PROCESS_INFORMATION process{};
    EXPECT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, flags, nullptr,
                               nullptr, &startup, &process))
        << GetLastError();
    CloseHandle(none);
    CloseHandle(process.hThread);
    return process;
  }
  // The door's process, once it has written its id (nothing after thirty seconds).
  HANDLE doorProcess() const {
    for (int look = 0; look < 600 && !directory_.exists("DOOR.PID"); ++look) Sleep(50);
    if (!directory_.exists("DOOR.PID")) return nullptr;
    return OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                       static_cast<DWORD>(std::stoul(directory_.read("DOOR.PID"))));
  }
  std::string now() const {
    return runProgram(builtProgram("zel-setup"), {"now", directory_.path().string()})
        .standardOutput;
  }
  TempDirectory directory_;
};

TEST_F(WindowsDoorVisit, TheDoorsExitCodeIsTheLaunchersStatusAndItsUseAndEndAreRecorded) {
  const struct {
    const char* status;
    int expected;
  } cases[] = {{"0", 0}, {"7", 7}, {"255", 255}};
  long used = timesUsed(directory_.read("ZEL.DAT"), 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    const ProgramResult run = visit(2, 3, {c.status});
    EXPECT_EQ(run.exitStatus, c.expected);
    // Only the door's own words reach the caller.
    EXPECT_EQ(run.standardOutput, "door is open\r\n");
    EXPECT_EQ(timesUsed(directory_.read("ZEL.DAT"), 2), ++used);
    const std::vector<std::string> lines = history();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(lines[lines.size() - 2],
                                 std::regex(R"(\S+,\d\d:\d\d:\d\d,2,3,"CALLER 3")")))
        << lines[lines.size() - 2];
    EXPECT_TRUE(std::regex_match(
        lines.back(),
        std::regex(std::string(R"(\S+,\d\d:\d\d:\d\d,2,3,"CALLER 3",end,\d+,exit )") + c.status)))
        << lines.back();
  }
  EXPECT_EQ(history().size(), 6u);
  EXPECT_FALSE(directory_.exists("ERROR.LOG"));

  // A door program that is not there: 127, recorded, the use still counted.
  const std::vector<std::string> missing = {"2", directory_.path().string(),
                                            directory_ / "NODE3/DOOR.SYS", "--",
                                            (directory_ / "NO-SUCH-DOOR.EXE")};
  EXPECT_EQ(runProgram(builtProgram("zel-door"), missing).exitStatus, 127);
  EXPECT_TRUE(history().back().ends_with(",exit 127")) << history().back();
  EXPECT_EQ(timesUsed(directory_.read("ZEL.DAT"), 2), used + 1);
}

TEST_F(WindowsDoorVisit, AVisitsSecondsAreTheDoorsAndALimitedDoorShowsTheNextCallerItIsBusy) {
  ASSERT_EQ(runProgram(builtProgram("zel-setup"),
                       {"config", directory_.path().string(), "limit", "1", "1"})
                .exitStatus,
            0);
  const long before = timesUsed(directory_.read("ZEL.DAT"), 1);
  const auto started = std::chrono::steady_clock::now();
  ProgramResult first;
  // Four seconds at least, then until the test has looked: still playing however slow Wine is.
  std::thread playing([&] { first = visit(1, 1, {"5", "4000", "-", directory_ / "RELEASE"}); });
  std::string shown;
  const auto deadline = started + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline &&
         (shown = now()).find("CALLER 1") == std::string::npos)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_NE(shown.find("CALLER 1"), std::string::npos) << shown;
  // The holder is on record from the moment it holds its place, before its use is
  // counted: the count is taken once the use is in.
  std::string counted = directory_.read("ZEL.DAT");
  while (std::chrono::steady_clock::now() < deadline && timesUsed(counted, 1) == before) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    counted = directory_.read("ZEL.DAT");
  }
  EXPECT_EQ(timesUsed(counted, 1), before + 1);
  const ProgramResult second = visit(1, 2, {"0"});
  const bool stillPlaying = now().find("CALLER 1") != std::string::npos;
  directory_.write("RELEASE", "");
  playing.join();
  const auto played =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);

  ASSERT_TRUE(stillPlaying) << "the first door ended before the second caller came";
  EXPECT_EQ(second.exitStatus, 75);
  EXPECT_NE(second.standardOutput.find("Door 1, Door 1, is in use by CALLER 1 on node 1 since "),
            std::string::npos)
      << second.standardOutput;
  EXPECT_EQ(first.exitStatus, 5);
  EXPECT_EQ(timesUsed(counted, 1), timesUsed(directory_.read("ZEL.DAT"), 1));
  const std::vector<std::string> lines = history();
  ASSERT_EQ(lines.size(), 2u);  // the refused caller counted nowhere
  const std::smatch end = [&] {
    std::smatch match;
    std::regex_match(lines[1], match, std::regex(R"(\S+,\S+,1,1,"CALLER 1",end,(\d+),exit 5)"));
    return match;
  }();
  ASSERT_FALSE(end.empty()) << lines[1];
  const long seconds = std::stol(end[1]);
  EXPECT_GE(seconds, 4);
  EXPECT_LE(seconds, played.count() + 1);
  EXPECT_EQ(now(), "Nobody is playing a door now.\n");
}

TEST_F(WindowsDoorVisit, AKilledLauncherTakesItsDoorWithItAndTheNodesNextVisitClosesItAsUnseen) {
  const PROCESS_INFORMATION launcher = startVisit(1, "60000", 0);
  const HANDLE door = doorProcess();
  ASSERT_NE(door, nullptr);
  ASSERT_EQ(WaitForSingleObject(door, 0), WAIT_TIMEOUT);
  TerminateProcess(launcher.hProcess, 9);
  CloseHandle(launcher.hProcess);
  // The job the door is in ends with the launcher's handle of it (within thirty
  // seconds: Wine on a busy machine).
  EXPECT_EQ(WaitForSingleObject(door, 30000), WAIT_OBJECT_0) << "the door outlived its launcher";
  CloseHandle(door);
  EXPECT_EQ(now(), "Nobody is playing a door now.\n");
  EXPECT_EQ(visit(2, 1, {"0"}).exitStatus, 0);
  // The killed visit's use, the next one's, the killed one closed as unseen, the next one's end.
  const std::vector<std::string> lines = history();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(std::regex_match(lines[2], std::regex(R"(\S+,\S+,1,1,"CALLER 1",end,0,unseen)")))
      << lines[2];
}

}  // namespace
}  // namespace zel::testing
