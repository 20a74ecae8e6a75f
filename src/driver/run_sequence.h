// The whole run, from the command line to the exit status.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace zel {

// How long the report of a failure inside the error handler waits for a key on
// the console before the run ends as if one had been pressed.
inline constexpr std::chrono::milliseconds kUnattendedKeyWait = std::chrono::seconds(30);

// Runs ZEL on the program's arguments (without the program name) and returns the
// exit status: 0 at every end but a failure inside the error handler, 255 then.
// `keyWait` is kUnattendedKeyWait but in the test build that waits less.
int runZel(const std::vector<std::string>& arguments,
           std::chrono::milliseconds keyWait = kUnattendedKeyWait);

}  // namespace zel
