/*
 * Turns the command-line words into one SetupRequest, or refuses them through refuseUsage, which
 * does not come back. parseSetupArguments settles help and --version first, then looks the command
 * up in kCommands and hands an ArgumentWalk to the parser for that command. The parser stores
 * option values in the request and gathers the other words in a list, which assignPositionals
 * counts and distributes last. That order matters, since --all changes how many positional
 * arguments reset expects. Nothing here opens a file or asks whether a directory exists.
 */
#include "setup/setup_request.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "setup/setup_failure.h"

namespace zel {
namespace {

struct CommandEntry {
  std::string_view name;
  SetupCommand command;
};

// Read both ways: commandNamed goes from word to command, commandName back. Help and --version
// have no row, so parseSetupArguments handles them before the lookup, and "help --version" is
// refused as an unknown command.
constexpr CommandEntry kCommands[] = {
    {"init", SetupCommand::kInit},     {"list", SetupCommand::kList},
    {"add", SetupCommand::kAdd},       {"describe", SetupCommand::kDescribe},
    {"delete", SetupCommand::kDelete}, {"restore", SetupCommand::kRestore},
    {"reset", SetupCommand::kReset},   {"preview", SetupCommand::kPreview},
};

std::optional<SetupCommand> commandNamed(std::string_view name) {
  for (const CommandEntry& entry : kCommands)
    if (entry.name == name) return entry.command;
  return std::nullopt;
}

bool isHelpOption(std::string_view argument) { return argument == "--help" || argument == "-h"; }

// Walks one command's arguments: options (with "--name value" or "--name=value"),
// and the positional arguments, which "--" lets begin with a dash.
class ArgumentWalk {
 public:
  // The arguments are held by reference and must outlive the walk. `first` is the index to start
  // at: parseSetupArguments passes 1 to skip the command word.
  ArgumentWalk(Text command, const std::vector<std::string>& arguments, std::size_t first)
      : command_(std::move(command)), arguments_(arguments), next_(first) {}

  bool done() const { return next_ >= arguments_.size(); }

  // The next argument is an option (and options have not been ended by "--").
  bool atOption() {
    // Not a pure test: it consumes the first "--" and answers false from then on. When "--" was
    // the last word the walk is then done, so callers ask done() again before takePositional(),
    // which has no bounds check.
    if (done() || optionsEnded_) return false;
    const std::string& argument = arguments_[next_];
    if (argument == "--") {
      optionsEnded_ = true;
      ++next_;
      return false;
    }
    // A lone "-" counts as a positional argument, and so does an empty word.
    return argument.size() > 1 && argument[0] == '-';
  }

  // Takes the option's name, keeping an "=value" part for value().
  std::string takeOption() {
    std::string argument = arguments_[next_++];
    const std::size_t equals = argument.find('=');
    inlineValue_.reset();
    // The split is at the first equals sign, so "--door=A=B" gives the name --door and the value
    // A=B. A word with a single dash is not split: "-x=1" stays whole.
    if (argument.rfind("--", 0) == 0 && equals != std::string::npos) {
      inlineValue_ = argument.substr(equals + 1);
      argument.resize(equals);
    }
    return argument;
  }

  // The value of the option just taken.
  Text value(const std::string& option) {
    // An inline value is used even when it is empty, as in "--menu=", and is cleared as it is
    // handed out. Otherwise the next word is taken whatever it looks like: "--menu --force" names
    // a menu file "--force".
    if (inlineValue_) return *std::exchange(inlineValue_, std::nullopt);
    if (done()) refuseUsage(command_ + ": " + option + " needs a value" + hint());
    return arguments_[next_++];
  }

  // An option that takes no value must not have been given one.
  void noValue(const std::string& option) {
    // "--json=" is refused too, since an empty inline value still counts as given.
    if (inlineValue_) refuseUsage(command_ + ": " + option + " takes no value" + hint());
  }

  Text takePositional() { return arguments_[next_++]; }

  [[noreturn]] void unknownOption(const std::string& option) const {
    refuseUsage(command_ + ": unknown option " + option + hint());
  }

  Text hint() const { return " (see zel-setup " + command_ + " --help)"; }

