#include "setup/command_line/setup_request.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "foundation/text/text_parts.h"
#include "history/calendar.h"
#include "setup/command_line/command_table.h"
#include "setup/command_line/setup_command_line.h"
#include "setup/setup_failure.h"
#include "setup/text_layout.h"

namespace zel {
namespace {

struct ViewEntry {
  std::string_view word;
  StatsView view;
};

constexpr ViewEntry kViews[] = {
    {"doors", StatsView::kDoors},   {"callers", StatsView::kCallers},
    {"caller", StatsView::kCaller}, {"days", StatsView::kDays},
    {"hours", StatsView::kHours},   {"weekdays", StatsView::kWeekdays},
};

bool given(const CLI::App& command, const char* name) {
  const CLI::Option* option = command.get_option_no_throw(name);
  return option != nullptr && option->count() > 0;
}

// A door number on the command line: decimal digits only. Whether it names a
// door is the database's to say.
// The most days --days and --keep take: a hundred years, far more than any
// history holds, and never a period that reaches back before the year 1.
constexpr long kMostDays = 36600;

long doorNumberFrom(const Text& text, const Text& hint, const Text& what = "a door number") {
  constexpr std::size_t kMostDigits = 9;
  if (text.empty() || text.size() > kMostDigits ||
      text.find_first_not_of("0123456789") != Text::npos)
    refuseUsage("\"" + text + "\" is not " + what + hint);
  return std::stol(text);
}

// The dialect's word of ZEL.CFG's first line, in any case.
Dialect dialectNamed(const Text& name, const Text& hint) {
  for (const Dialect dialect : kDialects)
    if (sameText(upperCase(name), dialectWord(dialect))) return dialect;
  refuseUsage("the dialect is " + lowerCaseWords(joinedWords(dialectWordList(), " or ")) +
              ", not \"" + name + "\"" + hint);
}

// The layout words of ZEL.CFG's line 16 with REAL or ALIAS after them, in any case.
CallerFileLayout callerLayoutNamed(const Text& text, const Text& hint) {
  if (const std::optional<CallerFileLayout> layout = parseCallerLayout(text)) return *layout;
  refuseUsage("init: the caller layout is one of " + joinedWords(callerLayoutWordList()) +
              ", alone or followed by REAL or ALIAS, not \"" + text + "\"" + hint);
}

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

Text hintFor(const CLI::App* command) {
  return command == nullptr ? Text(" (see zel-setup --help)")
                            : " (see zel-setup " + command->get_name() + " --help)";
}

bool startsWith(const std::string& text, std::string_view start) {
  return text.compare(0, start.size(), start) == 0;
}

// A parse failure in zel-setup's own words: what is wrong, the command it is
// wrong for, and where to read more.
Text usageMessage(const CLI::App& app, const CLI::ParseError& error) {
  const CLI::App* command = parsedCommand(app);
  const Text prefix = command == nullptr ? Text() : command->get_name() + ": ";
  const Text hint = hintFor(command);
  const std::string what = error.what();
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    const std::vector<std::string> extras = app.remaining(true);
    const std::string first = extras.empty() ? what : extras.front();
    if (first.size() > 1 && first[0] == '-') return prefix + "unknown option " + first + hint;
    if (command == nullptr) return "there is no command \"" + first + "\"" + hint;
    return prefix + "unexpected argument \"" + first + "\"" + hint;
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    constexpr std::string_view kRequired = " is required";
    if (what.size() > kRequired.size() && what.ends_with(kRequired))
      return prefix + "missing " + what.substr(0, what.size() - kRequired.size()) + hint;
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    std::string option = what.substr(0, what.find_first_of(": ="));
    if (!startsWith(option, "-")) option = "--" + option;
    if (what.find("flag override") != std::string::npos)
      return prefix + option + " takes no value" + hint;
    if (what.ends_with(" missing")) return prefix + option + " needs a value" + hint;
  }
  return prefix + what + hint;
}

// An option that may be given once: its value, or `fallback` when not given.
Text singleValue(const std::vector<std::string>& values, const char* option, const Text& hint,
                 const Text& fallback = Text()) {
  if (values.size() > 1) refuseUsage(Text("init: ") + option + " is given twice" + hint);
  return values.empty() ? fallback : Text(values.front());
}

}  // namespace

