#include "setup/unicode_bridge.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

// zel-setup's UTF-8 texts as each terminal gets them: no control character ever
// reaches one as such, whatever a file put into the text.
TEST(ShownUtf8, NoControlCharacterReachesTheTerminal) {
  const struct {
    const char* what;
    Text text;
    Text utf8, raw, ascii;
  } cases[] = {
      {"plain", "menu: ok\n", "menu: ok\n", "menu: ok\n", "menu: ok\n"},
      {"a CP437 glyph", "Caf\xC3\xA9 \xE2\x94\x80", "Caf\xC3\xA9 \xE2\x94\x80", "Caf\x82 \xC4",
       "Caf? -"},
      {"no CP437 glyph", "\xE2\x82\xAC", "\xE2\x82\xAC", "?", "?"},
      {"OSC from a menu path", "/M\x1B]0;x\x07", "/M\xE2\x86\x90]0;x\xE2\x80\xA2", "/M?]0;x?",
       "/M?]0;x?"},
      {"C1 as a character",
       "a\xC2\x9B"
       "b",
       "a?b", "a?b", "a?b"},
      {"CSI as a byte that is no UTF-8", "a\x9B[2J", "a\xC2\xA2[2J", "a\x9B[2J", "a?[2J"},
      {"DEL", "a\x7F", "a\xE2\x8C\x82", "a?", "a?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(shownUtf8(c.text, GlyphEncoding::kUtf8), c.utf8);
    EXPECT_EQ(shownUtf8(c.text, GlyphEncoding::kRawBytes), c.raw);
    EXPECT_EQ(shownUtf8(c.text, GlyphEncoding::kAscii), c.ascii);
  }
}

}  // namespace
}  // namespace zel