 private:
  Text command_;
  const std::vector<std::string>& arguments_;
  std::size_t next_;
  bool optionsEnded_ = false;
  std::optional<std::string> inlineValue_;
};

// A door number on the command line: decimal digits only. Whether it names a
// door is the database's to say.
long doorNumberFrom(const Text& text, const Text& hint) {
  // Nine digits reach at most 999999999, which fits even a 32-bit long, so std::stol cannot throw
  // for range. Leading zeros are accepted: "007" is 7.
  constexpr std::size_t kMostDigits = 9;
  if (text.empty() || text.size() > kMostDigits ||
      text.find_first_not_of("0123456789") != Text::npos)
    refuseUsage("\"" + text + "\" is not a door number" + hint);
  return std::stol(text);
}

// Only the two spellings of each word match: "Pcb" is refused, and so is the empty value of
// "--dialect=".
Dialect dialectNamed(const Text& name, const Text& hint) {
  if (name == "pcb" || name == "PCB") return Dialect::kPcb;
  if (name == "default" || name == "DEFAULT") return Dialect::kDefault;
  refuseUsage("the dialect is pcb or default, not \"" + name + "\"" + hint);
}

void parseInit(ArgumentWalk& walk, SetupRequest& request, std::vector<Text>& positionals) {
  // These flags record that an option was seen, whatever value it had, so a second --dialect is
  // refused even when it repeats the same word.
  bool doorsFileGiven = false;
  bool dialectGiven = false;
  bool menuGiven = false;
  while (!walk.done()) {
    if (!walk.atOption()) {
      if (!walk.done()) positionals.push_back(walk.takePositional());
      continue;
    }
    const std::string option = walk.takeOption();
    if (option == "--dialect") {
      if (dialectGiven) refuseUsage("init: --dialect is given twice" + walk.hint());
      request.dialect = dialectNamed(walk.value(option), walk.hint());
      dialectGiven = true;
    } else if (option == "--menu") {
      if (menuGiven) refuseUsage("init: --menu is given twice" + walk.hint());
      request.menuFile = walk.value(option);
      if (request.menuFile.empty()) refuseUsage("init: --menu needs a file name" + walk.hint());
      menuGiven = true;
    } else if (option == "--doors") {
      if (doorsFileGiven) refuseUsage("init: --doors is given twice" + walk.hint());
      request.doorsFile = walk.value(option);
      if (request.doorsFile.empty()) refuseUsage("init: --doors needs a file name" + walk.hint());
      doorsFileGiven = true;
    } else if (option == "--door") {
      // --door may be repeated; the descriptions keep their order on the command line.
      request.doorDescriptions.push_back(walk.value(option));
    } else if (option == "--force") {
      walk.noValue(option);
      request.force = true;
    } else {
      walk.unknownOption(option);
    }
  }
  // Checked after the loop, so that it does not matter which of --doors and --door came first.
  if (doorsFileGiven && !request.doorDescriptions.empty())
    refuseUsage("init: give the doors either in a file (--doors) or one by one (--door), not both" +
                walk.hint());
}

void parseList(ArgumentWalk& walk, SetupRequest& request, std::vector<Text>& positionals) {
  bool formatGiven = false;
  while (!walk.done()) {
    if (!walk.atOption()) {
      if (!walk.done()) positionals.push_back(walk.takePositional());
      continue;
    }
    const std::string option = walk.takeOption();
    if (option != "--json" && option != "--csv") walk.unknownOption(option);
    walk.noValue(option);
    // This refuses the same format given twice as well as the two together.
    if (formatGiven) refuseUsage("list: choose one of --json and --csv" + walk.hint());
    request.format = option == "--json" ? ListFormat::kJson : ListFormat::kCsv;
    formatGiven = true;
  }
}

void parseReset(ArgumentWalk& walk, SetupRequest& request, std::vector<Text>& positionals) {
  while (!walk.done()) {
    if (!walk.atOption()) {
      if (!walk.done()) positionals.push_back(walk.takePositional());
      continue;
    }
    const std::string option = walk.takeOption();
    if (option != "--all") walk.unknownOption(option);
    walk.noValue(option);
    // The flag makes positionalNames expect DIR alone. Giving --all twice changes nothing.
    request.allDoors = true;
  }
}

// Commands with positional arguments only.
void parsePositionalsOnly(ArgumentWalk& walk, std::vector<Text>& positionals) {
  while (!walk.done()) {
    // These commands have no options of their own, so a description that begins with a dash needs
    // "--" before it, as in: add DIR -- "-Chess".
    if (walk.atOption()) walk.unknownOption(walk.takeOption());
    if (!walk.done()) positionals.push_back(walk.takePositional());
  }
}

// The names of a command's positional arguments, in order, as its help shows them.
std::vector<Text> positionalNames(const SetupRequest& request) {
  switch (request.command) {
    case SetupCommand::kInit:
    case SetupCommand::kList:
      return {"DIR"};
    case SetupCommand::kAdd:
      return {"DIR", "\"Description\""};
    case SetupCommand::kDescribe:
    case SetupCommand::kRestore:
      return {"DIR", "N", "\"Description\""};
    case SetupCommand::kDelete:
      return {"DIR", "N"};
    case SetupCommand::kReset:
      // Depends on allDoors, so the answer for reset is right only after parseReset has read the
      // options.
      return request.allDoors ? std::vector<Text>{"DIR"} : std::vector<Text>{"DIR", "N"};
    case SetupCommand::kPreview:
      return {"MENUFILE"};
    case SetupCommand::kHelp:
    case SetupCommand::kVersion:
      break;
  }
  return {};
}

void assignPositionals(SetupRequest& request, const std::vector<Text>& positionals,
                       const Text& hint) {
  const Text name = commandName(request.command);
  const std::vector<Text> names = positionalNames(request);
  // The number of words given is also the index of the first name not supplied: "describe DIR" has
  // one word for three names, so names[1], N, is reported as missing.
  if (positionals.size() < names.size())
    refuseUsage(name + ": missing " + names[positionals.size()] + hint);
  if (positionals.size() > names.size()) {
    // With --all the first extra word stands where the door number would, hence a message of its
    // own.
    if (request.command == SetupCommand::kReset && request.allDoors)
      refuseUsage("reset: give either a door number or --all, not both" + hint);
    refuseUsage(name + ": unexpected argument \"" + positionals[names.size()] + "\"" + hint);
  }
  // preview works on a menu file and has no DIR, so it leaves before the directory is set.
  if (request.command == SetupCommand::kPreview) {
    request.menuFile = positionals[0];
    return;
  }
  request.directory = positionals[0];
  if (request.directory.empty()) refuseUsage(name + ": DIR is empty" + hint);
  switch (request.command) {
    case SetupCommand::kAdd:
      request.description = positionals[1];
      break;
    case SetupCommand::kDescribe:
    case SetupCommand::kRestore:
      request.doorNumber = doorNumberFrom(positionals[1], hint);
      request.description = positionals[2];
      break;
    case SetupCommand::kDelete:
    case SetupCommand::kReset:
      // For "reset DIR --all" there is one name and one word, so positionals[1] does not exist.
      if (names.size() > 1) request.doorNumber = doorNumberFrom(positionals[1], hint);
      break;
    default:
      break;
  }
}

}  // namespace

Text commandName(SetupCommand command) {
  for (const CommandEntry& entry : kCommands)
    if (entry.command == command) return Text(entry.name);
  // The two commands without a row in kCommands end up here.
  return command == SetupCommand::kVersion ? "--version" : "help";
}

SetupRequest parseSetupArguments(const std::vector<std::string>& arguments) {
  SetupRequest request;
  if (arguments.empty()) refuseUsage("missing command (see zel-setup --help)");
  const std::string& first = arguments[0];
  if (isHelpOption(first) || first == "help") {
    request.command = SetupCommand::kHelp;
    if (arguments.size() > 2) refuseUsage("help takes at most one command name");
    if (arguments.size() == 2) {
      if (!commandNamed(arguments[1]))
        refuseUsage("there is no command \"" + arguments[1] + "\" (see zel-setup --help)");
      request.helpTopic = arguments[1];
    }
    return request;
  }
  if (first == "--version") {
    if (arguments.size() > 1) refuseUsage("--version takes no arguments");
    request.command = SetupCommand::kVersion;
    return request;
  }
  const std::optional<SetupCommand> command = commandNamed(first);
  if (!command) {
    if (first.size() > 1 && first[0] == '-')
      refuseUsage("unknown option " + first + " (see zel-setup --help)");
    refuseUsage("there is no command \"" + first + "\" (see zel-setup --help)");
  }
  request.command = *command;

  // "--help" anywhere before "--" asks for the command's help, whatever else is there.
  for (std::size_t i = 1; i < arguments.size() && arguments[i] != "--"; ++i) {
    // This comes before any option is read, so "init --bogus --help" shows the help for init and
    // refuses nothing. In "add DIR -- --help" the scan has stopped at "--", and --help becomes the
    // description.
    if (isHelpOption(arguments[i])) {
      request.command = SetupCommand::kHelp;
      request.helpTopic = first;
      return request;
    }
  }

  ArgumentWalk walk(first, arguments, 1);
  std::vector<Text> positionals;
  switch (request.command) {
    case SetupCommand::kInit:
      parseInit(walk, request, positionals);
      break;
    case SetupCommand::kList:
      parseList(walk, request, positionals);
      break;
    case SetupCommand::kReset:
      parseReset(walk, request, positionals);
      break;
    default:
      parsePositionalsOnly(walk, positionals);
      break;
  }
  assignPositionals(request, positionals, walk.hint());
  return request;
}

}  // namespace zel
