/*
 * Runs names through each dialect's table and compares the resulting bytes, first for those that
 * must change and then for those that must not.
 */
#include "menu/display_safe_name.h"

#include <gtest/gtest.h>

#include <string>

namespace zel {
namespace {

std::string displaySafe(Dialect dialect, const std::string& name) {
  // Sized beforehand because placeDisplaySafeName writes without a bounds check.
  std::string place(name.size(), '?');
  placeDisplaySafeName(place.data(), name, displaySafeNameBytes(dialect));
  return place;
}

TEST(DisplaySafeName, EachDialectDisarmsTheBytesThatStartItsCodes) {
  // The explicit length of 20 keeps the zero byte and what follows it. Bytes 07, 7F, 1A and 00
  // become the four blanks before "z".
  const std::string name = std::string("@X0C|15%s\x1B[2J\x07\x7F\x1A\0z\x80\xFF", 20);
  const struct {
    Dialect dialect;
    std::string shown;
  } cases[] = {
      {Dialect::kPcb, std::string("\x86X0C|15%s [2J    z\x80\xFF")},
      {Dialect::kDefault, std::string("\x86X0C|15%s [2J    z\x80\xFF")},
      {Dialect::kPipe, std::string("\x86X0C!15%s [2J    z\x80\xFF")},
      {Dialect::kAnsi, std::string("\x86X0C!15\xF6s [2J    z\x80\xFF")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(dialectWord(c.dialect));
    EXPECT_EQ(displaySafe(c.dialect, name), c.shown);
  }
}

TEST(DisplaySafeName, EveryOtherByteIsKept) {
  for (const Dialect dialect : kDialects) {
    for (int code = 0x20; code < 0x100; ++code) {
      const char byte = static_cast<char>(code);
      // These bytes are replaced in at least one dialect.
      if (code == 0x7F || byte == '@' || byte == '|' || byte == '%') continue;
      EXPECT_EQ(displaySafe(dialect, std::string(1, byte)), std::string(1, byte)) << code;
    }
  }
}

}  // namespace
}  // namespace zel
