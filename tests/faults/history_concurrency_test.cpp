// The usage history under many nodes at once: runs of the built zel appending
// together, and zel-setup history --keep shortening the file while they do.
// Every use ZEL.DAT counts is one whole line, none lost and none mixed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/program_run.h"
#include "support/temp_directory.h"
#include "usage_history_lines.h"
#include "zel_directory_fixture.h"

namespace zel::testing {
namespace {

constexpr int kDoors = 10;

// `runs` runs of zel, door after door from `first`; 0 when every one succeeded.
int runMany(const TempDirectory& directory, int first, int runs) {
  for (int run = 0; run < runs; ++run) {
    // Doors wrap round from 10 to 1: with first 3 and run 8, 11 % 10 is 1, which gives door 2.
    const int door = 1 + (first + run) % kDoors;
    if (runProgram(builtProgram("zel"), runArguments(directory, door)).exitStatus != 0) return 1;
  }
  return 0;
}

TEST(HistoryConcurrency, SixteenNodesOfTwoHundredRunsLeaveAWholeLineForEachUseCounted) {
  constexpr int kNodes = 16;
  constexpr int kRunsEach = 200;
  TempDirectory directory;
  writeZelDirectory(directory, kDoors);
  switchHistoryOn(directory);
  const std::string before = directory.read("ZEL.DAT");

  // Each node's first is a multiple of 200, and so of 10: all sixteen start at door 1 and contend
  // for the same records. Each door should end with 16 * 20 = 320 uses.
  EXPECT_EQ(runSimultaneousChildren(
                kNodes, [&](int node) { return runMany(directory, node * kRunsEach, kRunsEach); }),
            kNodes);

  // A run that logs an error can still exit with 0, so the children's statuses alone do not prove
  // success.
  EXPECT_FALSE(directory.exists("ERROR.LOG"));
  const HistoryLines lines = readHistory(directory);
  EXPECT_TRUE(lines.headed);
  EXPECT_TRUE(lines.endsWithLineEnd);
  EXPECT_EQ(lines.others, std::vector<std::string>{});
  EXPECT_EQ(lines.uses, kNodes * kRunsEach);
  const std::string after = directory.read("ZEL.DAT");
  for (int door = 1; door <= kDoors; ++door) {
    SCOPED_TRACE(door);
    const auto held = lines.byDoor.find(door);
    // A door without any line counts as 0, so it shows up as a mismatch with ZEL.DAT.
    EXPECT_EQ(timesUsed(after, door) - timesUsed(before, door),
              held == lines.byDoor.end() ? 0 : held->second);
  }
}

TEST(HistoryConcurrency, KeepingTheLastDaysWhileRunsGoOnLosesNoUse) {
  constexpr int kNodes = 4;
  constexpr int kRunsEach = 40;
  TempDirectory directory;
  writeZelDirectory(directory, kDoors);
  switchHistoryOn(directory);
  std::string old = kHistoryHeading + "\r\n";
  // These old lines give the shortening something to drop; any that stayed would also upset the
  // count of uses at the end.
  for (int line = 0; line < 2000; ++line) old += "2020-01-01,12:00:00,1,,\"JOHN SMITH\"\r\n";
  directory.write("USAGE.LOG", old);

  // The nodes run under a child of their own, which leaves this process free to shorten the
  // history meanwhile.
  const pid_t nodes = ::fork();
  ASSERT_GE(nodes, 0);
  if (nodes == 0) {
    const int succeeded = runSimultaneousChildren(
        kNodes, [&](int node) { return runMany(directory, node, kRunsEach); });
    // _exit keeps the child from going on with the test or running the destructors and exit
    // handlers it shares with its parent.
    _exit(succeeded == kNodes ? 0 : 1);
  }
  int status = 0;
  int keeps = 0;
  // WNOHANG gives 0 while the nodes are still running; the call that finds them finished also
  // fills status and ends the loop.
  while (::waitpid(nodes, &status, WNOHANG) == 0) {
    const ProgramResult kept = runProgram(builtProgram("zel-setup"),
                                          {"history", directory.path().string(), "--keep", "2"});
    ASSERT_EQ(kept.exitStatus, 0) << kept.standardError;
    ++keeps;
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Without at least one shortening begun before the nodes were seen to end, the test would prove
  // nothing about the two together.
  EXPECT_GT(keeps, 0);

  EXPECT_FALSE(directory.exists("ERROR.LOG"));
  const HistoryLines lines = readHistory(directory);
  EXPECT_TRUE(lines.headed);
  EXPECT_EQ(lines.others, std::vector<std::string>{});
  EXPECT_EQ(lines.uses, kNodes * kRunsEach);  // the 2020 lines gone, none of today's
  EXPECT_EQ(directory.read("USAGE.LOG").find("2020-01-01"), std::string::npos);
  EXPECT_FALSE(directory.exists("USAGE.LOG.zel-new"));
}

}  // namespace
}  // namespace zel::testing
