/*
 * Checks the colour code functions against tables of literal expected strings, with one row per
 * input and one column per dialect. The first test covers building a code from numbers, the second
 * translating configured text, and the third detecting a code after that translation. Each loop
 * names its row through SCOPED_TRACE, and EXPECT_EQ lets the remaining rows run after a mismatch.
 */
#include "menu/colour_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace zel {
namespace {

// All sixteen foregrounds run over background 0, then chosen backgrounds follow. Colours 1, 3, 4
// and 6 show the swap of red and blue bits: PC 1 is ANSI 4, and PC 4 is ANSI 1.
TEST(ColourCodes, EveryForegroundAndBackgroundInEachForm) {
  const struct {
    int background, foreground;
    const char *pcb, *standard, *pipe, *ansi;
  } cases[] = {
      {0, 0, "@X00", "@00@", "|00|16", "\x1B[0;30;40m"},
      {0, 1, "@X01", "@01@", "|01|16", "\x1B[0;34;40m"},
      {0, 2, "@X02", "@02@", "|02|16", "\x1B[0;32;40m"},
      {0, 3, "@X03", "@03@", "|03|16", "\x1B[0;36;40m"},
      {0, 4, "@X04", "@04@", "|04|16", "\x1B[0;31;40m"},
      {0, 5, "@X05", "@05@", "|05|16", "\x1B[0;35;40m"},
      {0, 6, "@X06", "@06@", "|06|16", "\x1B[0;33;40m"},
      {0, 7, "@X07", "@07@", "|07|16", "\x1B[0;37;40m"},
      {0, 8, "@X08", "@08@", "|08|16", "\x1B[0;1;30;40m"},
      {0, 9, "@X09", "@09@", "|09|16", "\x1B[0;1;34;40m"},
      {0, 10, "@X0A", "@0A@", "|10|16", "\x1B[0;1;32;40m"},
      {0, 11, "@X0B", "@0B@", "|11|16", "\x1B[0;1;36;40m"},
      {0, 12, "@X0C", "@0C@", "|12|16", "\x1B[0;1;31;40m"},
      {0, 13, "@X0D", "@0D@", "|13|16", "\x1B[0;1;35;40m"},
      {0, 14, "@X0E", "@0E@", "|14|16", "\x1B[0;1;33;40m"},
      {0, 15, "@X0F", "@0F@", "|15|16", "\x1B[0;1;37;40m"},
      {1, 14, "@X1E", "@1E@", "|14|17", "\x1B[0;1;33;44m"},
      {4, 7, "@X47", "@47@", "|07|20", "\x1B[0;37;41m"},
      {6, 0, "@X60", "@60@", "|00|22", "\x1B[0;30;43m"},
      {7, 1, "@X71", "@71@", "|01|23", "\x1B[0;34;47m"},
      // A background of 8 or more blinks in ANSI; the pipe form has no blink.
      {8, 7, "@X87", "@87@", "|07|16", "\x1B[0;5;37;40m"},
      {9, 15, "@X9F", "@9F@", "|15|17", "\x1B[0;1;5;37;44m"},
      {12, 3, "@XC3", "@C3@", "|03|20", "\x1B[0;5;36;41m"},
      {15, 15, "@XFF", "@FF@", "|15|23", "\x1B[0;1;5;37;47m"},
  };
  for (const auto& c : cases) {
    // The two numbers identify the row, as the expected strings differ per dialect.
    SCOPED_TRACE(std::to_string(c.background) + " " + std::to_string(c.foreground));
    EXPECT_EQ(colourCode(Dialect::kPcb, c.background, c.foreground), c.pcb);
    EXPECT_EQ(colourCode(Dialect::kDefault, c.background, c.foreground), c.standard);
    EXPECT_EQ(colourCode(Dialect::kPipe, c.background, c.foreground), c.pipe);
    EXPECT_EQ(colourCode(Dialect::kAnsi, c.background, c.foreground), c.ansi);
  }
}

// Covers both attribute forms, lower-case digits, neighbouring codes and near misses. In
// "@X0E@1F@@x7a" the scan must step four bytes each time to find all three attributes; in "@X0F@"
// the fifth byte stays behind as text.
TEST(ColourCodes, ConfiguredAttributesAreTranslatedAndTheRestCopied) {
  const struct {
    const char *configured, *pipe, *ansi;
  } cases[] = {
      {"", "", ""},
      {"@X0B", "|11|16", "\x1B[0;1;36;40m"},
      {"@x1e", "|14|17", "\x1B[0;1;33;44m"},
      {"@0c@", "|12|16", "\x1B[0;1;31;40m"},
      {"@X0F@", "|15|16@", "\x1B[0;1;37;40m@"},
      {"@X0E@1F@@x7a", "|14|16|15|17|10|23", "\x1B[0;1;33;40m\x1B[0;1;37;44m\x1B[0;1;32;47m"},
      {"->@X0A<-", "->|10|16<-", "->\x1B[0;1;32;40m<-"},
      // Codes of the dialect itself, and anything that is no attribute, stay.
      {"|14|16", "|14|16", "|14|16"},
      {"\x1B[1;33m", "\x1B[1;33m", "\x1B[1;33m"},
      {"@X0G @0F @XF @@", "@X0G @0F @XF @@", "@X0G @0F @XF @@"},
      {"@CLS@", "@CLS@", "@CLS@"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configured);
    EXPECT_EQ(dialectCode(Dialect::kPipe, c.configured), c.pipe);
    EXPECT_EQ(dialectCode(Dialect::kAnsi, c.configured), c.ansi);
    // The "@" dialects have no expected column because they must return the input itself,
    // lower-case digits included.
    EXPECT_EQ(dialectCode(Dialect::kPcb, c.configured), c.configured);
    EXPECT_EQ(dialectCode(Dialect::kDefault, c.configured), c.configured);
  }
}

TEST(ColourCodes, ALineHoldsADisplayCodeOfItsDialectOrNone) {
  const struct {
    const char* configured;
    bool pcb, standard, pipe, ansi;  // holds one, in each dialect
  } cases[] = {
      {"", false, false, false, false},
      {"blue", false, false, false, false},
      {"@X0B", true, false, true, true},  // PCB attributes translate in PIPE and ANSI
      {"@0B@", true, true, true, true},
      {"@CLS@", true, true, false, false},
      {"light @X1E text", true, false, true, true},
      {"|11", false, false, true, false},
      {"|CL", false, false, true, false},
      {"|1", false, false, false, false},
      {"\x1B[1;33m", false, false, false, true},
      {"@ @", false, false, false, false},
      {"a@b.c", false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configured);
    // The configured text goes in untranslated, since holdsDisplayCode does the translation
    // itself.
    EXPECT_EQ(holdsDisplayCode(Dialect::kPcb, c.configured), c.pcb);
    EXPECT_EQ(holdsDisplayCode(Dialect::kDefault, c.configured), c.standard);
    EXPECT_EQ(holdsDisplayCode(Dialect::kPipe, c.configured), c.pipe);
    EXPECT_EQ(holdsDisplayCode(Dialect::kAnsi, c.configured), c.ansi);
  }
}

}  // namespace
}  // namespace zel
