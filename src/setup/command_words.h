// What each command of zel-setup builds its command line from: the words it
// declares to CLI11, kept in its own CommandWords, and the pieces that several
// commands declare alike (DIR, N, DESCRIPTION, --no-menu, ...).
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "foundation/text/text.h"
#include "setup/setup_commands.h"

namespace zel {

// zel-setup's exit statuses.
inline constexpr int kSetupSucceeded = 0;
inline constexpr int kSetupRefused = 1;
inline constexpr int kSetupUsageError = 2;

// One command's words as CLI11 fills them while it parses, and as they are once
// taken: each command derives its own, which its declare makes and binds to its
// options and its run reads.
class CommandWords {
 public:
  CommandWords() = default;
  CommandWords(const CommandWords&) = delete;
  CommandWords& operator=(const CommandWords&) = delete;
  virtual ~CommandWords() = default;

  // The words given to `command`, checked for form only and turned into what the
  // run needs: a usage SetupFailure names what is wrong, with `hint` (where the
  // command's help is) at its end.
  virtual void take(const CLI::App& command, const Text& hint) = 0;
};

// The words of `words` as the command's own class (the row ties the two).
template <class Words>
const Words& wordsAs(const CommandWords& words) {
  return static_cast<const Words&>(words);
}

// The menu after a command that changes what it shows: its DIR, unless given
// --no-menu (a row's menuAfter).
template <class Words>
Text menuUnlessNoMenu(const CommandWords& words) {
  const Words& own = wordsAs<Words>(words);
  return own.noMenu ? Text() : own.directory;
}

// " (see zel-setup COMMAND --help)", or the program's for no command.
Text hintFor(const CLI::App* command);

// Whether the option or argument `name` of `command` was given.
bool given(const CLI::App& command, const char* name);

// The most days --days and --keep take: a hundred years, far more than any
// history holds, and never a period that reaches back before the year 1.
inline constexpr long kMostDays = 36600;

// A number on the command line: decimal digits only. Whether a door number names
// a door is the database's to say.
long wholeNumber(const Text& text, const Text& hint, const Text& what = "a door number");

// The subcommand `name` of `app`, listed under "Commands" in the program's help.
CLI::App* addCommand(CLI::App& app, const char* name, const char* summary, const char* footer);

// An option that takes one value each time it is given; repeats are collected
// so that a repeated one is seen.
CLI::Option* valueOption(CLI::App& command, const char* name, std::vector<std::string>& values,
                         const char* valueName, const std::string& help);
CLI::Option* flag(CLI::App& command, const char* name, bool& value, const char* help);

// The one value of an option given at most once (`fallback` when not given);
// twice is refused as "COMMAND: OPTION is given twice".
Text singleValue(const std::vector<std::string>& values, const Text& command, const char* option,
                 const Text& hint, const Text& fallback = Text());

// DIR: the ZEL directory of every command but preview, refused when empty.
void addDirectory(CLI::App& command, std::string& directory);
Text takenDirectory(const CLI::App& command, const std::string& directory, const Text& hint);

// list and stats: the report as text for the sysop, JSON or CSV, refusing both
// --json and --csv.
enum class ListFormat { kHuman, kJson, kCsv };
ListFormat listFormat(const CLI::App& command, bool json, bool csv, const Text& hint);

// The commands that change what the menu shows rewrite it, unless told not to.
void addNoMenu(CLI::App& command, bool& noMenu);

// The command's report: warnings on standard error, the output on standard
// output, as it is or (reportUtf8) from UTF-8 in the terminal's form.
void report(const CommandResult& result);
void reportUtf8(CommandResult result);

}  // namespace zel
