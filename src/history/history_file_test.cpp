// The history as files: the run's append, a reading that skips what is no use, and
// dropping the older part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/date_time_text.h"
#include "history/calendar.h"
#include "history/history_keep.h"
#include "history/history_lines.h"
#include "history/usage_history.h"
#include "support/run_error_code.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::runErrorCode;

const std::string kHeading = "date,time,door,node,caller,ZEL usage log format 1\r\n";
const std::string kMarch1 = "2026-03-01,23:59:59,1,,\"ANN\"\r\n";
const std::string kMarch2 = "2026-03-02,00:00:00,2,3,\"BOB\"\r\n";
const std::string kMarch3 = "2026-03-03,12:00:00,1,,\"ANN\"\r\n";

class HistoryFile : public ::testing::Test {
 protected:
  Text directoryText() const { return directory.path().string(); }
  HistoryFindings read(std::vector<long>* doors = nullptr) {
    return readUsageHistory(usageHistoryPath(directoryText()), [doors](const UsageLineView& use) {
      if (doors != nullptr) doors->push_back(use.door);
    });
  }
  KeptHistory keep(const char* firstDay) {
    int format = 0;
    return keepUsageHistory(directoryText(), *dayOfDateText(firstDay), format);
  }

  testing::TempDirectory directory;
};

TEST_F(HistoryFile, ARunAppendsItsUseUnderTheHeading) {
  UsageUse use;
  use.moment = std::chrono::local_days{std::chrono::year{2026} / 3 / 2};
  use.door = 2;
  use.node = "3";
  use.caller = "BOB";
  appendUsageHistory(directoryText(), use);
  EXPECT_EQ(directory.read("USAGE.LOG"), kHeading + kMarch2);
}

TEST_F(HistoryFile, AReadingCountsWholeUsesAndSkipsDamagedAndCutLines) {
  directory.write("USAGE.LOG",
                  kHeading + kMarch3 + "garbage\r\n" + kMarch1 + kMarch2 + kMarch3.substr(0, 20));
  std::vector<long> doors;
  const HistoryFindings findings = read(&doors);
  EXPECT_EQ(doors, (std::vector<long>{1, 1, 2}));
  EXPECT_EQ(findings.uses, 3);
  EXPECT_EQ(findings.damaged, 1);
  EXPECT_TRUE(findings.cutLastLine);
  EXPECT_EQ(findings.format, 1);
  EXPECT_EQ(momentText(*findings.earliest), "2026-03-01 23:59:59");
  EXPECT_EQ(momentText(*findings.latest), "2026-03-03 12:00:00");

  // Lines ended by LF alone count too, and a file without a heading is read.
  directory.write("USAGE.LOG", "2026-03-01,23:59:59,1,,\"ANN\"\n" + kMarch2);
  EXPECT_EQ(read().uses, 2);
  EXPECT_EQ(read().format, std::nullopt);
  // A line far longer than any use is damaged, however the blocks fall.
  directory.write("USAGE.LOG", kHeading + std::string(3 << 20, 'x') + "\r\n" + kMarch1);
  EXPECT_EQ(read().uses, 1);
  EXPECT_EQ(read().damaged, 1);
}

TEST_F(HistoryFile, KeepDropsTheDaysBeforeAndKeepsTheRestByteForByte) {
  directory.write("USAGE.LOG", kHeading + kMarch1 + "garbage\r\n" + kMarch2 + kMarch3 + "2026-0");
  const KeptHistory kept = keep("2026-03-02");
  EXPECT_TRUE(kept.replaced);
  EXPECT_EQ(kept.kept, 2);
  EXPECT_EQ(kept.dropped, 1);
  EXPECT_EQ(kept.damaged, 2);
  EXPECT_EQ(directory.read("USAGE.LOG"), kHeading + kMarch2 + kMarch3);

  // Nothing to drop: the file is left as it was.
  const KeptHistory again = keep("2026-03-02");
  EXPECT_FALSE(again.replaced);
  EXPECT_EQ(again.kept, 2);
  EXPECT_EQ(directory.read("USAGE.LOG"), kHeading + kMarch2 + kMarch3);
  // Every day dropped leaves the heading alone.
  EXPECT_EQ(keep("2026-03-04").dropped, 2);
  EXPECT_EQ(directory.read("USAGE.LOG"), kHeading);
}

TEST_F(HistoryFile, KeepLeavesAFormatItDoesNotKnowAndCreatesNoHistory) {
  EXPECT_EQ(runErrorCode([&] { keep("2026-03-02"); }), 53);
  EXPECT_FALSE(directory.exists("USAGE.LOG"));
  const std::string later =
      "date,time,door,node,caller,seconds,ZEL usage log format 2\r\n" + kMarch1;
  directory.write("USAGE.LOG", later);
  int format = 0;
  const KeptHistory kept = keepUsageHistory(directoryText(), *dayOfDateText("2026-03-02"), format);
  EXPECT_EQ(format, 2);
  EXPECT_FALSE(kept.replaced);
  EXPECT_EQ(directory.read("USAGE.LOG"), later);
}

}  // namespace
}  // namespace zel