void takeInit(const CLI::App& /*command*/, const CommandLineValues& values, SetupRequest& request,
              const Text& hint) {
  const Text dialect = singleValue(values.dialects, "--dialect", hint);
  if (!values.dialects.empty()) request.dialect = dialectNamed(dialect, hint);
  const Text callerLayout = singleValue(values.callerLayouts, "--caller-layout", hint);
  if (!values.callerLayouts.empty()) request.callerLayout = callerLayoutNamed(callerLayout, hint);
  request.menuFile = singleValue(values.menus, "--menu", hint);
  if (!values.menus.empty() && request.menuFile.empty())
    refuseUsage("init: --menu needs a file name" + hint);
  request.doorsFile = singleValue(values.doorsFiles, "--doors", hint);
  if (!values.doorsFiles.empty() && request.doorsFile.empty())
    refuseUsage("init: --doors needs a file name" + hint);
  if (!values.doorsFiles.empty() && !values.doors.empty())
    refuseUsage("init: give the doors either in a file (--doors) or one by one (--door), not both" +
                hint);
  request.doorDescriptions.assign(values.doors.begin(), values.doors.end());
  request.force = values.force;
}

namespace {

// An option of stats given at most once: its value, if given.
std::optional<Text> onceOnly(const std::vector<std::string>& values, const char* option,
                             const Text& hint) {
  if (values.size() > 1) refuseUsage(Text("stats: ") + option + " is given twice" + hint);
  if (values.empty()) return std::nullopt;
  return Text(values.front());
}

std::optional<long> dayOption(const std::vector<std::string>& values, const char* option,
                              const Text& hint) {
  const std::optional<Text> text = onceOnly(values, option, hint);
  if (!text) return std::nullopt;
  const std::optional<long> day = dayOfDateText(*text);
  if (!day)
    refuseUsage(Text("stats: ") + option + " takes a date as YYYY-MM-DD (or MM-DD-YYYY), not \"" +
                *text + "\"" + hint);
  return day;
}

std::optional<long> countOption(const std::vector<std::string>& values, const char* option,
                                const Text& hint) {
  const std::optional<Text> text = onceOnly(values, option, hint);
  if (!text) return std::nullopt;
  const long count = doorNumberFrom(*text, hint, Text("a count for ") + option);
  if (count == 0) refuseUsage(Text("stats: ") + option + " needs 1 or more" + hint);
  return count;
}

}  // namespace

void takeStats(const CLI::App& /*command*/, const CommandLineValues& values, SetupRequest& request,
               const Text& hint) {
  StatsQuery& query = request.stats;
  query.lastDays = countOption(values.days, "--days", hint);
  if (query.lastDays && *query.lastDays > kMostDays)
    refuseUsage("stats: --days takes at most " + std::to_string(kMostDays) +
                " days (a hundred years)" + hint);
  query.sinceDay = dayOption(values.since, "--since", hint);
  query.untilDay = dayOption(values.until, "--until", hint);
  if (query.lastDays && query.sinceDay)
    refuseUsage("stats: give either --days or --since, not both" + hint);
  if (query.sinceDay && query.untilDay && *query.untilDay < *query.sinceDay)
    refuseUsage("stats: --until is before --since" + hint);
  if (const std::optional<Text> view = onceOnly(values.views, "--view", hint)) {
    bool known = false;
    for (const ViewEntry& entry : kViews) {
      if (entry.word != *view) continue;
      query.view = entry.view;
      known = true;
    }
    if (!known)
      refuseUsage("stats: the views are doors, callers, caller, days, hours and weekdays, not \"" +
                  *view + "\"" + hint);
  }
  if (const std::optional<Text> door = onceOnly(values.statsDoors, "--door", hint))
    query.door = doorNumberFrom(*door, hint);
  query.caller = onceOnly(values.callers, "--caller", hint);
  query.top = countOption(values.tops, "--top", hint);
  if (values.json && values.csv) refuseUsage("stats: choose one of --json and --csv" + hint);
  request.format = values.json  ? ListFormat::kJson
                   : values.csv ? ListFormat::kCsv
                                : ListFormat::kHuman;
}

void takeListFormat(const CLI::App& command, const CommandLineValues& values, SetupRequest& request,
                    const Text& hint) {
  if (values.json && values.csv)
    refuseUsage(command.get_name() + ": choose one of --json and --csv" + hint);
  request.format = values.json  ? ListFormat::kJson
                   : values.csv ? ListFormat::kCsv
                                : ListFormat::kHuman;
}

void takeCheck(const CLI::App& command, const CommandLineValues& values, SetupRequest& request,
               const Text& hint) {
  request.callerFile = values.callerFile;
  request.json = values.json;
  request.doorGiven = given(command, "--door");
  if (request.doorGiven) {
    // Only a word can be a door's: zel's command line splits at blanks.
    if (values.checkDoor.empty() || values.checkDoor.find(' ') != Text::npos)
      refuseUsage("\"" + values.checkDoor +
                  "\" is not a door number: zel takes the first word of its command line" + hint);
    request.doorText = values.checkDoor;
  }
}

