#include "bbsinput/dialect.h"

#include "foundation/text_parts.h"

namespace zel {

Dialect dialectForLine(const Text& bbsType) {
  // The whole line, byte for byte: " PCB" and "PCBOARD" are the default dialect.
  for (const Dialect dialect : {Dialect::kPcb, Dialect::kPipe, Dialect::kAnsi})
    if (sameText(bbsType, dialectWord(dialect))) return dialect;
  return Dialect::kDefault;
}

Dialect dialectFor(const Configuration& configuration) {
  return dialectForLine(configuration.bbsType);
}

Text dialectWord(Dialect dialect) {
  switch (dialect) {
    case Dialect::kPcb:
      return "PCB";
    case Dialect::kPipe:
      return "PIPE";
    case Dialect::kAnsi:
      return "ANSI";
    case Dialect::kDefault:
      break;
  }
  return "DEFAULT";
}

}  // namespace zel
