// Two ZEL directories whose configurations name one menu file (two databases
// feeding one display file), with runs on four nodes of each at once: the runs
// take turns on the menu, so every menu a caller reads meanwhile is one whole
// menu of either database, and no run fails.
#include <gtest/gtest.h>

#include <atomic>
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

constexpr int kNodesEach = 4;
constexpr int kRunsEach = 15;

TEST(SharedMenu, RunsOfTwoDirectoriesTakeTurnsOnIt) {
  TempDirectory menus;
  TempDirectory first;
  TempDirectory second;
  writeZelDirectory(first, 30, menus.path().string());
  writeZelDirectory(second, 45, menus.path().string());
  const std::string menu = menus / "DOORS.PCB";
  // The menu of each database has one size whatever its counts.
  std::vector<std::size_t> sizes;
  for (const TempDirectory* directory : {&first, &second}) {
    ASSERT_EQ(runZelWithFault(runArguments(*directory, 1), {}).exitStatus, 0);
    sizes.push_back(menus.read("DOORS.PCB").size());
  }
  ASSERT_NE(sizes[0], sizes[1]);

  MenuReader reader(menu, [&](const std::string& bytes) { return isWholeMenu(bytes, sizes); });
  std::atomic<int> failed{0};
  std::vector<std::thread> nodes;
  for (int node = 0; node < 2 * kNodesEach; ++node) {
    nodes.emplace_back([&, node] {
      const TempDirectory& directory = node % 2 == 0 ? first : second;
      for (int run = 0; run < kRunsEach; ++run) {
        const FaultResult result = runZelWithFault(runArguments(directory, 1 + node / 2), {});
        if (result.hung || result.exitStatus != 0) ++failed;
      }
    });
  }
  for (std::thread& node : nodes) node.join();
  reader.stop();

  EXPECT_EQ(failed, 0);
  EXPECT_FALSE(first.exists("ERROR.LOG")) << first.read("ERROR.LOG");
  EXPECT_FALSE(second.exists("ERROR.LOG")) << second.read("ERROR.LOG");
  EXPECT_GT(reader.snapshots(), 0);
  EXPECT_EQ(reader.broken(), 0) << "of " << reader.snapshots() << " snapshots; the first, "
                                << reader.firstBroken().size() << " bytes:\n"
                                << reader.firstBroken();
  EXPECT_TRUE(isWholeMenu(menus.read("DOORS.PCB"), sizes));
  EXPECT_FALSE(menus.exists("DOORS.PCB.zel-new"));
  EXPECT_EQ(timesUsed(first.read("ZEL.DAT"), 1), 199 + 1 + kRunsEach);
  EXPECT_EQ(timesUsed(second.read("ZEL.DAT"), 1), 199 + 1 + kRunsEach);
}

}  // namespace
}  // namespace zel