void takeNow(const CLI::App& /*command*/, const CommandLineValues& values, SetupRequest& request,
             const Text& /*hint*/) {
  request.json = values.json;
}

void takeLog(const CLI::App& command, const CommandLineValues& values, SetupRequest& request,
             const Text& hint) {
  request.json = values.json;
  if (given(command, "--last")) {
    request.lastEntries = doorNumberFrom(values.last, hint, "a number of entries");
    if (request.lastEntries == 0) refuseUsage("log: --last needs 1 or more" + hint);
  }
}

void takeConfig(const CLI::App& command, const CommandLineValues& values, SetupRequest& request,
                const Text& /*hint*/) {
  request.configurationName = values.name;
  request.configurationValue = values.value;
  request.valueGiven = given(command, "VALUE");
  request.force = values.force;
}

void takeHistory(const CLI::App& command, const CommandLineValues& values, SetupRequest& request,
                 const Text& hint) {
  if (given(command, "--keep")) {
    request.keepDays = doorNumberFrom(values.keep, hint, "a number of days");
    if (request.keepDays == 0) refuseUsage("history: --keep needs 1 or more days" + hint);
    if (request.keepDays > kMostDays)
      refuseUsage("history: --keep takes at most " + std::to_string(kMostDays) +
                  " days (a hundred years)" + hint);
  }
}

void takeReset(const CLI::App& command, const CommandLineValues& values, SetupRequest& request,
               const Text& hint) {
  const bool numberGiven = given(command, "N");
  if (values.all && numberGiven)
    refuseUsage("reset: give either a door number or --all, not both" + hint);
  if (!values.all && !numberGiven) refuseUsage("reset: missing N" + hint);
  request.allDoors = values.all;
}

void takeWeb(const CLI::App& /*command*/, const CommandLineValues& values, SetupRequest& request,
             const Text& hint) {
  request.outputFile = values.outputFile;
  if (request.outputFile.empty()) refuseUsage("web: FILE is empty" + hint);
  request.json = values.json;
}

void takePreview(const CLI::App& /*command*/, const CommandLineValues& values,
                 SetupRequest& request, const Text& /*hint*/) {
  request.menuFile = values.menuFile;
}

namespace {

// The parsed words of `command` as a request, refusing what has the wrong form:
// what every command with a directory takes, and the command's own words.
void takeCommand(const CLI::App& command, const CommandLineValues& values, SetupRequest& request) {
  const Text name = command.get_name();
  const Text hint = hintFor(&command);
  const SetupCommandRow& row = *setupCommandRow(name);
  request.command = row.command;
  if (command.get_option_no_throw("DIR") == nullptr) {
    row.take(command, values, request, hint);
    return;
  }
  request.directory = values.directory;
  if (request.directory.empty()) refuseUsage(name + ": DIR is empty" + hint);
  if (row.take != nullptr) row.take(command, values, request, hint);
  if (given(command, "N")) request.doorNumber = doorNumberFrom(values.number, hint);
  request.description = values.description;
  request.noMenu = values.noMenu;
}

}  // namespace

SetupRequest parseSetupArguments(const std::vector<std::string>& arguments) {
  SetupRequest request;
  if (arguments.empty()) refuseUsage("missing command (see zel-setup --help)");
  if (arguments[0] == "--version" && arguments.size() > 1)
    refuseUsage("--version takes no arguments");
  CommandLineValues values;
  const std::unique_ptr<CLI::App> app = setupCommandLine(values);
  const std::vector<std::string> words = withCallerLayoutsJoined(arguments);
  try {
    app->parse(std::vector<std::string>(words.rbegin(), words.rend()));
  } catch (const CLI::CallForHelp&) {
    // "--help" anywhere before "--" asks for the command's help, whatever else is there.
    const CLI::App* command = parsedCommand(*app);
    request.command = SetupCommand::kHelp;
    if (command != nullptr && command->get_name() != "help")
      request.helpTopic = command->get_name();
    return request;
  } catch (const CLI::ParseError& error) {
    refuseUsage(usageMessage(*app, error));
  }
  const CLI::App* command = parsedCommand(*app);
  if (values.version) {
    if (command != nullptr) refuseUsage("--version takes no arguments");
    request.command = SetupCommand::kVersion;
    return request;
  }
  if (command == nullptr) refuseUsage("missing command (see zel-setup --help)");
  if (command->get_name() == "help") {
    request.command = SetupCommand::kHelp;
    if (!values.helpTopic.empty() && setupCommandRow(values.helpTopic) == nullptr)
      refuseUsage("there is no command \"" + values.helpTopic + "\" (see zel-setup --help)");
    request.helpTopic = values.helpTopic;
    return request;
  }
  takeCommand(*command, values, request);
  return request;
}

}  // namespace zel
