// What the sysop asked zel-setup to do: the command line taken apart and its
// words checked for form only. Whether the directory, the doors or the files
// exist is decided when the command runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/text/text.h"
#include "setup/command_line/command_table.h"
#include "setup/command_line/setup_command_line.h"

namespace zel {

struct ParsedSetup {
  // The program's help (no row and no version), with the command asked about
  // in helpTopic (empty: the whole program).
  Text helpTopic;
  bool version = false;                  // --version
  const SetupCommandRow* row = nullptr;  // the command to run, if any
  std::unique_ptr<SetupCommandLine> line;

  // The words of the command to run, taken.
  const CommandWords& words() const { return line->words(*row); }
};

// Takes the program's arguments (without the program name) apart. Throws a usage
// SetupFailure naming what is wrong: an unknown command or option, a missing or
// extra argument, a door number that is not a whole number.
ParsedSetup parseSetupArguments(const std::vector<std::string>& arguments);

}  // namespace zel
