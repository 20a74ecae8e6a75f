// zel-setup from its arguments to its exit status.
#pragma once

#include <string>
#include <vector>

#include "setup/command_words.h"

namespace zel {

// Runs zel-setup on the program's arguments (without the program name): reports
// on standard output, warnings and the one-line message of a failure on standard
// error. Returns 0, 1 when the input or the files are refused, 2 for a wrong
// command line. Every failure ends here, and nothing else catches one.
int runSetup(const std::vector<std::string>& arguments);

}  // namespace zel
