// The run's shared state, filled in the order of the run sequence and then only
// read.
#pragma once

#include "bbsinput/configuration.h"
#include "bbsinput/dialect.h"
#include "foundation/files/written_names.h"
#include "foundation/text/text.h"

namespace zel {

struct RunContext {
  Text commandTail;  // the command line as the run sees it (upper-cased)
  Text doorText;
  Text zelDirectory;
  Text callerFile;
  // The directory and caller file as the command line wrote them, before the
  // tail was upper-cased: the host's names have a case that the tail has lost.
  WrittenNames writtenNames;
  Configuration configuration;
  Dialect dialect = Dialect::kDefault;
  Text callerName;
  Text callerNode;  // the node the drop file states, or empty
  float doorNumber = 0.0F;
};

}  // namespace zel
