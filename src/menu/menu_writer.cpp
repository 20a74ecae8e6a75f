#include "menu/menu_writer.h"

namespace zel {}  // namespace zel
