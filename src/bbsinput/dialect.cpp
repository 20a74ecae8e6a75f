#include "bbsinput/dialect.h"

#include "foundation/text_parts.h"

namespace zel {

Dialect dialectFor(const Configuration& configuration) {
  // The whole line, byte for byte: " PCB" and "PCBOARD" are the default dialect.
  return sameText(configuration.bbsType, "PCB") ? Dialect::kPcb : Dialect::kDefault;
}

}  // namespace zel
