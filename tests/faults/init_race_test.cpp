// Two zel-setup init at once on one directory take turns: the set-up left is
// whole and one init's alone (its ZEL.DAT with its ZEL.CFG), and an init that
// says "Created" has created what it names.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_directory.h"

namespace zel::testing {
namespace {

namespace fs = std::filesystem;

// What each of the two inits is given, and how its set-up is told apart: its
// dialect's line 1 and its number of doors.
struct Init {
  std::vector<std::string> options;
  std::string firstLine;
  std::uintmax_t databaseSize;  // the header and a 56-byte record a door
};
const Init kInits[] = {
    {{"--dialect", "pcb", "--door", "Chess"}, "PCB\r\n", 2 * 56},
    {{"--dialect", "ansi", "--door", "Poker", "--door", "Trivia"}, "ANSI\r\n", 3 * 56},
};

// Runs both inits at once; each child's exit status and output land in `results`.
std::vector<ProgramResult> raceTwoInits(const fs::path& directory, bool force,
                                        const TempDirectory& results) {
  std::vector<pid_t> children;
  for (int i = 0; i < 2; ++i) {
    const pid_t child = ::fork();
    if (child == 0) {
      std::vector<std::string> arguments = {"init", directory.string()};
      arguments.insert(arguments.end(), kInits[i].options.begin(), kInits[i].options.end());
      if (force) arguments.push_back("--force");
      const ProgramResult result = runProgram(builtProgram("zel-setup"), arguments);
      results.write(std::to_string(i) + ".status", std::to_string(result.exitStatus));
      results.write(std::to_string(i) + ".out", result.standardOutput + result.standardError);
      _exit(0);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
  }
  std::vector<ProgramResult> both(2);
  for (std::size_t i = 0; i < 2; ++i) {
    both[i].exitStatus = std::stoi(results.read(std::to_string(i) + ".status"));
    both[i].standardOutput = results.read(std::to_string(i) + ".out");
  }
  return both;
}

// Which init's set-up the directory holds; -1 where it is none whole.
int setUpOf(const TempDirectory& directory) {
  if (!directory.exists("ZEL.DAT") || !directory.exists("ZEL.CFG")) return -1;
  const std::string configuration = directory.read("ZEL.CFG");
  const std::uintmax_t size = fs::file_size(directory.path() / "ZEL.DAT");
  for (int i = 0; i < 2; ++i)
    if (configuration.rfind(kInits[i].firstLine, 0) == 0 && size == kInits[i].databaseSize)
      return i;
  return -1;
}

TEST(InitRace, TwoForcedInitsLeaveOneWholeSetUpEveryTime) {
  constexpr int kRaces = 40;
  for (int race = 0; race < kRaces; ++race) {
    SCOPED_TRACE(race);
    TempDirectory directory;
    TempDirectory results;
    // Half the races on an empty directory, half on a set-up there already.
    if (race % 2 == 1) {
      ASSERT_EQ(
          runProgram(builtProgram("zel-setup"), {"init", directory.path().string()}).exitStatus, 0);
    }
    const std::vector<ProgramResult> both = raceTwoInits(directory.path(), true, results);
    for (const ProgramResult& result : both) {
      EXPECT_EQ(result.exitStatus, 0) << result.standardOutput;
      EXPECT_EQ(result.standardOutput.rfind("Created ", 0), 0u) << result.standardOutput;
    }
    EXPECT_NE(setUpOf(directory), -1);
    EXPECT_FALSE(directory.exists("ZEL-NEW.DAT"));
    EXPECT_FALSE(directory.exists("ZEL.CFG.zel-new"));
  }
}

TEST(InitRace, OfTwoInitsWithoutForceOneCreatesAndTheOtherRefuses) {
  constexpr int kRaces = 10;
  for (int race = 0; race < kRaces; ++race) {
    SCOPED_TRACE(race);
    TempDirectory directory;
    TempDirectory results;
    const std::vector<ProgramResult> both = raceTwoInits(directory.path(), false, results);
    const std::size_t created = both[0].exitStatus == 0 ? 0 : 1;
    EXPECT_EQ(both[created].exitStatus, 0) << both[created].standardOutput;
    EXPECT_EQ(both[created].standardOutput.rfind("Created ", 0), 0u);
    EXPECT_EQ(both[1 - created].exitStatus, 1) << both[1 - created].standardOutput;
    EXPECT_NE(both[1 - created].standardOutput.find("exists already"), std::string::npos)
        << both[1 - created].standardOutput;
    EXPECT_EQ(setUpOf(directory), static_cast<int>(created));
  }
}

}  // namespace
}  // namespace zel::testing
