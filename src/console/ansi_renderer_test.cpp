/*
 * Pins the exact bytes the renderer sends when text is written through a screen model, by
 * comparing them with literal escape sequences. A renderer test builds a Drawn, writes or moves on
 * its model and then reads the string sink; the sink stays empty until present(),
 * plainOutputFollows() or release(), because the renderer gathers its codes until one of them
 * flushes. The glyph and encoding functions are checked directly, with no screen. As whole strings
 * are compared, a reordered or redundant code fails here even where a terminal would look the
 * same.
 */
#include "console/ansi_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zel {
namespace {

// Gathers output across calls. Reading bytes_ leaves it in place, while take() also empties it, so
// that the next expectation sees only what was sent since.
class StringSink final : public ByteSink {
 public:
  void write(std::string_view bytes) override { bytes_ += bytes; }
  std::string take() { return std::exchange(bytes_, {}); }
  std::string bytes_;
};

// A 10 by 4 screen drawn onto a string.
struct Drawn {
  explicit Drawn(ScreenPosition start, GlyphEncoding encoding = GlyphEncoding::kUtf8,
                 bool colours = true)
      : renderer({10, 4}, encoding, terminal, colours), model({10, 4}, start, &renderer) {}
  // Members are built in this order and destroyed in reverse, so the terminal outlives the
  // renderer that refers to it, and the renderer outlives the model that points to it.
  StringSink terminal;
  AnsiRenderer renderer;
  ScreenModel model;
};

TEST(AnsiRendererTest, TextModeColoursMapOntoTheTerminalPalette) {
  struct Case {
    int foreground;
    int background;
    const char* sgr;
  };
  // For 27 on 0, 27 % 16 is 11, a bright colour, so the code is 90 plus the palette entry for 3,
  // which is 6: 96; being 16 or more, 27 also adds the blink code 5. Backgrounds are taken modulo
  // 8, so 9 gives the same 44 as 1.
  const std::vector<Case> cases = {
      {0, 0, "0;30;40"},    {1, 0, "0;34;40"},    {2, 0, "0;32;40"},    {3, 0, "0;36;40"},
      {4, 0, "0;31;40"},    {5, 0, "0;35;40"},    {6, 0, "0;33;40"},    {7, 0, "0;37;40"},
      {8, 0, "0;90;40"},    {9, 0, "0;94;40"},    {10, 0, "0;92;40"},   {11, 0, "0;96;40"},
      {12, 0, "0;91;40"},   {13, 0, "0;95;40"},   {14, 0, "0;93;40"},   {15, 0, "0;97;40"},
      {7, 1, "0;37;44"},    {7, 6, "0;37;43"},    {7, 9, "0;37;44"},    {7, 15, "0;37;47"},
      {16, 0, "0;30;40;5"}, {27, 0, "0;96;40;5"}, {31, 4, "0;97;41;5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.foreground) + " on " + std::to_string(c.background));
    // A new renderer for each case has no colours in force yet, so even 7 on 0 is sent in full.
    Drawn drawn({1, 1});
    drawn.model.setColours(c.foreground, c.background);
    drawn.model.write("x");
    drawn.model.present();
    EXPECT_EQ(drawn.terminal.bytes_, std::string("\x1b[?25l\x1b[1;1H\x1b[") + c.sgr + "mx");
  }
}

TEST(AnsiRendererTest, CodesAreSentOnlyWhenTheyChange) {
  Drawn drawn({4, 1});
  drawn.model.moveTo({2, 3});
  drawn.model.setColours(12, 1);
  drawn.model.write("AB");
  drawn.model.present();
  // "B" needs no move of its own: after "A" the renderer knows that the terminal's cursor stands
  // in column 4.
  EXPECT_EQ(drawn.terminal.take(), "\x1b[?25l\x1b[2;3H\x1b[0;91;44mAB");
  drawn.model.write("C");
  drawn.model.setForeground(11);
  drawn.model.write("D");
  drawn.model.present();
  // "C" goes out bare, since both place and colours still hold. A new foreground alone sends the
  // whole sequence, background 44 included, because its leading 0 resets everything.
  EXPECT_EQ(drawn.terminal.take(), "C\x1b[0;96;44mD");
}

TEST(AnsiRendererTest, ACellWrittenOverAndOverIsSentOnceAsItEndsUp) {
  Drawn drawn({4, 1});
  drawn.model.setColours(14, 0);
  // Each glyph replaces the held one at the same position, so only the last is left when present()
  // sends it.
  for (const char* glyph : {"\\", "|", "/", "-"}) {
    drawn.model.moveTo({2, 3});
    drawn.model.write(glyph);
  }
  drawn.model.present();
  EXPECT_EQ(drawn.terminal.take(), "\x1b[?25l\x1b[2;3H\x1b[0;93;40m-");
  // A cell written elsewhere in between is drawn in its turn.
  drawn.model.moveTo({2, 3});
  drawn.model.write("\\");
  drawn.model.moveTo({3, 1});
  drawn.model.write("A");
  drawn.model.moveTo({2, 3});
  drawn.model.write("|");
  drawn.model.present();
  // The first move is needed because sending "-" left the terminal's cursor in column 4. The
  // colours are still in force and are not repeated.
  EXPECT_EQ(drawn.terminal.take(), "\x1b[2;3H\\\x1b[3;1HA\x1b[2;3H|");
}

TEST(AnsiRendererTest, GlyphsAreUnicodeInUtf8AndBytesOtherwise) {
  // The zero byte is added as a character because a literal would end at it. The model acts on
  // none of these seven bytes, so each one becomes a cell.
  const std::string cp437 = std::string("\xFE\xC4\x01\x7f\x81") + '\0' + "a";
  Drawn utf8({1, 1});
  utf8.model.write(cp437);
  utf8.model.present();
  EXPECT_EQ(utf8.terminal.bytes_,
            "\x1b[?25l\x1b[1;1H\x1b[0;37;40m"
            "\xE2\x96\xA0\xE2\x94\x80\xE2\x98\xBA\xE2\x8C\x82\xC3\xBC a");

  // A low byte sent raw would act on the terminal: it shows as "?".
  Drawn raw({1, 1}, GlyphEncoding::kRawBytes);
  raw.model.write(cp437);
  raw.model.present();
  EXPECT_EQ(raw.terminal.bytes_, "\x1b[?25l\x1b[1;1H\x1b[0;37;40m\xFE\xC4??\x81 a");

  // Neither UTF-8 nor CP437: ASCII stand-ins for the bullet and the lines.
  Drawn ascii({1, 1}, GlyphEncoding::kAscii);
  ascii.model.write(cp437);
  ascii.model.present();
  EXPECT_EQ(ascii.terminal.bytes_, "\x1b[?25l\x1b[1;1H\x1b[0;37;40m*-??? a");
}

TEST(AnsiRendererTest, WithoutColoursTheCursorStillMovesAndTheScreenStillClears) {
  Drawn drawn({4, 1}, GlyphEncoding::kUtf8, false);
  drawn.model.setColours(14, 1);
  drawn.model.clearScreen();
  drawn.model.moveTo({2, 3});
  drawn.model.setForeground(12);
  drawn.model.write("AB");
  drawn.model.present();
  // The move to 1;1 belongs to the clearing and is sent although the next character goes
  // elsewhere.
  EXPECT_EQ(drawn.terminal.bytes_, "\x1b[?25l\x1b[2J\x1b[1;1H\x1b[2;3HAB");
}

TEST(Cp437Glyphs, AsciiStandInsForLinesCornersBlocksAndTheBullet) {
  struct Case {
    unsigned char byte;
    char standIn;
  };
  // The values include both ends of the line range, 0xB3 and 0xDA, and of the block range, 0xDB
  // and 0xDF.
  const Case cases[] = {
      {0xC4, '-'}, {0xCD, '-'}, {0xB3, '|'}, {0xBA, '|'}, {0xDA, '+'}, {0xC2, '+'},
      {0xBF, '+'}, {0xC3, '+'}, {0xC5, '+'}, {0xB4, '+'}, {0xC0, '+'}, {0xC1, '+'},
      {0xD9, '+'}, {0xC9, '+'}, {0xCE, '+'}, {0xB0, '#'}, {0xDB, '#'}, {0xDF, '#'},
      {0xFE, '*'}, {0x82, '?'}, {0xE1, '?'}, {0xFF, '?'}, {'a', 'a'},  {'|', '|'},
  };
  for (const Case& c : cases) {
    // As an int, the byte appears in a failure message as a number and not as a character.
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(asciiStandIn(c.byte), c.standIn);
  }
  EXPECT_EQ(plainOutputText("  \xFE Done.\xC4\xC4", GlyphEncoding::kAscii), "  * Done.--");
  EXPECT_EQ(glyphEncodingFor(LocaleCharacters::kUtf8), GlyphEncoding::kUtf8);
  EXPECT_EQ(glyphEncodingFor(LocaleCharacters::kCp437), GlyphEncoding::kRawBytes);
  EXPECT_EQ(glyphEncodingFor(LocaleCharacters::kOther), GlyphEncoding::kAscii);
}

TEST(AnsiRendererTest, ClearingErasesInTheCurrentBackground) {
  Drawn drawn({4, 1});
  drawn.model.setColours(14, 1);
  drawn.model.clearScreen();
  drawn.model.present();
  // The colours must come before the erase, which fills with the background then in force. The
  // blanked cells are not sent one by one.
  EXPECT_EQ(drawn.terminal.bytes_, "\x1b[?25l\x1b[0;93;44m\x1b[2J\x1b[1;1H");
}

TEST(AnsiRendererTest, WrapAndScrollArePlacedByTheRendererNotTheTerminal) {
  Drawn drawn({3, 1});
  // Row 3 is the last that scrolls on a screen of 4. The 11 characters start in column 1, so the
  // fitting rule adds no line end; ten fill the row, and only "b" makes it scroll.
  drawn.model.write(std::string(10, 'a') + "b");
  drawn.model.present();
  EXPECT_EQ(drawn.terminal.bytes_,
            "\x1b[?25l\x1b[3;1H\x1b[0;37;40maaaaaaaaaa"
            // rows 1 to 3 scroll inside a region, which is then reset; row 4 stays
            "\x1b[1;3r\x1b[3;1H\x1b"
            "D\x1b[r"
            "\x1b[3;1Hb");
}

TEST(AnsiRendererTest, CursorIsPlacedAtEachPresentAndShownAgainOnRelease) {
  Drawn drawn({1, 1});
  drawn.model.write(std::string(10, 'a'));
  drawn.model.present();  // past the edge: the cursor waits in the last column
  // The model's cursor is in column 11, which present() limits to 10. The move is sent because the
  // renderer treats the terminal's cursor as unknown after the last column.
  EXPECT_EQ(drawn.terminal.take(), "\x1b[?25l\x1b[1;1H\x1b[0;37;40maaaaaaaaaa\x1b[1;10H");
  drawn.model.moveTo({2, 5});
  drawn.model.present();  // a move alone shows nothing until something is drawn
  EXPECT_EQ(drawn.terminal.take(), "");
  drawn.renderer.release();
  EXPECT_EQ(drawn.terminal.take(), "\x1b[0m\x1b[?25h");
  drawn.renderer.release();
  EXPECT_EQ(drawn.terminal.take(), "");
}

TEST(AnsiRendererTest, PlainOutputLeavesTheCursorWhereThatOutputPutsIt) {
  Drawn drawn({1, 1});
  drawn.model.writeLine("a");
  drawn.model.present();
  drawn.terminal.take();
  drawn.renderer.plainOutputFollows();
  // Only the attributes are reset; the cursor stays hidden until release().
  EXPECT_EQ(drawn.terminal.take(), "\x1b[0m");
  drawn.model.present();
  // Nothing was drawn since the last present(), so the cursor is not moved back over the plain
  // output.
  EXPECT_EQ(drawn.terminal.take(), "");
  // Drawing afterwards sets its own place and colours again.
  drawn.model.write("b");
  drawn.model.present();
  EXPECT_EQ(drawn.terminal.take(), "\x1b[2;1H\x1b[0;37;40mb");
}

}  // namespace
}  // namespace zel
