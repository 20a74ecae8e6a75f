#include "bbsinput/dialect.h"

#include "foundation/text/text_parts.h"

namespace zel {
namespace {

struct DialectNames {
  Dialect dialect;
  const char* word;  // ZEL.CFG's first line
  const char* name;  // in a sentence
};
constexpr DialectNames kNames[] = {
    {Dialect::kPcb, "PCB", "PCB"},
    {Dialect::kDefault, "DEFAULT", "default"},
    {Dialect::kPipe, "PIPE", "pipe"},
    {Dialect::kAnsi, "ANSI", "ANSI"},
};

const DialectNames& namesOf(Dialect dialect) {
  for (const DialectNames& names : kNames)
    if (names.dialect == dialect) return names;
  return kNames[1];
}

}  // namespace

Dialect dialectForLine(const Text& bbsType) {
  // The whole line, byte for byte: " PCB" and "PCBOARD" are the default dialect,
  // and so is every line that names none.
  for (const DialectNames& names : kNames)
    if (sameText(bbsType, names.word)) return names.dialect;
  return Dialect::kDefault;
}

Dialect dialectFor(const Configuration& configuration) {
  return dialectForLine(configuration.bbsType);
}

Text dialectWord(Dialect dialect) { return namesOf(dialect).word; }

Text dialectName(Dialect dialect) { return namesOf(dialect).name; }

}  // namespace zel
