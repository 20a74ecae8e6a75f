#include "host/clock.h"

namespace zel {}  // namespace zel
