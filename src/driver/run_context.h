// The run's shared state, filled in the order of the run sequence and then only
// read.
#pragma once

#include "bbsinput/configuration.h"
#include "bbsinput/dialect.h"
#include "foundation/text.h"

namespace zel {

struct RunContext {
  Text commandTail;  // the command line as the run sees it (upper-cased)
  Text doorText;
  Text zelDirectory;
  Text callerFile;
  Configuration configuration;
  Dialect dialect = Dialect::kDefault;
  Text callerName;
  Text callerNode;  // the node the drop file states, or empty
  float doorNumber = 0.0F;
};

}  // namespace zel
