#include "menu/utf8_twin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include "foundation/text/cp437_unicode.h"

namespace zel {
namespace {

TEST(Utf8Twin, CodesAndLineEndsStayAndEveryOtherByteBecomesItsGlyph) {
  Utf8TwinConverter converter;
  Text twin;
  // A colour code cut between two pieces, box bytes, a pictograph (0x01), the
  // house (0x7F), NUL, and the bytes an escape sequence may hold.
  converter.convert("\x1B[0;1;3", twin);
  converter.convert("7;40m\xDA\xC4\xBF\x01\x7F", twin);
  converter.convert(std::string("\0\r\n\x1B[2J\x86", 8), twin);
  EXPECT_EQ(twin, "\x1B[0;1;37;40m┌─┐☺⌂ \r\n\x1B[2Jå");
}

TEST(Utf8Twin, TheBytesAtTheEdgesOfEachRange) {
  const struct {
    unsigned char byte;
    const char* expected;
  } cases[] = {
      {0x00, " "},
      {0x01, "\xE2\x98\xBA"},
      {0x09, "\xE2\x97\x8B"},
      {0x0A, "\n"},
      {0x0D, "\r"},
      {0x1A, "\xE2\x86\x92"},
      {0x1F, "\xE2\x96\xBC"},
      {0x20, " "},
      {0x7E, "~"},
      {0x7F, "\xE2\x8C\x82"},
      {0x80, "\xC3\x87"},
      {0x9E, "\xE2\x82\xA7"},
      {0xB3, "\xE2\x94\x82"},
      {0xE0, "\xCE\xB1"},
      {0xFE, "\xE2\x96\xA0"},
      {0xFF, "\xC2\xA0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    Utf8TwinConverter converter;
    Text twin = "kept";
    converter.convert(std::string(1, static_cast<char>(c.byte)), twin);
    EXPECT_EQ(twin, Text("kept") + c.expected);
  }
}

// Every byte, in codes and out of them, cut into pieces anywhere: the pieces' twin
// is the twin of the whole, so no state is lost between two calls.
TEST(Utf8Twin, PiecesCutAnywhereGiveTheTwinOfTheWhole) {
  std::string whole = "\x1B[1;37m";
  for (int byte = 0; byte < 256; ++byte) whole += static_cast<char>(byte);
  // A code that is no sequence, one with a high byte in it, one cut by a line end
  // and an escape at the very end.
  whole +=
      "\x1B"
      "7\xDA\x1B[\x80"
      "5m\xC4\x1B[2\r\nJ\xBF\x1B";
  Text expected;
  Utf8TwinConverter().convert(whole, expected);
  ASSERT_GT(expected.size(), whole.size());
  for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
    Utf8TwinConverter converter;
    Text twin;
    converter.convert(std::string_view(whole).substr(0, cut), twin);
    converter.convert(std::string_view(whole).substr(cut), twin);
    ASSERT_EQ(twin, expected) << "cut at " << cut;
  }
  Utf8TwinConverter converter;
  Text twin;
  for (const char byte : whole) converter.convert(std::string_view(&byte, 1), twin);
  EXPECT_EQ(twin, expected);
  // The bytes of a code stay as they are, a high one too.
  EXPECT_NE(expected.find("\x1B"
                          "7\xE2\x94\x8C\x1B[\x80"
                          "5m\xE2\x94\x80\x1B[2\r\nJ"),
            Text::npos);
}

// The converter copies eight bytes at a time where it can: against the plainest
// form of the rule, a byte at a time, over text dense with codes, glyphs and
// printable runs of every length, in pieces of every size up to 17 bytes.
TEST(Utf8Twin, TheWholeRunsGiveWhatAByteAtATimeGives) {
  const auto plainTwin = [](std::string_view bytes) {
    Text twin;
    int state = 0;  // 0 text, 1 after an escape, 2 in a control sequence
    for (const char byte : bytes) {
      const auto value = static_cast<unsigned char>(byte);
      if (state == 2) {
        twin += byte;
        if (byte >= '@' && byte <= '~') state = 0;
      } else if (state == 1) {
        twin += byte;
        state = byte == '[' ? 2 : 0;
      } else if (byte == '\x1B') {
        twin += byte;
        state = 1;
      } else if ((value >= 0x20 && value < 0x7F) || byte == '\r' || byte == '\n') {
        twin += byte;
      } else {
        twin += Text(cp437GlyphUtf8(value));
      }
    }
    return twin;
  };
  std::string text;
  std::uint32_t seed = 12345;
  // "\x1B\x37": an escape that starts no control sequence.
  const char* pieces[] = {"\x1B[0;1;34;40m",   "\xB3",  "Door number ", "  ",       "\x1B[",
                          "\x80\x01",          "m",     "\r\n",         "\x1B\x37", "\x1B[2\xC4;5H",
                          "abcdefghijklmnopq", "\x7F~@"};
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 1103515245 + 12345;
    text += pieces[(seed >> 16) % std::size(pieces)];
  }
  const Text expected = plainTwin(text);
  for (std::size_t size = 1; size <= 17; ++size) {
    SCOPED_TRACE(size);
    Utf8TwinConverter converter;
    Text twin;
    for (std::size_t at = 0; at < text.size(); at += size)
      converter.convert(std::string_view(text).substr(at, size), twin);
    ASSERT_EQ(twin, expected);
  }
}

TEST(Utf8Twin, TheExtensionIsReplacedInTheCaseOfTheOld) {
  const struct {
    const char* path;
    Utf8Twin twin;
    const char* expected;
  } cases[] = {
      {"C:\\PCB\\GEN\\DOORS.ANS", Utf8Twin::kUtf8Ans, "C:\\PCB\\GEN\\DOORS.UTF8ANS"},
      {"/srv/bbs/doors.ans", Utf8Twin::kUtf8Ans, "/srv/bbs/doors.utf8ans"},
      {"/srv/bbs/Doors.Ans", Utf8Twin::kUtf8, "/srv/bbs/Doors.UTF8"},
      {"/srv/bbs.d/TOPDOORS", Utf8Twin::kUtf8, "/srv/bbs.d/TOPDOORS.UTF8"},
      {"/srv/bbs.d/topdoors", Utf8Twin::kUtf8Ans, "/srv/bbs.d/topdoors.utf8ans"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(utf8TwinPath(c.path, c.twin), c.expected);
  }
}

}  // namespace
}  // namespace zel
