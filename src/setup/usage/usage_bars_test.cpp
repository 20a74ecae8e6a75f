/*
 * Checks bars and marks byte for byte in each encoding, with small inputs that reach the rounding,
 * the partial blocks and the smallest mark.
 */
#include "setup/usage/usage_bars.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(UsageBars, ABarInEighthsHalvesOrWholeColumnsByTheTerminal) {
  const struct {
    long value;
    long most;
    GlyphEncoding encoding;
    std::string bar;
    int columns;
  } cases[] = {
      {10, 10, GlyphEncoding::kUtf8, "\xE2\x96\x88\xE2\x96\x88", 2},
      {5, 10, GlyphEncoding::kUtf8, "\xE2\x96\x88", 1},
      {3, 10, GlyphEncoding::kUtf8, "\xE2\x96\x8B", 1},    // 5 eighths: U+258B
      {1, 1000, GlyphEncoding::kUtf8, "\xE2\x96\x8F", 1},  // the narrowest mark, not none
      {0, 10, GlyphEncoding::kUtf8, "", 0},
      {7, 10, GlyphEncoding::kRawBytes, "\xDB\xDD", 2},  // 3 halves: a block and a left half
      {1, 1000, GlyphEncoding::kRawBytes, "\xDD", 1},
      {7, 10, GlyphEncoding::kAscii, "#", 1},
      {10, 10, GlyphEncoding::kAscii, "##", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + "/" + std::to_string(c.most));
    // No case expects -1, so a path that leaves the column count unset fails.
    int columns = -1;
    EXPECT_EQ(usageBar(c.value, c.most, 2, c.encoding, columns), c.bar);
    EXPECT_EQ(columns, c.columns);
  }
}

TEST(UsageBars, MarksRiseWithTheirValueAndZeroIsABlank) {
  const long values[] = {0, 1, 4, 8};
  EXPECT_EQ(usageMarks(values, 8, GlyphEncoding::kUtf8),
            " \xE2\x96\x81\xE2\x96\x84\xE2\x96\x88");                           // ▁ ▄ █
  EXPECT_EQ(usageMarks(values, 8, GlyphEncoding::kRawBytes), " \xB0\xB1\xDB");  // ░ ▒ █
  // With five marks, 4 of 8 is two and a half steps and rounds up to the third, '='; 1 of 8 is
  // under one step and still gets the first.
  EXPECT_EQ(usageMarks(values, 8, GlyphEncoding::kAscii), " .=#");
}

}  // namespace
}  // namespace zel
