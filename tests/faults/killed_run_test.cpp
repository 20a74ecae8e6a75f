// Runs killed with SIGKILL at random moments, one after another on one ZEL
// directory: after each, ZEL.DAT holds only whole records whose counts never go
// back, the menu callers read is whole, and a run that is left alone afterwards
// ends normally and leaves no temporary file behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "fault_run.h"
#include "support/temp_directory.h"
#include "usage_history_lines.h"
#include "zel_directory_fixture.h"

namespace zel {
namespace {

using namespace testing;
using std::chrono::microseconds;

constexpr int kDoors = 99;
// Runs go on until this many were killed inside their work (or the cap is met),
// so a loaded machine, whose runs take longer, cannot make the test weaker.
constexpr int kWantedKills = 60;
constexpr int kMostRuns = 400;

// Runs left alone first: they write the menu, and the quickest of them sets the
// range of moments, within which nearly all kills then land inside a run.
microseconds quickestRun(const TempDirectory& directory) {
  std::vector<microseconds> times;
  for (int run = 0; run < 3; ++run) {
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(runZelWithFault(runArguments(directory, 1), {}).exitStatus, 0);
    times.push_back(
        std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now() - started));
  }
  return *std::min_element(times.begin(), times.end()) * 9 / 10;
}

// The moments to kill at, uniform up to the quickest run seen so far less a
// tenth. A run that ends before its kill came shows the range too wide (a loaded
// machine slowed the first runs), and narrows it, so the kills keep landing
// inside the runs however the machine's load changes.
class KillMoments {
 public:
  KillMoments(microseconds quickest, unsigned seed) : longest_(quickest), random_(seed) {}
  microseconds next() {
    return microseconds(std::uniform_int_distribution<long>(0, longest_.count())(random_));
  }
  void ranWholeIn(microseconds elapsed) { longest_ = std::min(longest_, elapsed * 9 / 10); }

 private:
  microseconds longest_;
  std::mt19937 random_;
};

// Runs zel on `arguments`, killed after the next moment, and narrows the moments
// by a run that ended first.
FaultResult runKilledAtNextMoment(const std::vector<std::string>& arguments, KillMoments& moments,
                                  microseconds& killAfter) {
  FaultOptions options;
  killAfter = moments.next();
  options.killAfter = killAfter;
  const auto started = std::chrono::steady_clock::now();
  FaultResult result = runZelWithFault(arguments, options);
  if (result.exitStatus != 128 + SIGKILL) {
    moments.ranWholeIn(
        std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now() - started));
  }
  return result;
}

TEST(KilledRun, AtRandomMomentsLeavesWholeRecordsAndAWholeMenu) {
  TempDirectory directory;
  writeZelDirectory(directory, kDoors);
  KillMoments moments(quickestRun(directory), 20240601);  // seeded, so a failure can be run again
  int killed = 0;
  for (int run = 0; run < kMostRuns && killed < kWantedKills; ++run) {
    const int door = 1 + run % kDoors;
    const std::string database = directory.read("ZEL.DAT");
    const std::string menu = directory.read("DOORS.PCB");
    const bool journalPending = directory.exists("ZEL.DAT.zel-journal");
    microseconds killAfter{};
    const FaultResult result =
        runKilledAtNextMoment(runArguments(directory, door), moments, killAfter);
    SCOPED_TRACE("run " + std::to_string(run) + ", door " + std::to_string(door) +
                 ", killed after " + std::to_string(killAfter.count()) + " us");
    ASSERT_FALSE(result.hung);
    if (result.exitStatus == 128 + SIGKILL) {
      ++killed;
    } else {
      EXPECT_EQ(result.exitStatus, 0);
    }
    expectOldOrNewRecords(database, directory.read("ZEL.DAT"), door, journalPending);
    expectWholeMenu(menu, directory.read("DOORS.PCB"));
    EXPECT_FALSE(directory.exists("ERROR.LOG")) << result.standardOutput;
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_EQ(killed, kWantedKills);

  const std::string database = directory.read("ZEL.DAT");
  const FaultResult last = runZelWithFault(runArguments(directory, 5), {});
  EXPECT_EQ(last.exitStatus, 0);
  EXPECT_EQ(timesUsed(directory.read("ZEL.DAT"), 5), timesUsed(database, 5) + 1);
  const std::set<std::string> expected = {"ZEL.CFG", "ZEL.DAT", "PCBOARD.SYS", "DOORS.PCB"};
  for (const auto& entry : std::filesystem::directory_iterator(directory.path()))
    EXPECT_TRUE(expected.count(entry.path().filename().string()))
        << "left behind: " << entry.path().filename();
}

// With the history on, a kill between the record and the history line leaves a
// use that ZEL.DAT counts and the history lacks; nothing else may differ.
TEST(KilledRun, WithTheHistoryOnLeavesWholeLinesAndNoMoreMissingThanRunsKilled) {
  TempDirectory directory;
  writeZelDirectory(directory, kDoors);
  switchHistoryOn(directory);
  const std::string start = directory.read("ZEL.DAT");
  KillMoments moments(quickestRun(directory), 20260312);
  int killed = 0;
  for (int run = 0; run < kMostRuns && killed < kWantedKills; ++run) {
    microseconds killAfter{};
    const FaultResult result =
        runKilledAtNextMoment(runArguments(directory, 1 + run % kDoors), moments, killAfter);
    SCOPED_TRACE("run " + std::to_string(run) + ", killed after " +
                 std::to_string(killAfter.count()) + " us");
    ASSERT_FALSE(result.hung);
    if (result.exitStatus == 128 + SIGKILL) ++killed;

    const HistoryLines lines = readHistory(directory);
    ASSERT_EQ(lines.others, std::vector<std::string>{});
    ASSERT_TRUE(lines.headed);
    ASSERT_TRUE(lines.endsWithLineEnd);
    const std::string now = directory.read("ZEL.DAT");
    long missing = 0;
    for (int door = 1; door <= kDoors; ++door) {
      const long counted = timesUsed(now, door) - timesUsed(start, door);
      const long held = lines.byDoor.count(door) ? lines.byDoor.at(door) : 0;
      ASSERT_GE(counted, held) << "door " << door << ": a line for a use not counted";
      missing += counted - held;
    }
    ASSERT_LE(missing, killed);
    EXPECT_FALSE(directory.exists("ERROR.LOG")) << result.standardOutput;
  }
  EXPECT_EQ(killed, kWantedKills);
}

}  // namespace
}  // namespace zel
