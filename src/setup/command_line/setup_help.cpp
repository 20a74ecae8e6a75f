#include "setup/command_line/setup_help.h"

#include "setup/command_line/setup_command_line.h"
#include "zel_version.h"

namespace zel {

Text helpText(const Text& topic) {
  CommandLineValues values;
  const std::unique_ptr<CLI::App> app = setupCommandLine(values);
  if (!topic.empty())
    for (const CLI::App* command : app->get_subcommands({}))
      if (command->get_name() == topic) return command->help("zel-setup");
  return app->help();
}

Text versionText() { return "zel-setup " + Text(kZelVersion) + "\n"; }

}  // namespace zel
