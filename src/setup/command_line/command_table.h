// zel-setup's commands, one row each: the name the sysop types, how its
// arguments and options are declared, how the words given become its request,
// the function that runs it and whether the menu is rewritten after it. A new
// command is a new row (and its functions); the rows' order is --help's.
#pragma once

#include <span>
#include <string_view>

#include "setup/command_line/setup_command_line.h"
#include "setup/command_line/setup_commands.h"
#include "setup/command_line/setup_request.h"

namespace zel {

struct SetupCommandRow {
  std::string_view name;
  SetupCommand command;
  void (*declare)(CLI::App& app, CommandLineValues& values);
  TakeWords take;  // nullptr: the command has no words of its own
  // Reports on standard output and standard error; returns the exit status.
  int (*run)(const SetupRequest& request);
  MenuAfter menuAfter;
};

std::span<const SetupCommandRow> setupCommandRows();
// The row of the command named `name`, or of `command`; nullptr for none.
const SetupCommandRow* setupCommandRow(std::string_view name);
const SetupCommandRow* setupCommandRow(SetupCommand command);

}  // namespace zel
