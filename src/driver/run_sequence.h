// The whole run, from the command line to the exit status.
#pragma once

#include <string>
#include <vector>

namespace zel {

// Runs ZEL on the program's arguments (without the program name) and returns the
// exit status: 0 at every end but a failure inside the error handler, 255 then.
int runZel(const std::vector<std::string>& arguments);

}  // namespace zel
