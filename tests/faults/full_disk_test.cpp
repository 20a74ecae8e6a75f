// A disk that fills up at every write of a run in turn, made with a file-size
// limit: every write that would pass the limit stores only the bytes below it and
// then fails. Whatever the moment, the door's record is the old one or the new
// one, the menu callers read stays whole, and the failure is logged as "Disk Full"
// or, when the log itself cannot be written, the run ends with status 255.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "fault_run.h"
#include "support/temp_directory.h"
#include "zel_directory_fixture.h"

namespace zel {
namespace {

using namespace testing;

constexpr int kDoors = 40;
constexpr int kDoor = 20;  // record 21: bytes 1120 to 1175 of ZEL.DAT
constexpr std::size_t kRecordStart = kDoor * kRecordLength;

enum class Outcome { kDone, kLogged, kUnhandled };

// The limits worth a run: around the log entry's size, every byte of the door's
// record, and both sides of every 512-byte write of the menu.
std::set<rlim_t> limitsFor(std::size_t menuSize) {
  std::set<rlim_t> limits = {0, 1, 60, 93, 94, 95, 150};
  for (std::size_t at = kRecordStart - 1; at <= kRecordStart + kRecordLength + 1; ++at)
    limits.insert(at);
  for (std::size_t block = 512; block < menuSize; block += 512) {
    limits.insert(block - 1);
    limits.insert(block);
    limits.insert(block + 1);
  }
  for (const std::size_t near : {menuSize - 1, menuSize, menuSize + 1, menuSize + 600})
    limits.insert(near);
  return limits;
}

// Which way the run ended, after checking that its screen and log say the same.
Outcome outcomeOf(const FaultResult& result, const TempDirectory& directory,
                  const std::string& oldLog) {
  if (result.exitStatus == 255) {
    EXPECT_NE(result.standardOutput.find("\r\nDisk full in line No line number in module ZEL"),
              std::string::npos)
        << result.standardOutput;
    if (directory.exists("ERROR.LOG")) {
      EXPECT_EQ(directory.read("ERROR.LOG").substr(0, oldLog.size()), oldLog) << "old log lost";
    }
    return Outcome::kUnhandled;
  }
  EXPECT_EQ(result.exitStatus, 0);
  if (!directory.exists("ERROR.LOG") || directory.read("ERROR.LOG") == oldLog) {
    EXPECT_NE(result.standardOutput.find(" Done.\r\n"), std::string::npos) << result.standardOutput;
    return Outcome::kDone;
  }
  EXPECT_NE(result.standardOutput.find(" Error:  Disk Full\r\n"), std::string::npos)
      << result.standardOutput;
  const std::string log = directory.read("ERROR.LOG");
  EXPECT_EQ(log.substr(0, oldLog.size()), oldLog) << "old log lost";
  const std::regex entry(std::string(40, '\xC4') +
                         "\r\n\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d  Error in ZEL:  61\r\n"
                         "Disk Full\r\n");
  EXPECT_TRUE(std::regex_match(log.substr(oldLog.size()), entry)) << log;
  return Outcome::kLogged;
}

void expectOnlyTheRunsFiles(const TempDirectory& directory) {
  const std::set<std::string> expected = {"ZEL.CFG", "ZEL.DAT", "PCBOARD.SYS", "DOORS.PCB",
                                          "ERROR.LOG"};
  for (const auto& entry : std::filesystem::directory_iterator(directory.path()))
    EXPECT_TRUE(expected.count(entry.path().filename().string()))
        << "left behind: " << entry.path().filename();
}

// `oldLog` is what ERROR.LOG holds before each run; empty: no log yet.
void sweepLimits(const std::string& oldLog, std::set<Outcome> expectedOutcomes) {
  TempDirectory directory;
  writeZelDirectory(directory, kDoors);
  // Before any run, so that the new record differs from it in every field a run
  // writes and a torn one shows.
  const std::string database = directory.read("ZEL.DAT");
  ASSERT_EQ(runZelWithFault(runArguments(directory, kDoor), {}).exitStatus, 0);
  const std::string menu = directory.read("DOORS.PCB");
  ASSERT_FALSE(directory.exists("ERROR.LOG"));

  std::set<Outcome> seen;
  for (const rlim_t limit : limitsFor(menu.size())) {
    SCOPED_TRACE("file-size limit " + std::to_string(limit));
    directory.write("ZEL.DAT", database);
    directory.write("DOORS.PCB", menu);
    std::filesystem::remove(directory.path() / "ERROR.LOG");
    if (!oldLog.empty()) directory.write("ERROR.LOG", oldLog);

    FaultOptions options;
    options.fileSizeLimit = limit;
    const FaultResult result = runZelWithFault(runArguments(directory, kDoor), options);
    ASSERT_FALSE(result.hung);
    const Outcome outcome = outcomeOf(result, directory, oldLog);
    seen.insert(outcome);
    // A menu that did not fit cannot have been written.
    if (limit < menu.size()) {
      EXPECT_NE(outcome, Outcome::kDone);
    }
    expectOldOrNewRecords(database, directory.read("ZEL.DAT"), kDoor);
    expectWholeMenu(menu, directory.read("DOORS.PCB"));
    expectOnlyTheRunsFiles(directory);
    if (::testing::Test::HasFailure()) return;  // one limit's story is enough to read
  }
  EXPECT_EQ(seen, expectedOutcomes);
}

TEST(FullDisk, AtEveryWriteKeepsRecordAndMenuWholeAndLogsDiskFull) {
  sweepLimits("", {Outcome::kDone, Outcome::kLogged, Outcome::kUnhandled});
}

TEST(FullDisk, WithALogTooLargeToAppendToEndsWithStatus255) {
  // Larger than the menu: every limit that stops the run stops its log entry too.
  std::string oldLog;
  while (oldLog.size() < 20000) oldLog += "an old entry of another day\r\n";
  sweepLimits(oldLog, {Outcome::kDone, Outcome::kUnhandled});
}

}  // namespace
}  // namespace zel
