// zel-setup's command line as CLI11 sees it: the program's own options and
// texts, each command of the command table declared by its row, and help.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "setup/command_line/command_table.h"
#include "setup/command_words.h"

namespace zel {

// The whole command line of zel-setup, ready to parse or to show as help. Each
// command is a subcommand of app(), named as the sysop types it, in the order of
// the command table, then "help".
class SetupCommandLine {
 public:
  SetupCommandLine();

  CLI::App& app() { return *app_; }
  // The words of the command of `row`, one of the command table's rows.
  CommandWords& words(const SetupCommandRow& row);
  bool version() const { return version_; }
  const std::string& helpTopic() const { return helpTopic_; }  // help COMMAND

 private:
  std::unique_ptr<CLI::App> app_;
  std::vector<std::unique_ptr<CommandWords>> words_;  // in the rows' order
  bool version_ = false;
  std::string helpTopic_;
};

}  // namespace zel
