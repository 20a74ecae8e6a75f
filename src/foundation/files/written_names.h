// The names a command line wrote, before the run upper-cased their letters: a
// name that is one of them upper-cased, or begins with it, is looked for on the
// host in the case it was written in (resolveFileName). Empty names are ignored;
// names that came from no command line have none.
#pragma once

#include <vector>

#include "foundation/text/text.h"

namespace zel {

using WrittenNames = std::vector<Text>;

}  // namespace zel
