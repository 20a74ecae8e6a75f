#include "setup/log/error_log_entries.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

const Text kRule(40, '\xC4');

const Text kMixedLog =
    kRule + "\r\n03-12-1994 09:05:07  Error in ZEL:  53\r\nFile C:\\ZEL\\ZEL.CFG " +
    "not found\r\n" + kRule + "\r\n12-31-2026 23:59:58  Error in ZEL:  62\r\n\r\n" +
    "edited by hand\n" + kRule + "\n01-02-2027 00:00:01  Error in ZEL:  5\n\n" + kRule +
    "\r\n01-02-2027 00:00:02  Error in ZEL:  76\r\n";

TEST(ErrorLogEntries, ReadsTheHandlersThreeLinesAndSkipsWhatIsNotAnEntry) {
  const ErrorLog read = errorLogEntries(kMixedLog);
  ASSERT_EQ(read.entries.size(), 4u);
  EXPECT_EQ(read.entries[0].date, "03-12-1994");
  EXPECT_EQ(read.entries[0].time, "09:05:07");
  EXPECT_EQ(read.entries[0].code, 53);
  EXPECT_EQ(read.entries[0].message, "File C:\\ZEL\\ZEL.CFG not found");
  EXPECT_EQ(read.entries[1].code, 62);
  EXPECT_EQ(read.entries[1].message, "");
  EXPECT_EQ(read.entries[2].code, 5);   // LF line ends, from an editor
  EXPECT_EQ(read.entries[3].code, 76);  // the message line cut off
  EXPECT_EQ(read.strayLines, 1u);
}

// A log read in pieces, as a large one is, gives what it gives read whole,
// wherever the pieces end (inside a line, between CR and LF).
TEST(ErrorLogEntries, PiecesOfAnySizeGiveTheSameEntries) {
  const ErrorLog whole = errorLogEntries(kMixedLog);
  for (const std::size_t piece : {1u, 2u, 3u, 7u, 41u, 64u}) {
    SCOPED_TRACE("pieces of " + std::to_string(piece));
    std::vector<LoggedFailure> entries;
    std::vector<std::size_t> strayBefore;
    ErrorLogParser parser([&](LoggedFailure entry, std::size_t stray) {
      entries.push_back(std::move(entry));
      strayBefore.push_back(stray);
    });
    for (std::size_t at = 0; at < kMixedLog.size(); at += piece)
      parser.addBytes(std::string_view(kMixedLog).substr(at, piece));
    parser.finish();
    ASSERT_EQ(entries.size(), whole.entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].code, whole.entries[i].code);
      EXPECT_EQ(entries[i].message, whole.entries[i].message);
    }
    EXPECT_EQ(strayBefore, (std::vector<std::size_t>{0, 0, 1, 1}));
    EXPECT_EQ(parser.strayLines(), 1u);
  }
}

TEST(ErrorLogEntries, ACodeLineOfAnyOtherFormIsNoEntry) {
  const Text lines[] = {
      "03-12-1994 09:05:07  Error in ZEL: 53",      // no sign blank
      "03-12-1994 09:05:07  Error in ZEL:  ",       // no code
      "03-12-1994 09:05:07  Error in ZEL:  5x",     // not a number
      "03-12-1994 09:05:07  Error in ZEL:  99999",  // beyond 16 bits
      "3-12-1994 09:05:07  Error in ZEL:  53",      // short date
      "03-12-1994 09:05:07 Error in ZEL:  53",      // one blank
      "03-12-1994 09:05:07  Error in ZOT:  53",
  };
  for (const Text& line : lines) {
    SCOPED_TRACE(line);
    const ErrorLog read = errorLogEntries(kRule + "\r\n" + line + "\r\nmessage\r\n");
    EXPECT_TRUE(read.entries.empty());
    EXPECT_EQ(read.strayLines, 3u);
  }
}

}  // namespace
}  // namespace zel
