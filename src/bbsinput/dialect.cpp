#include "bbsinput/dialect.h"

#include "foundation/text/text_parts.h"

namespace zel {

const DialectWords& dialectWords(Dialect dialect) {
  for (const DialectWords& words : kDialectWords)
    if (words.dialect == dialect) return words;
  return kDialectWords[1];
}

Dialect dialectForLine(const Text& bbsType) {
  // The whole line, byte for byte: " PCB" and "PCBOARD" are the default dialect,
  // and so is every line that names none.
  for (const DialectWords& words : kDialectWords)
    if (sameText(bbsType, Text(words.word))) return words.dialect;
  return Dialect::kDefault;
}

Dialect dialectFor(const Configuration& configuration) {
  return dialectForLine(configuration.bbsType);
}

Text dialectWord(Dialect dialect) { return Text(dialectWords(dialect).word); }

Text dialectName(Dialect dialect) { return Text(dialectWords(dialect).name); }

std::vector<Text> dialectWordList() {
  std::vector<Text> words;
  for (const DialectWords& dialect : kDialectWords) words.emplace_back(dialect.word);
  return words;
}

}  // namespace zel
