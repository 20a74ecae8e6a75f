// zel-setup's command line as CLI11 sees it: every command with its options,
// arguments and help texts, in one place for parsing and for --help.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

namespace zel {

// What the command line gave, as given: the words are checked and turned into a
// SetupRequest afterwards, so that every refusal reads as zel-setup's own.
struct CommandLineValues {
  bool version = false;
  std::string helpTopic;  // help COMMAND

  std::string directory;  // DIR of every command but preview
  std::string number;     // N
  std::string description;
  std::string menuFile;  // preview MENUFILE

  // init; the single-valued options are lists so that a repeated one is seen
  std::vector<std::string> dialects;
  std::vector<std::string> callerLayouts;  // WORD, or "WORD REAL" / "WORD ALIAS"
  std::vector<std::string> menus;
  std::vector<std::string> doorsFiles;
  std::vector<std::string> doors;
  bool force = false;

  bool json = false;  // list, check, log and stats
  bool csv = false;   // list and stats
  bool all = false;   // reset

  std::string callerFile;  // check CALLERFILE
  std::string checkDoor;   // check --door N
  std::string last;        // log --last N
  std::string name;        // config NAME
  std::string value;       // config NAME VALUE

  // stats; the options are lists so that a repeated one is seen
  std::vector<std::string> days;
  std::vector<std::string> since;
  std::vector<std::string> until;
  std::vector<std::string> views;
  std::vector<std::string> statsDoors;
  std::vector<std::string> callers;
  std::vector<std::string> tops;
  std::string keep;     // history --keep DAYS
  bool noMenu = false;  // init, the door commands and config
};

// The whole command line of zel-setup, filling `values` when parsed. Each
// command is a subcommand of the returned app, named as the sysop types it.
std::unique_ptr<CLI::App> setupCommandLine(CommandLineValues& values);

}  // namespace zel
