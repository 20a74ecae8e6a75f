// The texts of zel-setup --help, COMMAND --help and --version.
#pragma once

#include "foundation/text/text.h"

namespace zel {

// The help of one command ("init", "list", ...), or of the whole program for an
// empty topic. Lines end with "\n".
Text helpText(const Text& topic);

Text versionText();

}  // namespace zel
