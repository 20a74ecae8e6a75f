#include "bbsinput/configuration.h"

namespace zel {}  // namespace zel
