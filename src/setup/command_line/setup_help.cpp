/*
 * Builds a fresh command line, parses nothing with it, and asks it for the help text.
 */
#include "setup/command_line/setup_help.h"

#include "setup/command_line/setup_command_line.h"
#include "zel_version.h"

namespace zel {

Text helpText(const Text& topic) {
  SetupCommandLine line;
  // A topic that matches no command falls through to the whole program's help.
  if (!topic.empty())
    for (const CLI::App* command : line.app().get_subcommands({}))
      if (command->get_name() == topic) return command->help("zel-setup");
  return line.app().help();
}

Text versionText() { return "zel-setup " + Text(kZelVersion) + "\n"; }

}  // namespace zel
