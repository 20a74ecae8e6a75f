// zel-setup from its arguments to its exit status.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/cp437_glyphs.h"

namespace zel {

inline constexpr int kSetupSucceeded = 0;
inline constexpr int kSetupRefused = 1;
inline constexpr int kSetupUsageError = 2;

// Runs zel-setup on the program's arguments (without the program name): reports
// on standard output, warnings and the one-line message of a failure on standard
// error. Returns 0, 1 when the input or the files are refused, 2 for a wrong
// command line. Every failure ends here, and nothing else catches one.
int runSetup(const std::vector<std::string>& arguments);

// The message for a failing file operation on `fileName`: the file as the host
// names it, what went wrong and what to do.
std::string fileFailureMessage(std::uint16_t code, const std::string& fileName);

// The form of the terminal's characters, for what zel-setup shows there.
GlyphEncoding terminalEncoding();

}  // namespace zel
