// The "@" codes of the PCB and default dialects: colours "@X0F" (PCB) and "@0F@"
// (default), and word codes between two "@" such as "@CLS@". Every configured
// code (ZEL.CFG lines 3-15) is written in these forms, whatever the dialect.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "foundation/text/text.h"
#include "menu/display_code.h"

namespace zel {

// The "@" dialects' clear-screen code, which begins their menu files.
inline constexpr char kClearScreenCode[] = "@CLS@";
// The line after each full page.
inline constexpr char kPcbPause[] = "@MORE@";
inline constexpr char kDefaultPause[] = "@PAUSE@";
// What both title lines begin with: the code that stops the pause.
inline constexpr char kPcbPauseOff[] = "@POFF@";
inline constexpr char kDefaultPauseOff[] = "@NOPAUSE@";

struct TextAttribute {
  int background;  // 0-15
  int foreground;  // 0-15
};

// The attribute of an "@X0F" (or "@x0F") or "@0F@" at `at`, both four bytes long;
// nothing when no such code begins there.
std::optional<TextAttribute> attributeCodeAt(std::string_view text, std::size_t at);

// "@X" + b + f in hexadecimal: (0, 15) -> "@X0F".
Text pcbColourCode(int background, int foreground);
// "@" + b + f in hexadecimal + "@": (0, 15) -> "@0F@".
Text defaultColourCode(int background, int foreground);

// Whether a display code begins at `at`: PCB "@X" and two hexadecimal digits or a
// word code; the default dialect a word code ("@0B@" is one too).
bool pcbCodeAt(const Text& code, std::size_t at);
bool defaultCodeAt(const Text& code, std::size_t at);

// A menu file of either "@" dialect read back: "@CLS@", "@MORE@", "@PAUSE@",
// both attribute forms; "@POFF@" and "@NOPAUSE@" are dropped. In any case.
std::optional<ReadCode> readAtCode(std::string_view rest, int colour);

}  // namespace zel
