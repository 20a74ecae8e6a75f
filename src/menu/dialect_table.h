// Everything a display dialect writes and reads, one row each: the menu writer,
// the bulletins, zel-setup's texts and its preview take a dialect from here and
// nowhere else. The dialect's word and name are bbsinput/dialect.h's.
//
// A new dialect is its word in bbsinput/dialect.h, a row in dialect_table.cpp and
// its own codes (encoder, recogniser, reader) in a file of their own.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "bbsinput/dialect.h"
#include "foundation/text/text.h"
#include "menu/display_code.h"

namespace zel {

struct DialectRow {
  Dialect dialect;
  std::string_view fileStart;       // what a menu or bulletin begins with, without a line end
  std::string_view titleLineStart;  // both title lines begin with it: the code that stops the pause
  std::string_view pauseLine;       // the line after each full page; empty for none
  std::string_view maker;           // the maker's name as the first title line spells it
  // A file of the dialect is told by its start, in any case; empty for the "@"
  // dialects, which are what a file of no other mark is.
  std::string_view fileMark;
  std::string_view menuFileName;  // zel-setup init's menu file, beside ZEL.CFG
  std::string_view help;          // what zel-setup's help says of it, after its word
  // The bytes of a caller's name that would start a code here, written as
  // stand-ins (display_safe_name.h).
  std::string_view codeStarts;
  // Whether the configured "@" attribute codes are rewritten in the dialect's own
  // form; the "@" dialects copy every configured code as it is.
  bool translatesAttributes;
  // Whether a file ends as ANSI art does (a SAUCE record after an end-of-file
  // byte) and may have a UTF-8 twin.
  bool ansiArt;
  // The code for a PC text attribute, background and foreground 0-15.
  Text (*colourCode)(int background, int foreground);
  // Whether a display code of the dialect begins at `at` of a code in its form.
  bool (*displayCodeAt)(const Text& code, std::size_t at);
  CodeReader readCode;
};

// Every dialect's row, in the order of kDialects.
std::span<const DialectRow> dialectRows();
const DialectRow& dialectRow(Dialect dialect);

// The row whose reader reads `menu`, told by how the file begins.
const DialectRow& dialectOfFile(std::string_view menu);

}  // namespace zel
