// The examples and commands in zel-setup's hints, in the forms of the host's
// users: POSIX paths and shell commands, or Windows paths and console commands.
#pragma once

#include <string>

#include "foundation/text/text.h"

namespace zel {

// The drop file of an example door line: "/path/to/NAME", or on Windows
// "C:\BBS\NODE1\NAME".
Text exampleDropFile(const Text& fileName);

// A path without blanks for a directory that has one, as an example door line
// names it, and the command that makes it lead to `directory`.
Text exampleLinkPath();
Text linkCommand(const std::string& directory);
// Just the command's name, for a short hint: "ln -s" or "mklink /J".
Text linkCommandName();

// How to give a text file CR LF line ends, after "Save it with CR LF line ends".
Text crLfHint(const std::string& path);

// The command that cuts the file at `path` to `size` bytes.
Text truncateCommand(const std::string& path, unsigned long size);

}  // namespace zel
