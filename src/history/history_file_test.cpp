// The history as files: the run's append, a reading that skips what is no use, and
// dropping the older part.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/text/date_time_text.h"
#include "history/calendar.h"
#include "history/history_keep.h"
#include "history/history_lines.h"
#include "history/history_tail.h"
#include "history/usage_history.h"
#include "support/run_error_code.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::runErrorCode;

// Each constant includes its line end, so whole files, and what is expected of them, are made by
// joining constants.
const std::string kHeading = "date,time,door,node,caller,ZEL usage log format 1\r\n";
// One second before kMarch2, so the two fall on different days although they almost touch.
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
  // The uses stand out of order, so the earliest and latest moments can't simply be the first and
  // last lines. The final 20 bytes are a use cut off in the middle, with no line end.
  directory.write("USAGE.LOG",
                  kHeading + kMarch3 + "garbage\r\n" + kMarch1 + kMarch2 + kMarch3.substr(0, 20));
  std::vector<long> doors;
  const HistoryFindings findings = read(&doors);
  EXPECT_EQ(doors, (std::vector<long>{1, 1, 2}));
  EXPECT_EQ(findings.uses, 3);
  // Only the garbage line counts as damaged: the heading does not, and the cut last line is
  // reported by its own flag.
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
  // The use after the 3 MiB line must still be found, so reading has to pick up again at the next
  // line end.
  EXPECT_EQ(read().uses, 1);
  EXPECT_EQ(read().damaged, 1);
}

// A history whose line ends an editor or a transfer changed: CR alone, LF alone
// and CR LF each end a line, read front to back and from the end back alike,
// also where a CR LF or a CR alone falls on the edge of a block (1 MiB front to
// back, 64 KiB from the end).
TEST_F(HistoryFile, EveryLineEndEndsALineReadEitherWay) {
  const std::string ann = "2026-03-01,23:59:59,1,,\"ANN\"";
  const std::string bob = "2026-03-02,00:00:00,2,3,\"BOB\"";
  // Pads so that the byte after it lies at `edge`.
  const auto padTo = [&](std::size_t edge, std::size_t before) {
    return std::string(edge - before - 2, 'x') + "\r\n";
  };
  struct Case {
    const char* name;
    std::string bytes;
    long uses;
    long damaged;
  };
  const std::string head = "date,time,door,node,caller,ZEL usage log format 1";
  const Case cases[] = {
      {"CR alone", head + "\r" + ann + "\r" + bob + "\r", 2, 0},
      {"CR alone, then a run's LF", head + "\r" + ann + "\r" + bob + "\r\n" + ann + "\r\n", 3, 0},
      {"LF alone", head + "\n" + ann + "\n" + bob + "\n", 2, 0},
      {"mixed, with an empty line", head + "\r\n" + ann + "\r\r\n" + bob + "\n", 2, 1},
      {"CR LF across the front block's edge",
       head + "\r\n" + padTo((1 << 20) - ann.size() - 1, head.size() + 2) + ann + "\r\n" + bob +
           "\r",
       2, 1},
      {"CR alone at the front block's edge",
       head + "\r\n" + padTo((1 << 20) - ann.size() - 1, head.size() + 2) + ann + "\r" + bob + "\r",
       2, 1},
      {"CR LF across the edge of a block from the end",
       // ANN's LF is the first byte of the last 64 KiB.
       head + "\r\n" + ann + "\r\n" + std::string((1 << 16) - 1 - 2 - (bob.size() + 2), 'y') +
           "\r\n" + bob + "\r\n",
       2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    directory.write("USAGE.LOG", c.bytes);
    const HistoryFindings findings = read();
    EXPECT_EQ(findings.uses, c.uses);
    EXPECT_EQ(findings.damaged, c.damaged);
    EXPECT_FALSE(findings.cutLastLine);
    long fromEnd = 0;
    forEachUseFromEnd(usageHistoryPath(directoryText()), [&](const UsageLineView&) {
      ++fromEnd;
      return true;
    });
    EXPECT_EQ(fromEnd, c.uses);
  }
}

// A USAGE.LOG that is a symbolic link stays one: the file it leads to gets the
// kept lines, and runs go on appending to it through the link.
TEST_F(HistoryFile, KeepWritesThroughALinkAndKeepsIt) {
  namespace fs = std::filesystem;
  fs::create_directory(directory.path() / "elsewhere");
  directory.write("elsewhere/uses.log", kHeading + kMarch1 + kMarch2);
  fs::create_symlink(directory.path() / "elsewhere" / "uses.log", directory.path() / "USAGE.LOG");
  EXPECT_TRUE(keep("2026-03-02").replaced);
  EXPECT_TRUE(fs::is_symlink(directory.path() / "USAGE.LOG"));
  EXPECT_EQ(directory.read("elsewhere/uses.log"), kHeading + kMarch2);
  EXPECT_FALSE(directory.exists("USAGE.LOG.zel-new"));
  EXPECT_FALSE(directory.exists("elsewhere/uses.log.zel-new"));
}

TEST_F(HistoryFile, KeepDropsTheDaysBeforeAndKeepsTheRestByteForByte) {
  // One use lies before the first kept day. The garbage line and the unfinished "2026-0" are the
  // two damaged ones, and neither is carried into the new file.
  directory.write("USAGE.LOG", kHeading + kMarch1 + "garbage\r\n" + kMarch2 + kMarch3 + "2026-0");
  const KeptHistory kept = keep("2026-03-02");
  EXPECT_TRUE(kept.replaced);
  EXPECT_EQ(kept.kept, 2);
  EXPECT_EQ(kept.dropped, 1);
  EXPECT_EQ(kept.damaged, 2);
  EXPECT_EQ(directory.read("USAGE.LOG"), kHeading + kMarch2 + kMarch3);

  // Nothing to drop: the file is left as it was.
  const KeptHistory again = keep("2026-03-02");
  // Two uses kept, none dropped, no damage and a heading present: all of this must hold for the
  // file not to be rewritten.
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
