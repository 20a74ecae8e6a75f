/*
 * Checks the line formats in both directions: what the writers produce, what the parsers read back
 * from it, and which lines they refuse. The expected lines are written out in full, so a change of
 * the format on disk shows up even when writer and parser change together. Refused lines are
 * mostly near misses of a good one, to reach a particular check in the parser.
 */
#include "history/usage_line.h"

#include <gtest/gtest.h>

#include <string>

namespace zel {
namespace {

// All these uses share one moment, 2026-03-12 09:05:07, which the expected lines and day number
// below depend on.
UsageUse use(long door, const std::string& node, const std::string& caller) {
  UsageUse one;
  one.moment = momentOf(readingAt(2026, 3, 12, 9, 5, 7, 0));
  one.door = door;
  one.node = node;
  one.caller = caller;
  return one;
}

TEST(UsageLine, EachUseIsOneLineWhoseCallerCannotBreakItsFieldsOrTheLine) {
  const struct {
    const char* what;
    UsageUse use;
    std::string line;
  } cases[] = {
      {"plain", use(3, "1", "JOHN SMITH"), "2026-03-12,09:05:07,3,1,\"JOHN SMITH\""},
      {"no node", use(9998, "", "Ann"), "2026-03-12,09:05:07,9998,,\"Ann\""},
      {"empty name", use(1, "12", ""), "2026-03-12,09:05:07,1,12,\"\""},
      {"the shortest: one-digit door, no node, empty name", use(7, "", ""),
       "2026-03-12,09:05:07,7,,\"\""},
      {"comma stays", use(1, "", "Smith, John"), "2026-03-12,09:05:07,1,,\"Smith, John\""},
      {"quote and backslash", use(1, "", "Ace \"\\\" Q"),
       "2026-03-12,09:05:07,1,,\"Ace \\x22\\x5C\\x22 Q\""},
      {"line ends, NUL, end of data, DEL", use(1, "", std::string("A\rB\nC\0D\x1A\x7F", 9)),
       "2026-03-12,09:05:07,1,,\"A\\x0DB\\x0AC\\x00D\\x1A\\x7F\""},
      {"CP437 bytes as they are", use(2, "", "J\x81RGEN \xDB"),
       "2026-03-12,09:05:07,2,,\"J\x81RGEN \xDB\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(usageLineText(c.use), c.line);
    const std::optional<UsageLineView> parsed = parseUsageLine(c.line);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->door, c.use.door);
    EXPECT_EQ(parsed->node, c.use.node);
    EXPECT_EQ(callerOfField(parsed->callerField), c.use.caller);
    // Days since 1970-01-01: 20454 up to the start of 2026, then 31 + 28 + 11 = 70 to 12 March.
    EXPECT_EQ(parsed->day, 20524);
    // Hour, minute and second in one number: 9 * 10000 + 5 * 100 + 7.
    EXPECT_EQ(parsed->hour * 10000 + parsed->minute * 100 + parsed->second, 90507);
  }
}

TEST(UsageLine, EveryByteOfANameComesBack) {
  std::string every;
  // Includes the quote, the backslash and both line end bytes, so the name survives only if
  // escaping and reading back match for each of them.
  for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
  const Text line = usageLineText(use(1, "", every));
  EXPECT_EQ(line.find_first_of("\r\n"), Text::npos);
  EXPECT_EQ(callerOfField(parseUsageLine(line)->callerField), every);
}

TEST(UsageLine, NoPartOfALineCutShortIsAUse) {
  const std::string whole = "2026-03-12,09:05:07,312,12,\"J \\x22Q\\x22\"";
  ASSERT_TRUE(parseUsageLine(whole));
  // The cut after 28 bytes is the delicate one: it ends in the opening quote, which must not pass
  // for the closing one as well.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_FALSE(parseUsageLine(whole.substr(0, length)));
  }
}

// A reader from the end keeps no more of a line than this, wherever its blocks
// fall: a longer one is no use for any reader.
TEST(UsageLine, ALineThatDoesNotFitWithItsLineEndIsNoUse) {
  // `start` has 25 bytes, its quote included. With 4068 letters and the closing quote the line has
  // 4094, and CR LF brings it to exactly kLongestHistoryLine; one letter more is too long.
  const std::string start = "2026-03-12,09:05:07,3,1,\"";
  EXPECT_TRUE(parseUsageLine(start + std::string(4094 - start.size() - 1, 'A') + "\""));
  EXPECT_FALSE(parseUsageLine(start + std::string(4095 - start.size() - 1, 'A') + "\""));
}

TEST(UsageLine, LinesOfAnyOtherFormAreNoUse) {
  // The lines have at least the 25 bytes a use line needs, so it is their form that is refused,
  // not their length. The heading can stand among C strings because its view covers a whole
  // literal, which ends in a NUL.
  const char* const lines[] = {
      "2026-02-29,09:05:07,3,1,\"A\"",  // no such day
      "2026-03-12,24:00:00,3,1,\"A\"",  // no such hour
      "2026-03-12,09:60:00,3,1,\"A\"",
      "2026-03-12,09:05:07,,1,\"A\"",  // no door
      "2026-03-12,09:05:07,3a,1,\"A\"",
      "2026-03-12,09:05:07,1234567890,1,\"A\"",
      "2026-03-12,09:05:07,3,123456,\"A\"",
      "2026-03-12,09:05:07,3,1,A",  // not quoted
      "2026-03-12,09:05:07,3,1,\"A\"B\"",
      "2026-03-12,09:05:07,3,1,\"A\\\"",
      "2026-03-12,09:05:07,3,1,\"A\\x4\"",
      "2026-03-12,09:05:07,3,1,\"A\\y41\"",
      "2026-03-12,09:05:07,3,1,\"A\" ",
      "03-12-2026,09:05:07,3,1,\"A\"",
      // Control bytes as they are, which the writer always escapes.
      "2026-03-12,09:05:07,3,1,\"A\x01\"",
      "2026-03-12,09:05:07,3,1,\"A\tB\"",
      "2026-03-12,09:05:07,3,1,\"A\x7F\"",
      kUsageHistoryHeading.data(),
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(parseUsageLine(line));
  }
  // A name of NUL bytes, as a damaged disk block reads.
  EXPECT_FALSE(parseUsageLine(std::string("2026-03-12,09:05:07,3,1,\"\0\0\0\0\0\"", 32)));
}

TEST(UsageLine, TheHeadingNamesItsFormat) {
  EXPECT_EQ(usageHeadingFormat(kUsageHistoryHeading), 1);
  // A later format may put more columns before the format words; the number is still found.
  EXPECT_EQ(usageHeadingFormat("date,time,door,node,caller,seconds,ZEL usage log format 2"), 2);
  EXPECT_EQ(usageHeadingFormat("date,time,door,node,caller"), std::nullopt);
  EXPECT_EQ(usageHeadingFormat("2026-03-12,09:05:07,3,1,\"A\""), std::nullopt);
}

TEST(VisitEndLine, EveryEndIsWrittenAndReadBackAndIsNoUseLine) {
  struct Case {
    VisitEnd::How how;
    int value;
    const char* line;
  };
  // 2523 seconds are 42 minutes and 3 seconds, the time from 09:05:07 to 09:47:10.
  const Case cases[] = {
      {VisitEnd::How::kExit, 0, "2026-03-12,09:47:10,3,1,\"JOHN SMITH\",end,2523,exit 0"},
      {VisitEnd::How::kExit, 255, "2026-03-12,09:47:10,3,1,\"JOHN SMITH\",end,2523,exit 255"},
      {VisitEnd::How::kHangUp, 0, "2026-03-12,09:47:10,3,1,\"JOHN SMITH\",end,2523,hangup"},
      {VisitEnd::How::kKilled, 9, "2026-03-12,09:47:10,3,1,\"JOHN SMITH\",end,2523,killed 9"},
      {VisitEnd::How::kUnseen, 0, "2026-03-12,09:47:10,3,1,\"JOHN SMITH\",end,2523,unseen"},
      {VisitEnd::How::kBatch, 0, "2026-03-12,09:47:10,3,1,\"JOHN SMITH\",end,2523,batch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    VisitEnd end;
    end.ended = {momentOf(readingAt(2026, 3, 12, 9, 47, 10, 0)), 3, "1", "JOHN SMITH"};
    end.seconds = 2523;
    end.how = c.how;
    end.value = c.value;
    EXPECT_EQ(visitEndLineText(end), c.line);
    const std::optional<VisitEnd> read = parseVisitEndLine(c.line);
    ASSERT_TRUE(read);
    // VisitEnd has no comparison of its own, so the end read back is written again and the two
    // lines are compared.
    EXPECT_EQ(visitEndLineText(*read), c.line);
    // A reader of use lines alone skips it.
    EXPECT_FALSE(parseUsageLine(c.line));
  }
  // A caller whose name holds the end's own words.
  VisitEnd odd;
  // The name imitates a whole end, closing quote included. That quote is written as \x22, and the
  // search from the right finds the real ",end,7" first, so both the name and the 7 come back.
  odd.ended.caller = "A,end,5,exit 0\"";
  odd.seconds = 7;
  // Moment and door were left at their defaults, hence 1970-01-01, midnight and door 0.
  const Text line = visitEndLineText(odd);
  EXPECT_EQ(line, "1970-01-01,00:00:00,0,,\"A,end,5,exit 0\\x22\",end,7,exit 0");
  ASSERT_TRUE(parseVisitEndLine(line));
  EXPECT_EQ(parseVisitEndLine(line)->ended.caller, odd.ended.caller);
  EXPECT_EQ(parseVisitEndLine(line)->seconds, 7);
}

TEST(VisitEndLine, LinesOfAnyOtherFormAreNoEnd) {
  // The first has no end word; the next six fail in the seconds or in the way the visit ended. In
  // the last two that part is good, but the use before it lacks one or both quotes, so
  // parseUsageLine refuses it.
  const char* const lines[] = {
      "2026-03-12,09:47:10,3,1,\"A\"",
      "2026-03-12,09:47:10,3,1,\"A\",end,,exit 0",
      "2026-03-12,09:47:10,3,1,\"A\",end,5,exit",
      "2026-03-12,09:47:10,3,1,\"A\",end,5,exit 256",
      "2026-03-12,09:47:10,3,1,\"A\",end,5,hangup 1",
      "2026-03-12,09:47:10,3,1,\"A\",end,5,gone",
      "2026-03-12,09:47:10,3,1,\"A\",end,-5,exit 0",
      "2026-03-12,09:47:10,3,1,\"A,end,5,exit 0",
      "2026-03-12,09:47:10,3,1,A,end,5,exit 0",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(parseVisitEndLine(line));
  }
}

}  // namespace
}  // namespace zel
