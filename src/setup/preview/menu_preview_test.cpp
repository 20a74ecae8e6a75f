#include "setup/preview/menu_preview.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(MenuPreview, PlainTextDropsTheCodesOfEachDialect) {
  struct Case {
    const char* name;
    Text menu;
    Text utf8;
  };
  const Case cases[] = {
      {"pcb", "@CLS@@POFF@@X0CTitle@X0F\r\n@X09\xB3@X0FA@x1e@X0F\r\n@MORE@\r\nNext\r\n",
       "Title\n\xE2\x94\x82"
       "A\n\f\nNext\n"},
      {"default", "@CLS@@NOPAUSE@@0C@Title@0F@\r\n@09@\xB3@0f@A\r\n@PAUSE@\r\nNext\r\n",
       "Title\n\xE2\x94\x82"
       "A\n\f\nNext\n"},
      {"pipe", "|CL|PO|12|16Title|15|16\r\n|09|16\xB3|15|16A@X0F|7|24|1\r\n|PA\r\nNext\r\n",
       "Title\n\xE2\x94\x82"
       "A@X0F|7|24|1\n\f\nNext\n"},
      // An ANSI file ends at its end-of-file byte: the record after it is not shown.
      {"ansi",
       "\x1B[0m\x1B[2J\x1B[H\x1B[0;1;31;40mTitle\x1B[0;1;37;40m\r\n\x1B[0;1;34;40m\xB3"
       "A@X0F|15\r\n"
       "\x1B[0;1;37;40m\xC0\r\n\x1A"
       "SAUCE00Doors menu",
       "Title\n\xE2\x94\x82"
       "A@X0F|15\n\xE2\x94\x94\n"},
      // Codes that are not ours, and "@" alone, are text.
      {"other codes", "@USER@ @X0G @1@ a@b\r\n", "@USER@ @X0G @1@ a@b\n"},
      {"lone line ends", "A\rB\nC", "A\nB\nC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plainPreview(menuPieces(c.menu), GlyphEncoding::kUtf8), c.utf8);
  }
  // Without UTF-8, CP437 bytes stay and control bytes show as "?".
  EXPECT_EQ(plainPreview(menuPieces("@X0F\xB3\x1B[2J\xC4\r\n"), GlyphEncoding::kRawBytes),
            "\xB3?[2J\xC4\n");
  // Neither UTF-8 nor CP437: ASCII stand-ins.
  EXPECT_EQ(
      plainPreview(menuPieces("@X0F\xDA\xC4\xBF\x1B\x82\r\n\xB3\xFE\r\n"), GlyphEncoding::kAscii),
      "+-+??\n|*\n");
}

TEST(MenuPreview, TerminalPagesUseTheBbsColours) {
  const std::vector<Text> pages = terminalPreviewPages(
      menuPieces("@CLS@@X0CRed@X1E\xC4@X8F!\r\n@MORE@\r\n@07@End"), GlyphEncoding::kUtf8);
  ASSERT_EQ(pages.size(), 2u);
  // Light red on black; yellow on blue (the text-mode order counts blue before red);
  // blinking white on black.
  EXPECT_EQ(
      pages[0],
      "\x1b[0;37;40m\x1b[H\x1b[2J\x1b[0;91;40mRed\x1b[0;93;44m\xE2\x94\x80\x1b[0;5;97;40m!\r\n");
  EXPECT_EQ(pages[1], "\x1b[0;37;40mEnd\x1b[0m");

  // NO_COLOR: the same pages without a colour code; the screen is still cleared.
  const std::vector<Text> plain = terminalPreviewPages(
      menuPieces("@CLS@@X0CRed@X1E\xC4\r\n@MORE@\r\n@07@End"), GlyphEncoding::kUtf8, false);
  EXPECT_EQ(plain, (std::vector<Text>{"\x1b[H\x1b[2JRed\xE2\x94\x80\r\n", "End"}));
}

TEST(MenuPreview, PipeAndAnsiColoursChangeTheAttributeInForce) {
  struct Case {
    const char* name;
    Text menu;
    std::vector<Text> pages;
  };
  const Case cases[] = {
      // A pipe code sets the foreground or the background alone.
      {"pipe",
       "|CL|12R|17B|07G\r\n|PA\r\n|16E",
       {"\x1b[0;37;40m\x1b[H\x1b[2J\x1b[0;91;40mR\x1b[0;91;44mB\x1b[0;37;44mG\r\n",
        "\x1b[0;37;40mE\x1b[0m"}},
      // SGR parameters one after another: reset, bold, blink, colours; the
      // cursor move of the file's start is dropped; no pause in an ANSI file.
      {"ansi",
       "\x1B[0m\x1B[2J\x1B[H\x1B[0;1;33;44mY\x1B[5mB\x1B[22;25;31mR\x1B[mD\x1B[10;1H\x1A\x1B[1mX",
       {"\x1b[0;37;40m\x1b[0;37;40m\x1b[H\x1b[2J\x1b[0;93;44mY\x1b[0;5;93;44mB\x1b[0;31;44mR"
        "\x1b[0;37;40mD\x1b[0m"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(terminalPreviewPages(menuPieces(c.menu), GlyphEncoding::kUtf8), c.pages);
  }
}

}  // namespace
}  // namespace zel
