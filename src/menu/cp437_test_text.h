// Expected display files are written in the tests in readable box and block
// characters; this turns them into the CP437 bytes of the file.
#pragma once

#include <string>
#include <utility>

namespace zel::testing {

inline std::string cp437(const std::string& utf8) {
  static const std::pair<std::string, char> kGlyphs[] = {
      {"─", '\xC4'}, {"│", '\xB3'}, {"┌", '\xDA'}, {"┬", '\xC2'}, {"┐", '\xBF'},
      {"├", '\xC3'}, {"┼", '\xC5'}, {"┤", '\xB4'}, {"└", '\xC0'}, {"┴", '\xC1'},
      {"┘", '\xD9'}, {"█", '\xDB'}, {"▌", '\xDD'}, {"å", '\x86'}, {"÷", '\xF6'}};
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size();) {
    bool matched = false;
    for (const auto& [glyph, byte] : kGlyphs) {
      if (utf8.compare(at, glyph.size(), glyph) == 0) {
        bytes += byte;
        at += glyph.size();
        matched = true;
        break;
      }
    }
    if (!matched) bytes += utf8[at++];
  }
  return bytes;
}

}  // namespace zel::testing
