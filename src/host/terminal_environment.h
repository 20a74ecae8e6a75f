// What the environment says about the terminal, for both forms of it.
#pragma once

#include <string_view>

#include "host/terminal.h"

namespace zel {

// The character set a locale or code set name stands for: "UTF-8", "utf8",
// "IBM437", "CP437", "en_US.cp437", ...
LocaleCharacters charactersNamed(std::string_view name);

// The environment's own word on the character set, as the C library would read
// it: the first of LC_ALL, LC_CTYPE and LANG that is set.
LocaleCharacters environmentCharacters();

}  // namespace zel
