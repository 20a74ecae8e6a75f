// zel-setup's command line as CLI11 sees it: every command with its options,
// arguments and help texts, in one place for parsing and for --help.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text/text.h"
#include "setup/command_line/setup_request.h"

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

  std::string outputFile;  // web FILE
};

// The whole command line of zel-setup, filling `values` when parsed. Each
// command is a subcommand of the returned app, named as the sysop types it, in
// the order of the command table.
std::unique_ptr<CLI::App> setupCommandLine(CommandLineValues& values);

// Each command's subcommand of `app`: its arguments, options and help texts.
void declareInit(CLI::App& app, CommandLineValues& values);
void declareList(CLI::App& app, CommandLineValues& values);
void declareAdd(CLI::App& app, CommandLineValues& values);
void declareDescribe(CLI::App& app, CommandLineValues& values);
void declareDelete(CLI::App& app, CommandLineValues& values);
void declareRestore(CLI::App& app, CommandLineValues& values);
void declareReset(CLI::App& app, CommandLineValues& values);
void declareMenu(CLI::App& app, CommandLineValues& values);
void declarePreview(CLI::App& app, CommandLineValues& values);
void declareCheck(CLI::App& app, CommandLineValues& values);
void declareLog(CLI::App& app, CommandLineValues& values);
void declareNow(CLI::App& app, CommandLineValues& values);
void declareConfig(CLI::App& app, CommandLineValues& values);
void declareStats(CLI::App& app, CommandLineValues& values);
void declareHistory(CLI::App& app, CommandLineValues& values);
void declareBulletins(CLI::App& app, CommandLineValues& values);
void declareWeb(CLI::App& app, CommandLineValues& values);

// Each command's own words of the parsed command line put in `request`, refusing
// what has the wrong form; `hint` says where its help is. What every command with
// a directory takes (DIR, N, DESCRIPTION, --no-menu) is taken for all of them.
using TakeWords = void (*)(const CLI::App& command, const CommandLineValues& values,
                           SetupRequest& request, const Text& hint);
void takeInit(const CLI::App& command, const CommandLineValues& values, SetupRequest& request,
              const Text& hint);
void takeListFormat(const CLI::App& command, const CommandLineValues& values, SetupRequest& request,
                    const Text& hint);
void takeCheck(const CLI::App& command, const CommandLineValues& values, SetupRequest& request,
               const Text& hint);
void takeNow(const CLI::App& command, const CommandLineValues& values, SetupRequest& request,
             const Text& hint);
void takeLog(const CLI::App& command, const CommandLineValues& values, SetupRequest& request,
             const Text& hint);
void takeConfig(const CLI::App& command, const CommandLineValues& values, SetupRequest& request,
                const Text& hint);
void takeStats(const CLI::App& command, const CommandLineValues& values, SetupRequest& request,
               const Text& hint);
void takeHistory(const CLI::App& command, const CommandLineValues& values, SetupRequest& request,
                 const Text& hint);
void takeReset(const CLI::App& command, const CommandLineValues& values, SetupRequest& request,
               const Text& hint);
void takeWeb(const CLI::App& command, const CommandLineValues& values, SetupRequest& request,
             const Text& hint);
void takePreview(const CLI::App& command, const CommandLineValues& values, SetupRequest& request,
                 const Text& hint);

}  // namespace zel
