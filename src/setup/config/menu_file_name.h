// The doors menu's name as ZEL.CFG line 2 holds it: absolute, since zel runs in
// the BBS's own working directory, in a directory that exists.
#pragma once

#include "foundation/text/text.h"

namespace zel {

// `fileName` in the ZEL directory, absolute.
Text defaultMenuFile(const Text& zelDirectory, const Text& fileName);

// `given` made absolute (a DOS name with a drive letter stays as written).
// Refuses a directory and a file whose directory does not exist, naming the file
// as `what`.
Text checkedMenuFile(const Text& given, const Text& what = "the menu file");

}  // namespace zel
