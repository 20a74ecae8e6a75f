// The BBS family a configuration serves. It decides the spelling of the menu's
// display codes and, when nothing else does, the layout of the caller's drop file.
// What a dialect writes and reads is menu/dialect_table.h's row; this list is
// the word that names it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "bbsinput/caller_layout.h"
#include "bbsinput/configuration.h"
#include "foundation/text/text.h"

namespace zel {

// kPcb and kDefault spell "@" codes; kPipe writes pipe colour codes, kAnsi a plain
// ANSI file that any board can show.
enum class Dialect { kPcb, kDefault, kPipe, kAnsi };

struct DialectWords {
  Dialect dialect;
  std::string_view word;  // ZEL.CFG's first line, and (in any case) zel-setup's --dialect
  std::string_view name;  // the dialect as a sentence names it
  // The drop file's layout when neither line 16 nor the file's name tells it.
  CallerLayout dropFileLayout;
};

// Every dialect, in the order a sysop is shown them.
inline constexpr DialectWords kDialectWords[] = {
    {Dialect::kPcb, "PCB", "PCB", CallerLayout::kPcboardSys},
    {Dialect::kDefault, "DEFAULT", "default", CallerLayout::kFirstLine},
    {Dialect::kPipe, "PIPE", "pipe", CallerLayout::kFirstLine},
    {Dialect::kAnsi, "ANSI", "ANSI", CallerLayout::kFirstLine},
};

inline constexpr auto kDialects = [] {
  std::array<Dialect, std::size(kDialectWords)> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = kDialectWords[i].dialect;
  return all;
}();

// The dialect an (upper-cased) first configuration line selects: one of the
// words as the whole line, byte for byte; any other line is kDefault.
Dialect dialectForLine(const Text& bbsType);
Dialect dialectFor(const Configuration& configuration);

// The first line's word for each dialect: "PCB", "DEFAULT", "PIPE", "ANSI".
// dialectForLine(dialectWord(d)) is d.
Text dialectWord(Dialect dialect);
// The dialect as a sentence names it: "PCB", "default", "pipe", "ANSI".
Text dialectName(Dialect dialect);
const DialectWords& dialectWords(Dialect dialect);
// Every dialect's word, in the order of kDialectWords.
std::vector<Text> dialectWordList();

}  // namespace zel
