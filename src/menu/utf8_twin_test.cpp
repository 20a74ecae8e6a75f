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
