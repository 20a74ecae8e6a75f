// zel-setup's commands, one row each: the name the sysop types, the function
// that declares its arguments, options and help texts to CLI11 (making the
// words they fill), the function that runs it on its words, and which directory's
// menu is rewritten after it. Each command's words and functions are its own
// file's; a new command is that file, a row here and its line in CMakeLists.txt.
// The rows' order is --help's.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <span>
#include <string_view>

#include "foundation/text/text.h"
#include "setup/command_words.h"

namespace zel {

struct SetupCommandRow {
  std::string_view name;
  // Adds the command to `app` as a subcommand named `name`.
  std::unique_ptr<CommandWords> (*declare)(CLI::App& app);
  // Reports on standard output and standard error; returns the exit status.
  int (*run)(const CommandWords& words);
  // The directory whose doors menu zel-setup rewrites once the command has
  // succeeded, empty for none (--no-menu, or a change the menu does not show);
  // nullptr for a command that never changes what the menu shows.
  Text (*menuAfter)(const CommandWords& words);
};

std::span<const SetupCommandRow> setupCommandRows();
// The row of the command named `name`; nullptr for none.
const SetupCommandRow* setupCommandRow(std::string_view name);

}  // namespace zel
