// A caller's name made harmless for a display file that the BBS interprets for
// every later caller: the bytes that would start a code in the dialect become
// stand-ins, control bytes become blanks, byte for byte, so the column keeps its
// width. ZEL.DAT keeps the name as read.
#pragma once

#include <array>
#include <string_view>

#include "bbsinput/dialect.h"

namespace zel {

// The CP437 stand-ins, none of which any dialect reads as a code:
inline constexpr char kAtSignStandIn = '\x86';   // "@" -> å, an "a" in a ring
inline constexpr char kPipeStandIn = '!';        // "|" -> "!", an upright stroke
inline constexpr char kPercentStandIn = '\xF6';  // "%" -> ÷, a stroke between dots

// What each byte of a name becomes in one dialect's menu.
using NameBytes = std::array<char, 256>;

// "@" in every dialect; "|" too in kPipe; "|" and "%" too in kAnsi, whose file any
// board may show and read either as a code. Control bytes below 0x20 and 0x7F
// become blanks everywhere.
const NameBytes& displaySafeNameBytes(Dialect dialect);

// `name` through `bytes`, written at `place` (name.size() bytes).
inline void placeDisplaySafeName(char* place, std::string_view name, const NameBytes& bytes) {
  for (const char byte : name) *place++ = bytes[static_cast<unsigned char>(byte)];
}

}  // namespace zel
