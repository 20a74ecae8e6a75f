#include "setup/command_line/setup_request.h"

#include <cstddef>
#include <string_view>

#include "foundation/text/text_parts.h"
#include "setup/command_words.h"
#include "setup/setup_failure.h"

namespace zel {
namespace {

bool isNameChoiceWord(const std::string& word) {
  const Text upper = upperCase(word);
  return upper == "REAL" || upper == "ALIAS";
}

// "--caller-layout WORD REAL" is one option with two words: they are joined into
// its one value before parsing, so a REAL or ALIAS right after the word always
// belongs to it and never becomes DIR.
std::vector<std::string> withCallerLayoutsJoined(const std::vector<std::string>& arguments) {
  static constexpr std::string_view kOption = "--caller-layout";
  std::vector<std::string> joined;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    joined.push_back(argument);
    if (optionsEnded) continue;
    if (argument == "--") optionsEnded = true;
    const bool separate = argument == kOption && i + 1 < arguments.size();
    const bool attached = argument.starts_with(std::string(kOption) + "=");
    if (separate) joined.push_back(arguments[++i]);
    if ((separate || attached) && i + 1 < arguments.size() && isNameChoiceWord(arguments[i + 1]))
      joined.back() += " " + arguments[++i];
  }
  return joined;
}

// The one command the command line names, if it got as far as naming one.
const CLI::App* parsedCommand(const CLI::App& app) {
  const std::vector<CLI::App*> parsed = app.get_subcommands();
  return parsed.empty() ? nullptr : parsed.front();
}

// The first argument or option of `command` that CLI11 wants and was not given.
const CLI::Option* missingOption(const CLI::App& command) {
  for (const CLI::Option* option : command.get_options())
    if (option->get_required() && option->count() == 0) return option;
  return nullptr;
}

// The option of the command line that CLI11 found given the wrong number of
// values: a flag given one ("--force=yes"), or an option given none at the end
// of the line or before another option. Empty when none is.
struct WrongValues {
  Text option;
  bool flagGivenValue = false;
};

WrongValues wrongValues(const CLI::App& app, const CLI::App* command,
                        const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") break;
    if (!argument.starts_with("--")) continue;
    const std::size_t equals = argument.find('=');
    const Text name = argument.substr(0, equals);
    const CLI::Option* option = command == nullptr ? nullptr : command->get_option_no_throw(name);
    if (option == nullptr) option = app.get_option_no_throw(name);
    if (option == nullptr) continue;
    const bool isFlag = option->get_expected_max() == 0;
    if (isFlag && equals != std::string::npos) return {name, true};
    const bool valueFollows = i + 1 < arguments.size() && !arguments[i + 1].starts_with("-");
    if (!isFlag && equals == std::string::npos && !valueFollows) return {name, false};
  }
  return {};
}

// A parse failure in zel-setup's own words: what is wrong, the command it is
// wrong for, and where to read more. CLI11's own text is shown only for a fault
// that none of these name.
Text usageMessage(const CLI::App& app, const CLI::ParseError& error,
                  const std::vector<std::string>& arguments) {
  const CLI::App* command = parsedCommand(app);
  const Text prefix = command == nullptr ? Text() : command->get_name() + ": ";
  const Text hint = hintFor(command);
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    const std::vector<std::string> extras = app.remaining(true);
    const std::string first = extras.empty() ? std::string(error.what()) : extras.front();
    if (first.size() > 1 && first[0] == '-') return prefix + "unknown option " + first + hint;
    if (command == nullptr) return "there is no command \"" + first + "\"" + hint;
    return prefix + "unexpected argument \"" + first + "\"" + hint;
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    const CLI::Option* missing = command == nullptr ? nullptr : missingOption(*command);
    if (missing != nullptr) return prefix + "missing " + missing->get_name() + hint;
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    const WrongValues wrong = wrongValues(app, command, arguments);
    if (wrong.flagGivenValue) return prefix + wrong.option + " takes no value" + hint;
    if (!wrong.option.empty()) return prefix + wrong.option + " needs a value" + hint;
  }
  return prefix + error.what() + hint;
}

}  // namespace

ParsedSetup parseSetupArguments(const std::vector<std::string>& arguments) {
  ParsedSetup parsed;
  if (arguments.empty()) refuseUsage("missing command (see zel-setup --help)");
  if (arguments[0] == "--version" && arguments.size() > 1)
    refuseUsage("--version takes no arguments");
  parsed.line = std::make_unique<SetupCommandLine>();
  CLI::App& app = parsed.line->app();
  const std::vector<std::string> words = withCallerLayoutsJoined(arguments);
  try {
    app.parse(std::vector<std::string>(words.rbegin(), words.rend()));
  } catch (const CLI::CallForHelp&) {
    // "--help" anywhere before "--" asks for the command's help, whatever else is there.
    const CLI::App* command = parsedCommand(app);
    if (command != nullptr && command->get_name() != "help") parsed.helpTopic = command->get_name();
    return parsed;
  } catch (const CLI::ParseError& error) {
    refuseUsage(usageMessage(app, error, words));
  }
  const CLI::App* command = parsedCommand(app);
  if (parsed.line->version()) {
    if (command != nullptr) refuseUsage("--version takes no arguments");
    parsed.version = true;
    return parsed;
  }
  if (command == nullptr) refuseUsage("missing command (see zel-setup --help)");
  parsed.row = setupCommandRow(command->get_name());
  if (parsed.row == nullptr) {  // help
    const Text& topic = parsed.line->helpTopic();
    if (!topic.empty() && setupCommandRow(topic) == nullptr)
      refuseUsage("there is no command \"" + topic + "\" (see zel-setup --help)");
    parsed.helpTopic = topic;
    return parsed;
  }
  parsed.line->words(*parsed.row).take(*command, hintFor(command));
  return parsed;
}

}  // namespace zel
