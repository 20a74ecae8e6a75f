// A menu whose directory refuses new files while the menu itself may be written
// is rewritten in place. No write can make that whole for a reader that takes no
// lock: readers of a menu that keeps its size meet old and new rows mixed but
// never an empty or cut one, while a menu that grows may be met cut, and a kill
// in the middle leaves it cut until the next run, which makes it whole again. A
// disk that fills during the write leaves the old menu whole with "Disk Full"
// logged. Run as an unprivileged user when the tests run as root, where the
// directory's permission bits refuse nothing. Where the directory takes a new
// file, the menu is replaced instead: a new file takes its name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "fault_run.h"
#include "menu_snapshots.h"
#include "support/temp_directory.h"
#include "zel_directory_fixture.h"

namespace zel {
namespace {

using namespace testing;
namespace fs = std::filesystem;

constexpr int kDoors = 40;

class InPlaceMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(directory.path() / "MENUS");
    writeZelDirectory(directory, kDoors, directory / "MENUS");
    ASSERT_EQ(runZelWithFault(runArguments(directory, 1), {}).exitStatus, 0);
    menu = directory.read("MENUS/DOORS.PCB");
    giveToUnprivilegedUser(directory.path());
    fs::permissions(directory.path() / "MENUS", fs::perms(0555));
    options.unprivileged = true;
  }

  TempDirectory directory;
  std::string menu;  // as the first run wrote it
  FaultOptions options;
};

TEST_F(InPlaceMenu, ReadersOfAMenuThatKeepsItsSizeNeverMeetItEmptyOrCut) {
  constexpr int kNodes = 4;
  constexpr int kRunsEach = 15;
  MenuReader reader(directory / "MENUS/DOORS.PCB",
                    [&](const std::string& bytes) { return isWholeMenu(bytes, {menu.size()}); });
  std::atomic<int> failed{0};
  std::vector<std::thread> nodes;
  for (int node = 0; node < kNodes; ++node) {
    nodes.emplace_back([&, node] {
      for (int run = 0; run < kRunsEach; ++run) {
        const FaultResult result = runZelWithFault(runArguments(directory, 1 + node), options);
        if (result.hung || result.exitStatus != 0) ++failed;
      }
    });
  }
  for (std::thread& node : nodes) node.join();
  reader.stop();

  EXPECT_EQ(failed, 0);
  EXPECT_FALSE(directory.exists("ERROR.LOG")) << directory.read("ERROR.LOG");
  EXPECT_GT(reader.snapshots(), 0);
  EXPECT_EQ(reader.broken(), 0) << "of " << reader.snapshots() << " snapshots; the first, "
                                << reader.firstBroken().size() << " bytes:\n"
                                << reader.firstBroken();
  const std::string last = directory.read("MENUS/DOORS.PCB");
  EXPECT_TRUE(isWholeMenu(last, {menu.size()}));
  // The last run's menu shows every use: door 1 used 1 + 15 times, the others 15.
  const std::string database = directory.read("ZEL.DAT");
  EXPECT_EQ(timesUsed(database, 1), 199 + 1 + kRunsEach);
  EXPECT_EQ(timesUsed(database, 4), 499 + kRunsEach);
  EXPECT_NE(last.find(std::to_string(timesUsed(database, 4))), std::string::npos);
}

TEST_F(InPlaceMenu, AFullDiskLeavesTheOldMenuWholeAndLogsDiskFull) {
  const std::string database = directory.read("ZEL.DAT");
  const std::regex entry(std::string(40, '\xC4') +
                         "\r\n\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d  Error in ZEL:  61\r\n"
                         "Disk Full\r\n");
  for (const rlim_t limit :
       std::set<rlim_t>{300, 511, 512, 513, 1500, menu.size() / 2, menu.size() - 1}) {
    SCOPED_TRACE("file-size limit " + std::to_string(limit));
    directory.write("ZEL.DAT", database);
    directory.write("MENUS/DOORS.PCB", menu);
    fs::remove(directory.path() / "ERROR.LOG");
    options.fileSizeLimit = limit;
    const FaultResult result = runZelWithFault(runArguments(directory, 1), options);
    ASSERT_FALSE(result.hung);
    EXPECT_EQ(result.exitStatus, 0) << result.standardOutput;
    EXPECT_NE(result.standardOutput.find(" Error:  Disk Full\r\n"), std::string::npos)
        << result.standardOutput;
    ASSERT_TRUE(directory.exists("ERROR.LOG"));
    EXPECT_TRUE(std::regex_match(directory.read("ERROR.LOG"), entry))
        << directory.read("ERROR.LOG");
    EXPECT_TRUE(directory.read("MENUS/DOORS.PCB") == menu) << "the old menu is not whole";
    expectOldOrNewRecords(database, directory.read("ZEL.DAT"), 1);
    if (::testing::Test::HasFailure()) return;
  }
}

// A run killed in the middle of the write leaves the menu cut at whatever byte it
// reached (the host stores the write a page at a time); the next run rewrites
// it whole.
TEST_F(InPlaceMenu, TheNextRunMakesAMenuThatAKillCutWholeAgain) {
  for (const std::size_t cut :
       std::set<std::size_t>{0, 1, 4096, menu.size() / 2, menu.size() - 1}) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    fs::resize_file(directory.path() / "MENUS/DOORS.PCB", cut);
    const FaultResult result = runZelWithFault(runArguments(directory, 2), options);
    ASSERT_FALSE(result.hung);
    EXPECT_EQ(result.exitStatus, 0) << result.standardOutput;
    EXPECT_FALSE(directory.exists("ERROR.LOG")) << directory.read("ERROR.LOG");
    EXPECT_TRUE(isWholeMenu(directory.read("MENUS/DOORS.PCB"), {menu.size()}))
        << directory.read("MENUS/DOORS.PCB").size() << " bytes";
  }
}

// Where the directory takes a new file, a run never writes into the menu callers
// have open: a new file takes its name, and a caller still reading the old one
// reads the old bytes to the end.
TEST(ReplacedMenu, ANewFileTakesTheNameAndAReaderKeepsTheOldBytes) {
  TempDirectory directory;
  writeZelDirectory(directory, 3);
  ASSERT_EQ(runZelWithFault(runArguments(directory, 1), {}).exitStatus, 0);
  const std::string old = directory.read("DOORS.PCB");
  const std::string path = directory / "DOORS.PCB";
  const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  struct stat before {};
  ASSERT_EQ(::fstat(reader, &before), 0);

  ASSERT_EQ(runZelWithFault(runArguments(directory, 2), {}).exitStatus, 0);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino) << "the menu was written in place";
  std::string held(old.size() + 1, '\0');
  const ssize_t got = ::pread(reader, held.data(), held.size(), 0);
  ::close(reader);
  ASSERT_GE(got, 0);
  held.resize(static_cast<std::size_t>(got));
  EXPECT_EQ(held, old) << "the old menu changed under its reader";
  EXPECT_NE(directory.read("DOORS.PCB"), old);
}

}  // namespace
}  // namespace zel
