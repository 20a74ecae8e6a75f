// Between the byte strings of the rest of the system and the UTF-16 of the
// Windows API. Only the Windows forms of host/ use it.
#pragma once

#include <string>
#include <string_view>

namespace zel {

// A host path as Windows takes it: UTF-8 when the bytes are UTF-8 (as every
// name the host itself hands out is), else CP437, the character set of DOS names
// typed into a BBS's files. "/" stays: Windows takes it as a separator.
std::wstring wideName(std::string_view bytes);

// A name from Windows in the byte form of host paths: UTF-8, "\" turned to "/".
std::string narrowName(std::wstring_view name);

// UTF-8 text as UTF-16, for the console; malformed bytes become U+FFFD.
std::wstring wideText(std::string_view utf8);

}  // namespace zel
