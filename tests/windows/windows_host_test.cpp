// What only Windows has: drive letters that are the machine's own, share modes,
// LockFileEx between processes, and a BBS that holds its menu or its usage
// history open while zel or zel-setup replaces it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/files/file_name.h"
#include "foundation/files/file_operations.h"
#include "foundation/files/text_file_writer.h"
#include "foundation/files/text_line_reader.h"
#include "support/program_run.h"
#include "support/run_error_code.h"
#include "support/temp_directory.h"

namespace zel::testing {
namespace {

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// A letter that names no drive of this machine; 0 when every letter does.
char missingDrive() {
  const DWORD drives = GetLogicalDrives();
  for (char letter = 'Z'; letter >= 'D'; --letter) {
    if ((drives & (DWORD{1} << (letter - 'A'))) == 0) return letter;
  }
  return 0;
}

std::wstring wide(const std::string& path) { return std::filesystem::path(path).wstring(); }

// Another program's handle on `path`, opened with `share`.
class HeldFile {
 public:
  HeldFile(const std::string& path, DWORD access, DWORD share)
      : handle_(CreateFileW(wide(path).c_str(), access, share, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
  // Everything the handle reads from the start.
  std::string contents() const {
    std::string bytes;
    char buffer[4096];
    OVERLAPPED at{};
    DWORD got = 0;
    while (ReadFile(handle_, buffer, sizeof buffer, &got, &at) && got > 0) {
      bytes.append(buffer, got);
      at.Offset += got;
    }
    return bytes;
  }

 private:
  HANDLE handle_;
};

TEST(WindowsNames, DriveLettersAreTheMachinesOwn) {
  TempDirectory directory;
  const std::string native = directory.path().string();  // «C:\users\...\zel-test-1»
  ASSERT_GE(native.size(), 3u);
  ASSERT_EQ(native[1], ':');
  const char drive = upper(native.substr(0, 1))[0];
  const std::string root = std::string(1, drive) + ":\\";

  // Either separator, either case: one file, one comparison key, on its own drive.
  const FileName written = resolveFileName(upper(native) + "\\MENU.TXT");
  const FileName other = resolveFileName(directory.path().generic_string() + "/menu.txt");
  EXPECT_EQ(written.comparisonKey, other.comparisonKey);
  EXPECT_EQ(written.absolute.substr(0, 3), root);
  EXPECT_EQ(upper(written.hostPath), upper(directory.path().generic_string() + "/MENU.TXT"));

  // "X:NAME" is "X:\NAME"; a name without a letter is on the working directory's drive.
  EXPECT_EQ(resolveFileName(std::string(1, drive) + ":ZEL.CFG").absolute, root + "ZEL.CFG");
  EXPECT_EQ(resolveFileName("\\ZEL\\ZEL.CFG").absolute.substr(1, 2), ":\\");

  // A letter with no drive is 68, and ZEL_DRIVE_ mappings are for POSIX hosts only.
  const char missing = missingDrive();
  ASSERT_NE(missing, 0);
  const std::string variable = std::string("ZEL_DRIVE_") + missing;
  SetEnvironmentVariableA(variable.c_str(), native.c_str());
  _putenv_s(variable.c_str(), native.c_str());
  EXPECT_EQ(runErrorCode([&] {
              resolveFileName(std::string{missing, ':', '\\'} + "ZEL.CFG");
            }),
            68);
  _putenv_s(variable.c_str(), "");
}

TEST(WindowsNames, ReservedDeviceNamesAreNoFiles) {
  TempDirectory directory;
  for (const char* device : {"NUL", "CON", "COM1", "LPT1", "nul.txt"}) {
    SCOPED_TRACE(device);
    TextLineReader reader;
    EXPECT_EQ(runErrorCode([&] { reader.open(directory / device); }), 75);
    TextFileWriter menu;
    EXPECT_EQ(runErrorCode([&] { menu.openForReplacement(directory / device); }), 75);
  }
}

TEST(WindowsSharing, OpenFilesLetOthersReadAndWriteAndHeldFilesAreRefused) {
  TempDirectory directory;
  directory.write("ZEL.CFG", "DEFAULT\r\n");
  {
    // Deny-none: the BBS may read and write a file while the run has it open.
    TextLineReader reader;
    reader.open(directory / "ZEL.CFG");
    HeldFile board(directory / "ZEL.CFG", GENERIC_READ | GENERIC_WRITE,
                   FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_TRUE(board.held());
    EXPECT_EQ(board.contents(), "DEFAULT\r\n");
  }
  {
    // A file another program holds for itself is 70; deleting one held without
    // FILE_SHARE_DELETE is refused by the file system: 75.
    HeldFile board(directory / "ZEL.CFG", GENERIC_READ, 0);
    ASSERT_TRUE(board.held());
    TextLineReader reader;
    EXPECT_EQ(runErrorCode([&] { reader.open(directory / "ZEL.CFG"); }), 70);
  }
  {
    HeldFile board(directory / "ZEL.CFG", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(board.held());
    EXPECT_EQ(runErrorCode([&] { deleteFile(directory / "ZEL.CFG"); }), 75);
  }
  EXPECT_TRUE(directory.exists("ZEL.CFG"));
}

// A ZEL directory made by zel-setup, with one door and a caller.
class WindowsRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto init =
        runProgram(builtProgram("zel-setup"), {"init", zel(), "--door", "Chess Club"}, zel());
    ASSERT_EQ(init.exitStatus, 0) << init.standardError;
    directory.write("USERINFO.DAT", "JOHN DOE\r\n");
  }
  std::string zel() const { return directory.path().string(); }
  ProgramResult runDoor() {
    return runProgram(builtProgram("zel"), {"1", zel(), directory / "USERINFO.DAT"}, zel());
  }
  // Door 1's times used, from its digit bytes (hundreds of hundreds, hundreds, ones).
  int timesUsed() const {
    const std::string bytes = directory.read("ZEL.DAT").substr(56 + 2 + 47, 3);
    return (static_cast<unsigned char>(bytes[0]) * 100 + static_cast<unsigned char>(bytes[1])) *
               100 +
           static_cast<unsigned char>(bytes[2]);
  }

  // A menu row's times-used column in the default dialect's colours.
  static std::string timesUsedCell(int count) {
    const std::string digits = std::to_string(count);
    return "\xB3@0D@" + std::string(10 - digits.size(), ' ') + digits + "@09@\xB3";
  }

  TempDirectory directory;
};

TEST_F(WindowsRuns, SimultaneousNodesLoseNoUse) {
  constexpr int kNodes = 16;
  constexpr int kRunsEach = 50;
  std::mutex failuresLock;
  std::vector<std::string> failures;
  std::vector<std::thread> nodes;
  for (int node = 0; node < kNodes; ++node) {
    nodes.emplace_back([&] {
      for (int run = 0; run < kRunsEach; ++run) {
        const ProgramResult result = runDoor();
        if (result.exitStatus == 0 && result.standardOutput.find("Error") == std::string::npos)
          continue;
        const std::lock_guard<std::mutex> hold(failuresLock);
        failures.push_back("status " + std::to_string(result.exitStatus) + ": " +
                           result.standardOutput + result.standardError);
      }
    });
  }
  for (std::thread& node : nodes) node.join();
  EXPECT_TRUE(failures.empty()) << failures.size() << " runs failed, the first with "
                                << failures.front();
  EXPECT_FALSE(directory.exists("ERROR.LOG"));
  EXPECT_EQ(timesUsed(), kNodes * kRunsEach);
  // The menu put in place last shows every use.
  EXPECT_NE(directory.read("DOORS.MNU").find(timesUsedCell(kNodes * kRunsEach)), std::string::npos);
  // zel-setup init switched the history on: the heading and a whole line a use.
  const std::string history = directory.read("USAGE.LOG");
  EXPECT_EQ(std::count(history.begin(), history.end(), '\n'), kNodes * kRunsEach + 1);
  EXPECT_EQ(std::count(history.begin(), history.end(), '"'), 2 * kNodes * kRunsEach);
}

TEST_F(WindowsRuns, KeepingTheHistoryReplacesItWhileTheBoardHoldsItOpen) {
  ASSERT_EQ(runDoor().exitStatus, 0);
  const std::string heading = "date,time,door,node,caller,ZEL usage log format 1\r\n";
  const std::string today = directory.read("USAGE.LOG").substr(heading.size());
  directory.write("USAGE.LOG", heading + "2020-01-01,10:00:00,1,,\"JOHN DOE\"\r\n" + today);
  {
    HeldFile board(directory / "USAGE.LOG", GENERIC_READ,
                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    ASSERT_TRUE(board.held());
    const ProgramResult kept =
        runProgram(builtProgram("zel-setup"), {"history", zel(), "--keep", "2"}, zel());
    EXPECT_EQ(kept.exitStatus, 0) << kept.standardError;
    EXPECT_EQ(directory.read("USAGE.LOG"), heading + today);
  }
  ASSERT_EQ(runDoor().exitStatus, 0);
  EXPECT_EQ(directory.read("USAGE.LOG").substr(0, heading.size() + today.size()), heading + today);
  EXPECT_FALSE(directory.exists("USAGE.LOG.zel-old"));
  EXPECT_FALSE(directory.exists("USAGE.LOG.zel-new"));
}

TEST_F(WindowsRuns, AMenuTheBoardHoldsOpenIsStillReplaced) {
  ASSERT_EQ(runDoor().exitStatus, 0);
  const std::string first = directory.read("DOORS.MNU");
  struct Case {
    const char* board;
    DWORD share;
  };
  // A board that lets the file be deleted gets it renamed over; one that does not
  // still lets it be written, and gets it rewritten in place; either way it reads
  // the new menu from then on.
  for (const Case& c :
       {Case{"shares delete", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
        Case{"shares writing", FILE_SHARE_READ | FILE_SHARE_WRITE}}) {
    SCOPED_TRACE(c.board);
    HeldFile board(directory / "DOORS.MNU", GENERIC_READ, c.share);
    ASSERT_TRUE(board.held());
    const int before = timesUsed();
    const ProgramResult run = runDoor();
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput.find("Error"), std::string::npos) << run.standardOutput;
    EXPECT_EQ(timesUsed(), before + 1);
    const std::string menu = directory.read("DOORS.MNU");
    EXPECT_NE(menu.find(timesUsedCell(before + 1)), std::string::npos);
    EXPECT_FALSE(directory.exists("DOORS.MNU.zel-new"));
  }
  {
    // A board that keeps everyone from writing it keeps its menu, whole: 70.
    HeldFile board(directory / "DOORS.MNU", GENERIC_READ, FILE_SHARE_READ);
    ASSERT_TRUE(board.held());
    const std::string held = board.contents();
    const ProgramResult run = runDoor();
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(directory.read("ERROR.LOG").find("Error in ZEL:  70"), std::string::npos);
    EXPECT_EQ(directory.read("DOORS.MNU"), held);
    EXPECT_FALSE(directory.exists("DOORS.MNU.zel-new"));
  }
  EXPECT_NE(first, directory.read("DOORS.MNU"));
}

}  // namespace
}  // namespace zel::testing
