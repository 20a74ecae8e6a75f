/*
 * Pins the log entry's format from both sides: the exact text written, the reading back of that
 * text, and the near misses that must be refused.
 */
#include "foundation/error_log_entry.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

const Text kRule(40, '\xC4');

TEST(ErrorLogEntry, WritesTheThreeLines) {
  const auto lines = errorLogEntryLines({"03-12-1994", "09:05:07", 53, "File C:\\X not found"});
  EXPECT_EQ(lines[0], kRule);
  EXPECT_EQ(lines[1], "03-12-1994 09:05:07  Error in ZEL:  53");
  EXPECT_EQ(lines[2], "File C:\\X not found");
  // A code past 32767 is written as the 16-bit signed number it is.
  EXPECT_EQ(errorLogEntryLines({"03-12-1994", "09:05:07", 65535, ""})[1],
            "03-12-1994 09:05:07  Error in ZEL: -1");
}

TEST(ErrorLogEntry, ReadsBackTheCodeLineItWrites) {
  // One digit, two digits, and the largest code that is written with a sign blank rather than a
  // minus.
  for (const std::uint16_t code : {std::uint16_t{5}, std::uint16_t{76}, std::uint16_t{32767}}) {
    SCOPED_TRACE(code);
    // The message has a line of its own, so the code line read back must leave it empty.
    const auto lines = errorLogEntryLines({"12-31-2026", "23:59:58", code, "ignored"});
    EXPECT_TRUE(isErrorLogRule(lines[0]));
    const std::optional<LoggedFailure> read = parseErrorLogCodeLine(lines[1]);
    // Ends the test here when nothing was read, since the lines below dereference the optional.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->date, "12-31-2026");
    EXPECT_EQ(read->time, "23:59:58");
    EXPECT_EQ(read->code, code);
    EXPECT_EQ(read->message, "");
  }
}

TEST(ErrorLogEntry, RefusesWhatIsNoRuleOrCodeLine) {
  EXPECT_FALSE(isErrorLogRule(Text(39, '\xC4')));
  EXPECT_FALSE(isErrorLogRule(Text(41, '\xC4')));
  // The length is right and only the last byte differs, so this fails on content alone.
  EXPECT_FALSE(isErrorLogRule(Text(39, '\xC4') + "-"));
  // Most lines break one rule of the parser. 65536 has an allowed five digits and fails on range,
  // 123456 fails on its digit count, and the line without digits is 36 bytes, one short of the
  // minimum.
  for (const char* line : {
           "03-12-1994 09:05:07  Error in ZEL: -1",      // no sign blank
           "03-12-1994 09:05:07  Error in ZEL:  65536",  // past a 16-bit code
           "03-12-1994 09:05:07  Error in ZEL:  123456",
           "03-12-1994 09:05:07  Error in ZEL:  ",
           "03-12-1994 09:05:07  Error in ZEL:  5x",
           "3-12-1994 09:05:07  Error in ZEL:  5",
           "03-12-1994 09.05.07  Error in ZEL:  5",
           "03-12-1994 09:05:07  Error in zel:  5",
       }) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(parseErrorLogCodeLine(line));
  }
}

}  // namespace
}  // namespace zel
