#include "menu/utf8_twin.h"

#include <gtest/gtest.h>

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
