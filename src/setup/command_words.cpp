/*
 * Holds the pieces that commands share when they declare their words to CLI11 and check them
 * afterwards. A declare calls the add and option helpers to bind fields, CLI11 fills these while
 * parsing, and take then passes them through the checks, which refuse with a hint to the right
 * help. The report functions print what a run returns.
 */
#include "setup/command_words.h"

#include <cstddef>

#include "host/host_file.h"
#include "setup/setup_failure.h"
#include "setup/unicode_bridge.h"

namespace zel {

Text hintFor(const CLI::App* command) {
  return command == nullptr ? Text(" (see zel-setup --help)")
                            : " (see zel-setup " + command->get_name() + " --help)";
}

bool given(const CLI::App& command, const char* name) {
  // An undeclared name gives null here, which counts as not given.
  const CLI::Option* option = command.get_option_no_throw(name);
  return option != nullptr && option->count() > 0;
}

long wholeNumber(const Text& text, const Text& hint, const Text& what) {
  // Nine digits, at most 999999999, fit even a 32-bit long, so stol cannot overflow. "0012" gives
  // 12; "-1" and "1234567890" are refused.
  constexpr std::size_t kMostDigits = 9;
  if (text.empty() || text.size() > kMostDigits ||
      text.find_first_not_of("0123456789") != Text::npos)
    refuseUsage("\"" + text + "\" is not " + what + hint);
  return std::stol(text);
}

CLI::App* addCommand(CLI::App& app, const char* name, const char* summary, const char* footer) {
  CLI::App* command = app.add_subcommand(name, summary);
  command->group("Commands");
  command->set_help_flag("-h,--help", "this text");
  if (footer != nullptr) command->footer(footer);
  return command;
}

CLI::Option* valueOption(CLI::App& command, const char* name, std::vector<std::string>& values,
                         const char* valueName, const std::string& help) {
  // A vector option in CLI11 would otherwise go on taking words: in "--door Chess d" it would
  // swallow d, which is meant as DIR.
  return command.add_option(name, values, help)->type_name(valueName)->allow_extra_args(false);
}

CLI::Option* flag(CLI::App& command, const char* name, bool& value, const char* help) {
  // Makes CLI11 refuse a value on a flag, as in --force=yes.
  return command.add_flag(name, value, help)->disable_flag_override();
}

Text singleValue(const std::vector<std::string>& values, const Text& command, const char* option,
                 const Text& hint, const Text& fallback) {
  if (values.size() > 1) refuseUsage(command + ": " + option + " is given twice" + hint);
  return values.empty() ? fallback : Text(values.front());
}

void addDirectory(CLI::App& command, std::string& directory) {
  command.add_option("DIR", directory, "the ZEL directory")->required()->type_name("");
}

Text takenDirectory(const CLI::App& command, const std::string& directory, const Text& hint) {
  // required() is satisfied by an empty argument, so "" has to be caught here.
  if (directory.empty()) refuseUsage(command.get_name() + ": DIR is empty" + hint);
  return directory;
}

ListFormat listFormat(const CLI::App& command, bool json, bool csv, const Text& hint) {
  if (json && csv) refuseUsage(command.get_name() + ": choose one of --json and --csv" + hint);
  return json ? ListFormat::kJson : csv ? ListFormat::kCsv : ListFormat::kHuman;
}

void addNoMenu(CLI::App& command, bool& noMenu) {
  flag(command, "--no-menu", noMenu,
       "leave the doors menu as it is (zel's next run rewrites it); without this the menu "
       "is rewritten at once, as zel-setup menu DIR does");
}

void report(const CommandResult& result) {
  for (const Text& warning : result.warnings)
    writeStandardError("zel-setup: warning: " + shownUtf8(warning, terminalEncoding()) + "\n");
  writeStandardOutput(result.output);
}

void reportUtf8(CommandResult result) {
  // Only the output is converted, in this function's own copy; report converts the warnings
  // itself.
  result.output = shownUtf8(result.output, terminalEncoding());
  report(result);
}

}  // namespace zel
