#include "database/usage_update.h"

namespace zel {}  // namespace zel
