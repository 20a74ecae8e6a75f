// config: ZEL.CFG's lines by name, shown, or one set and the file replaced whole
// with CR LF line ends, as init writes it.
#include "setup/config/config_command.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>

#include "bbsinput/caller_layout.h"
#include "bbsinput/configuration_lines.h"
#include "bbsinput/dialect.h"
#include "bbsinput/display_settings.h"
#include "bbsinput/door_limit.h"
#include "bbsinput/named_settings.h"
#include "foundation/text/text_parts.h"
#include "host/host_file.h"
#include "menu/bulletins.h"
#include "menu/display_targets.h"
#include "menu/display_template.h"
#include "menu/template_settings.h"
#include "setup/config/code_lines.h"
#include "setup/config/configuration_file.h"
#include "setup/config/configuration_names.h"
#include "setup/config/menu_file_name.h"
#include "setup/setup_commands.h"
#include "setup/setup_failure.h"
#include "setup/text_layout.h"
#include "setup/unicode_bridge.h"
#include "setup/whole_file.h"
#include "setup/zel_directory.h"

namespace zel {
namespace {

constexpr std::size_t kNameColumn = 26;
// The name that sets a door's LIMIT-N: config DIR limit N K.
constexpr std::string_view kLimitName = "limit";

Text allNames() {
  Text names;
  for (const ConfigurationLine& named : configurationLines())
    names += (names.empty() ? "" : ", ") + Text(named.name);
  for (const SettingName& named : settingNames()) names += ", " + Text(named.name);
  return names + ", " + Text(kLimitName);
}

void refuseUnknownName(const Text& name, const Text& hint) {
  refuseUsage("config: ZEL.CFG has no line \"" + name + "\"; the names are " + allNames() + hint);
}

Text lowerCase(Text text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The index of the last line of ZEL.CFG that sets `setting`, if any.
std::optional<std::size_t> settingIndex(const std::vector<Text>& lines, std::string_view setting) {
  std::optional<std::size_t> found;
  for (std::size_t i = kFirstSettingLine - 1; i < lines.size(); ++i) {
    const auto parsed = parseNamedSetting(lines[i], static_cast<int>(i + 1));
    if (parsed && parsed->name == setting) found = i;
  }
  return found;
}

// The setting's value as zel takes it, and whether a line gives it.
struct SettingValue {
  Text value;
  bool given = false;
};

SettingValue settingValue(const SettingName& named, const std::vector<Text>& lines) {
  const std::optional<std::size_t> index = settingIndex(lines, named.setting);
  if (!index) return {Text(named.absent), false};
  return {parseNamedSetting(lines[*index], 0)->value, true};
}

// A setting takes one of its words, or any text when it has none.
bool takesWords(const SettingName& named) { return !named.values.empty(); }

bool isSettingWord(const SettingName& named, const Text& value) {
  if (!takesWords(named)) return true;
  for (const std::string_view word : named.values)
    if (upperCase(value) == word) return true;
  return false;
}

// Words as a sysop types them; texts as ZEL.CFG holds them, in UTF-8.
Text shownValue(const SettingName& named, const Text& value) {
  return takesWords(named) ? lowerCase(value) : utf8FromCp437(value);
}

Text shownSetting(const SettingName& named, const std::vector<Text>& lines,
                  GlyphEncoding encoding) {
  const SettingValue value = settingValue(named, lines);
  Text out(named.name);
  out += Text(kNameColumn - named.name.size(), ' ');
  switch (named.kind) {
    case SettingKind::kPath:
    case SettingKind::kText:
      if (value.given && !value.value.empty())
        return out + shownCp437(value.value, encoding) + "\n";
      return out + (named.kind == SettingKind::kPath ? "(none)\n" : "(ZEL's own)\n");
    case SettingKind::kCount:
      if (!value.given)
        return out + Text(named.absent) + "  (no " + Text(named.setting) + " line)\n";
      if (!countInRange(value.value, named.range))
        return out + shownCp437(value.value, encoding) + "  (not " +
               std::to_string(named.range.least) + " to " + std::to_string(named.range.most) +
               ": " + Text(named.absent) + ")\n";
      return out + value.value + "\n";
    case SettingKind::kWord:
      break;
  }
  if (!value.given) {
    const Text absent = shownValue(named, value.value);
    return out + absent + (absent.empty() ? "(" : "  (") + "no " + Text(named.setting) + " line)\n";
  }
  if (!isSettingWord(named, value.value))
    return out + shownCp437(value.value, encoding) +
           "  (no word zel knows: " + lowerCase(Text(named.absent)) + ")\n";
  return out + (takesWords(named) ? lowerCase(value.value) : shownCp437(value.value, encoding)) +
         "\n";
}

// What a line's value means to zel, for the lines where that is not plain.
Text noteOn(int line, const Text& value) {
  if (line == 1) {
    const Dialect dialect = dialectForLine(upperCase(value));
    const bool word = upperCase(value) == dialectWord(dialect);
    return word ? "the " + dialectName(dialect) + " dialect"
                : "no dialect word: the default dialect";
  }
  if (line == kCallerLayoutLine) {
    if (value.empty()) return "none: the caller file's name, then the dialect, decide";
    return parseCallerLayout(value) ? Text() : Text("no layout word: ignored");
  }
  return Text();
}

Text shownLine(const ConfigurationLine& named, const std::vector<Text>& lines,
               GlyphEncoding encoding) {
  const auto index = static_cast<std::size_t>(named.line - 1);
  Text out(named.name);
  out += Text(kNameColumn - named.name.size(), ' ');
  if (index >= lines.size()) {
    if (named.line != kCallerLayoutLine) return out + "(missing)\n";
    return out + "(" + noteOn(named.line, Text()) + ")\n";
  }
  out += shownCp437(lines[index], encoding);
  const Text note = noteOn(named.line, lines[index]);
  if (note.empty()) return out + "\n";
  return out + (lines[index].empty() ? "(" : "  (") + note + ")\n";
}

// The sysop's value as the CP437 text ZEL.CFG holds.
Text configurationValue(const Text& given, const Text& name) {
  if (!isUtf8(given)) refuse(name + ": the value is not valid UTF-8");
  const std::optional<Text> cp437 = cp437FromInput(given);
  if (!cp437) refuse(name + ": the value holds a character that CP437 cannot show");
  for (const char byte : *cp437)
    if (byte == '\r' || byte == '\n' || byte == '\0' || byte == kEndOfData)
      refuse(name + ": a line of ZEL.CFG cannot hold a line end or a control byte like it");
  return *cp437;
}

// The value as it goes into its line, checked as zel will take it.
Text checkedValue(const ConfigurationLine& named, const Text& value, std::vector<Text>& warnings) {
  const Text name(named.name);
  switch (named.line) {
    case 1:
      if (upperCase(value) != dialectWord(dialectForLine(upperCase(value))))
        warnings.push_back("\"" + utf8FromCp437(value) +
                           "\" is no dialect word, so zel takes the default dialect (the " +
                           "words: " + joinedWords(dialectWordList()) + ")");
      return value;
    case 2:
      if (value.empty()) refuse("menu: zel needs a menu file to write");
      return checkedMenuFile(value);
    case kCallerLayoutLine: {
      if (value.empty()) return value;
      const std::optional<CallerFileLayout> layout = parseCallerLayout(value);
      if (!layout)
        refuse("caller-layout: \"" + utf8FromCp437(value) + "\" is no layout; the layouts are " +
               joinedWords(callerLayoutWordList(), " and ") + ", each may " +
               "be followed by REAL or ALIAS");
      return callerLayoutText(*layout);
    }
    default:
      return value;
  }
}

// The display files whose places the edited lines would take from ZEL's own
// files or from another display file (menu/display_targets.h), where the old
// lines left them theirs.
void refuseClashes(const Text& directory, const std::vector<Text>& old,
                   const std::vector<Text>& lines) {
  const DisplayTargets before(directory, configurationOfLines(old));
  const DisplayTargets targets(directory, configurationOfLines(lines));
  for (const DisplayTarget& target : targets.targets()) {
    const std::optional<Text> clash = targets.clash(target);
    if (!clash) continue;
    bool clashedBefore = false;
    for (const DisplayTarget& was : before.targets())
      clashedBefore = clashedBefore || (was.setting == target.setting && was.twin == target.twin &&
                                        was.path == target.path && before.clash(was));
    if (!clashedBefore)
      refuse(target.settingName() + ": " + hostPathOf(target.path) + " is " + *clash +
             ": no display file may take the place of ZEL's own files or of another display "
             "file; name another file");
  }
}

// A file that zel cannot read whole, or whose lines a rewrite would change, is
// left for the sysop to mend first.
void requireEditable(const std::vector<Text>& lines, const Text& shownPath) {
  if (lines.size() < kRequiredLines)
    refuse(shownPath + " has " + std::to_string(lines.size()) + " line" +
           (lines.size() == 1 ? "" : "s") + " where zel needs 15; zel-setup check explains");
  for (const Text& line : lines)
    if (line.find('\n') != Text::npos)
      refuse(shownPath + " has lines ended by LF alone; save it with CR LF line ends first " +
             "(zel-setup check explains)");
}

// `old` with the line set to `value` (checked by checkedValue), refused as config
// refuses it: a file to mend first, a menu line too long, a clash of display
// files, a code line without a code unless `force`.
std::vector<Text> lineSet(const ConfigurationLine& named, const Text& value, const Text& directory,
                          const std::vector<Text>& old, bool force, std::vector<Text>& warnings) {
  requireEditable(old, hostPathOf(configurationPath(directory)));
  const auto index = static_cast<std::size_t>(named.line - 1);
  std::vector<Text> lines = old;
  if (index < lines.size()) {
    lines[index] = value;
  } else if (!value.empty()) {
    lines.push_back(value);
  }
  // An empty last line 16 goes: the file is then as init writes it.
  if (named.line == kCallerLayoutLine && value.empty() && lines.size() == kRequiredLines + 1)
    lines.pop_back();
  requireMenuCarries(old, lines, named.line, Text(named.name));
  if (named.line == 2) refuseClashes(directory, old, lines);
  // Text that callers would see in every row is kept only when asked for.
  if (auto codeless = codelessLine(lines, named.line, Text(named.name))) {
    if (!force)
      refuse(*codeless + "; give a code of the dialect, or add --force to keep this text");
    warnings.push_back(std::move(*codeless));
  }
  return lines;
}

Text lineValue(const ConfigurationLine& named, const std::vector<Text>& lines) {
  const auto index = static_cast<std::size_t>(named.line - 1);
  return index < lines.size() ? lines[index] : Text();
}

// What config says when a value it was to replace is no longer the one read.
void requireUnchanged(const std::optional<Text>& expected, const Text& found, const Text& name) {
  if (expected && found != *expected)
    refuse(name + ": another command changed it meanwhile to \"" + utf8FromCp437(found) +
           "\" (it was \"" + utf8FromCp437(*expected) + "\"); nothing of it was written");
}

// The line set in the lines read under ZEL.CFG's lock, so that an edit made at
// the same moment by another command is kept.
CommandResult setLine(const ConfigurationLine& named, const Text& given, const Text& directory,
                      GlyphEncoding encoding, bool menuRewritten, bool force,
                      const std::optional<Text>& expected = std::nullopt) {
  CommandResult result;
  const Text shownPath = hostPathOf(configurationPath(directory));
  const Text value =
      checkedValue(named, configurationValue(given, Text(named.name)), result.warnings);
  Text before;
  editConfigurationLines(directory, [&](const std::vector<Text>& old) {
    before = lineValue(named, old);
    requireUnchanged(expected, before, Text(named.name));
    return lineSet(named, value, directory, old, force, result.warnings);
  });
  result.output = shownUtf8("Line " + std::to_string(named.line) + " of " + shownPath + ", " +
                                Text(named.name) + ", is now \"" + utf8FromCp437(value) +
                                "\" (was \"" + utf8FromCp437(before) + "\")" +
                                (menuRewritten ? ".\n" : "; zel uses it from its next run.\n"),
                            encoding);
  return result;
}

// The value of a setting that is no word, as its line will hold it: a path made
// absolute in a directory that exists, a count in its range, a text in CP437.
// Empty: the line goes.
Text checkedSettingValue(const SettingName& named, const Text& given, GlyphEncoding encoding) {
  const Text name(named.name);
  if (given.empty()) return given;
  switch (named.kind) {
    case SettingKind::kPath: {
      Text path = checkedMenuFile(configurationValue(given, name), "the " + name + " file");
      if (named.setting == kTopPlayersDoorSetting && !holdsDoorNumberPlace(path))
        refuse(name + ": the file's name needs a \"#\", which becomes each door's number " +
               "(TOPP####.ANS gives TOPP0007.ANS for door 7); \"" + shownUtf8(given, encoding) +
               "\" has none");
      return path;
    }
    case SettingKind::kCount:
      if (!countInRange(given, named.range))
        refuse(name + ": the value is a whole number from " + std::to_string(named.range.least) +
               " to " + std::to_string(named.range.most) + ", not \"" + shownUtf8(given, encoding) +
               "\"");
      return given;
    case SettingKind::kText:
    case SettingKind::kWord:
      break;
  }
  return configurationValue(given, name);
}

// A template that a run could not fill in is refused as a run would meet it:
// with the dialect and the words of the edited lines.
void refuseBrokenTemplate(const std::vector<Text>& lines, const SettingName& named,
                          const Text& path) {
  const Configuration configuration = configurationOfLines(lines);
  const std::optional<std::vector<TemplateFieldName>> fields =
      templateFieldsOf(named.setting, configuration, dialectFor(configuration));
  if (!fields) return;
  const Text name(named.name);
  const std::optional<TemplateProblem> problem = templateFileProblem(path, *fields);
  if (problem)
    refuse(name + ": " + utf8FromCp437(hostPathOf(path) + ": " + templateProblemText(*problem)) +
           "; " + (named.reader == SettingReader::kRuns ? "every run" : "zel-setup bulletins") +
           " would write ZEL's own table instead and log error " +
           std::to_string(templateProblemCode(*problem)));
}

// When the new value shows, and who takes it: runs that keep the history write
// its lists after each use, zel-setup bulletins at once.
Text takenFrom(const SettingName& named, const Text& directory, bool menuRewritten, bool removing) {
  if (named.reader == SettingReader::kLauncher) return "; zel-door takes it from its next visit.\n";
  if (named.reader == SettingReader::kStats)
    return "; zel-setup stats takes it from its next run (zel's runs do not use it).\n";
  if (named.reader == SettingReader::kBulletins) {
    if (named.kind == SettingKind::kPath && !removing && !named.name.ends_with("-template"))
      return "; zel's runs write the file after each use where the history is on, zel-setup "
             "bulletins " +
             directory + " at once.\n";
    return "; zel's runs take it from their next use where the history is on, zel-setup "
           "bulletins " +
           directory + " from its next run.\n";
  }
  return menuRewritten ? ".\n" : "; zel uses it from its next run.\n";
}

// The value of `named` as its line will hold it, checked as config checks it.
Text givenSettingValue(const SettingName& named, const Text& given, GlyphEncoding encoding) {
  if (named.kind != SettingKind::kWord) return checkedSettingValue(named, given, encoding);
  Text words;
  for (const std::string_view word : named.values)
    words += (words.empty() ? "" : " or ") + lowerCase(Text(word));
  if (!isUtf8(given) || !isSettingWord(named, given))
    refuse(Text(named.name) + ": the value is " + words + ", not \"" + shownUtf8(given, encoding) +
           "\"");
  return upperCase(given);
}

bool removesSetting(const SettingName& named, const Text& value) {
  return named.kind != SettingKind::kWord && value.empty();
}

// `old` with the setting set to `value` (givenSettingValue's): the last line that
// names it gets the new value, or a new line goes at the end (after an empty line
// 16 where the file ends at 15); a setting that is no word and is given empty
// loses its lines. `line` becomes the line's number.
std::vector<Text> settingSet(const SettingName& named, const Text& value, const Text& directory,
                             const std::vector<Text>& old, std::size_t& line) {
  requireEditable(old, hostPathOf(configurationPath(directory)));
  const bool removing = removesSetting(named, value);
  std::vector<Text> lines = old;
  const std::optional<std::size_t> index = settingIndex(lines, named.setting);
  if (!index) {
    // Another edit took the line away meanwhile: nothing is left to remove.
    if (removing) return lines;
    while (lines.size() < kFirstSettingLine - 1) lines.emplace_back();
    lines.push_back(namedSettingLine(named.setting, value));
    line = lines.size();
  } else if (removing) {
    for (std::size_t i = lines.size(); i-- > kFirstSettingLine - 1;) {
      const auto parsed = parseNamedSetting(lines[i], static_cast<int>(i + 1));
      if (parsed && parsed->name == named.setting)
        lines.erase(lines.begin() + static_cast<long>(i));
    }
    line = *index + 1;
  } else {
    lines[*index] = namedSettingLine(named.setting, value);
    line = *index + 1;
  }
  if (!removing) refuseClashes(directory, old, lines);
  if (!removing) refuseBrokenTemplate(lines, named, value);
  // The title and the credit are lines of the menu and of every bulletin.
  if (named.kind == SettingKind::kText && !removing)
    requireMenuCarries(old, lines, static_cast<int>(line), Text(named.name));
  return lines;
}

// A setting after line 16 set in the lines read under ZEL.CFG's lock, as a line is.
CommandResult setSetting(const SettingName& named, const Text& given, const Text& directory,
                         GlyphEncoding encoding, bool menuRewritten,
                         const std::optional<Text>& expected = std::nullopt) {
  CommandResult result;
  const Text shownPath = hostPathOf(configurationPath(directory));
  const Text name(named.name);
  const Text value = givenSettingValue(named, given, encoding);
  const bool removing = removesSetting(named, value);
  // Switching off what no line switches on leaves the file as it was, byte for byte.
  if ((removing || value == named.absent) &&
      !settingIndex(readConfigurationLines(directory), named.setting)) {
    result.output = shownUtf8(shownPath + " has no " + Text(named.setting) + " line, so " + name +
                                  " is " + (removing ? Text("not set") : shownValue(named, value)) +
                                  " already; the file is left as it was.\n",
                              encoding);
    return result;
  }
  SettingValue before;
  std::size_t line = 0;
  editConfigurationLines(directory, [&](const std::vector<Text>& old) {
    before = settingValue(named, old);
    requireUnchanged(expected, before.value, name);
    return settingSet(named, value, directory, old, line);
  });
  const Text when = takenFrom(named, directory, menuRewritten, removing);
  if (removing) {
    result.output =
        shownUtf8("Line " + std::to_string(line) + " of " + shownPath + ", " + name +
                      ", is gone (was \"" + shownValue(named, before.value) + "\")" + when,
                  encoding);
    return result;
  }
  result.output = shownUtf8("Line " + std::to_string(line) + " of " + shownPath + ", " + name +
                                ", is now \"" + shownValue(named, value) + "\" (was \"" +
                                shownValue(named, before.value) + "\")" + when,
                            encoding);
  return result;
}

// The LIMIT-N lines, door by door, as config lists them.
Text shownLimits(const std::vector<Text>& lines) {
  std::map<long, Text> limits;
  std::vector<NamedSetting> settings;
  for (std::size_t i = kFirstSettingLine - 1; i < lines.size(); ++i)
    if (auto parsed = parseNamedSetting(lines[i], static_cast<int>(i + 1)))
      settings.push_back(std::move(*parsed));
  for (const NamedSetting& setting : settings) {
    const std::optional<long> door = limitSettingDoor(setting.name);
    if (!door) continue;
    const int places = doorLimit(settings, *door);
    limits[*door] = places == 0 ? Text("no limit (\"") + setting.value + "\" is no count zel takes)"
                                : std::to_string(places);
  }
  Text out;
  for (const auto& [door, shown] : limits) {
    const Text name = "limit " + std::to_string(door);
    out += name;
    out += Text(kNameColumn - std::min(kNameColumn - 1, name.size()), ' ');
    out += shown + "\n";
  }
  return out;
}

// limit N K: door N's LIMIT-N line set to K, through the same edit as every
// setting; limit N alone takes it away.
CommandResult setLimit(const ConfigWords& request, const Text& directory, GlyphEncoding encoding) {
  const Text hint = " (see zel-setup config --help)";
  const long door = wholeNumber(request.configurationValue, hint);
  if (door < 1) refuseUsage("config: limit takes a door number from 1 on, not 0" + hint);
  const Text name = "limit " + std::to_string(door);
  const Text setting = limitSettingName(door);
  SettingName named{name,
                    setting,
                    {},
                    "",
                    SettingKind::kCount,
                    CountRange{1, kMostDoorLimit, 0},
                    SettingReader::kLauncher,
                    false};
  if (request.placesGiven && request.places.empty())
    refuseUsage("config: limit " + std::to_string(door) + " takes the callers at once, 1 to " +
                std::to_string(kMostDoorLimit) + "; limit " + std::to_string(door) +
                " alone takes the limit away" + hint);
  return setSetting(named, request.placesGiven ? request.places : Text(), directory, encoding,
                    false);
}

CommandResult configured(const ConfigWords& request, GlyphEncoding encoding) {
  const Text directory = normalisedDirectory(request.directory);
  requireDirectory(directory);
  const Text hint = " (see zel-setup config --help)";
  const bool limit = request.configurationName == kLimitName;
  const ConfigurationLine* named =
      request.configurationName.empty() ? nullptr : lineNamed(request.configurationName);
  const SettingName* setting =
      request.configurationName.empty() ? nullptr : settingNamed(request.configurationName);
  if (!request.configurationName.empty() && !limit && named == nullptr && setting == nullptr)
    refuseUnknownName(request.configurationName, hint);
  const Text path = configurationPath(directory);
  if (pathKind(hostPathOf(path)) == PathKind::kMissing)
    refuse(hostPathOf(directory) + " has no ZEL.CFG (zel-setup init " + directory +
           " creates one)");
  if (limit && request.valueGiven) return setLimit(request, directory, encoding);
  if (named != nullptr && request.valueGiven)
    return setLine(*named, request.configurationValue, directory, encoding,
                   !configMenuAfter(request).empty(), request.force);
  if (setting != nullptr && request.valueGiven)
    return setSetting(*setting, request.configurationValue, directory, encoding,
                      !configMenuAfter(request).empty());
  const std::vector<Text> lines = readConfigurationLines(directory);

  CommandResult result;
  if (limit) {
    result.output = shownLimits(lines);
    if (result.output.empty()) result.output = "(no door has a limit)\n";
    return result;
  }
  if (setting != nullptr) {
    result.output = shownValue(*setting, settingValue(*setting, lines).value) + "\n";
    return result;
  }
  if (named != nullptr) {
    const auto index = static_cast<std::size_t>(named->line - 1);
    if (index >= lines.size() && named->line != kCallerLayoutLine)
      refuse(hostPathOf(path) + " has no line " + std::to_string(named->line) + " (" +
             Text(named->name) + "); zel-setup check explains");
    result.output = (index < lines.size() ? shownCp437(lines[index], encoding) : Text()) + "\n";
    return result;
  }
  for (const ConfigurationLine& line : configurationLines())
    result.output += shownLine(line, lines, encoding);
  for (const SettingName& each : settingNames())
    if (each.listedUnset || settingIndex(lines, each.setting))
      result.output += shownSetting(each, lines, encoding);
  result.output += shownLimits(lines);
  if (lines.size() < kRequiredLines)
    result.warnings.push_back(hostPathOf(path) + " has " + std::to_string(lines.size()) +
                              " of the 15 lines zel needs: a run stops with error 62 " +
                              "(zel-setup check explains)");
  return result;
}

// The settings that change the menu's bytes, or the top list written with it.
bool settingShownByMenu(std::string_view name) {
  const SettingName* named = settingNamed(name);
  if (named == nullptr) return false;
  for (const std::string_view setting :
       {kTopDoorsSetting, kTopSizeSetting, kTitleSetting, kCreditSetting, kNeverUsedSetting,
        kYearSetting, kUtf8Setting, kMenuTemplateSetting, kRowsPerPageSetting,
        bulletinRow(Bulletin::kTopDoors).templateSetting})
    if (named->setting == setting) return true;
  return false;
}

// Whether the ZEL.CFG line or setting `name` changes what the menu shows (or
// the top list written with it), so that config rewrites the menu after it.
bool menuShowsLine(const Text& name) {
  // The caller file's layout is the one line the menu does not show.
  const ConfigurationLine* named = lineNamed(name);
  if (named != nullptr) return named->line != kCallerLayoutLine;
  return settingShownByMenu(name);
}

// The names come from the tables of ZEL.CFG's lines and settings, so that a new
// one is in the help as soon as it is a row.
const char* configFooter() {
  static const std::string footer = [] {
    Text names;
    for (const ConfigurationLine& named : configurationLines())
      names += (names.empty() ? "" : ", ") + Text(named.name);
    for (const SettingName& named : settingNames()) {
      names += ", " + Text(named.name);
      std::vector<Text> words;
      for (const std::string_view word : named.values) words.push_back(lowerCaseWords(Text(word)));
      if (!words.empty()) names += " (" + joinedWords(words, " or ") + ")";
    }
    return wrappedLines(
        "Shows the lines of DIR/ZEL.CFG by name, or one line, or sets one: the file is "
        "written whole with CR LF line ends beside the old one and renamed into its place, "
        "never rewritten in place; a code longer than the menu can carry is refused, and so "
        "is a code line with no display code of its dialect (callers would see its text) "
        "unless given --force. Names: " +
            names +
            ". The settings after line 16 are the history, the bulletins' and the web page's "
            "files (a run of # in top-players-door becomes each door's number), their sizes "
            "and the sysop's words and choices, and zel-door's busy file and min-seconds (visits "
            "shorter are left out of the time stats shows). An empty VALUE takes a setting's "
            "line away. limit N K lets door N take at most K callers at once (1 to 255), and "
            "limit N alone takes its limit away. See zel-files(5).",
        80);
  }();
  return footer.c_str();
}

}  // namespace

std::vector<Text> configuredLines(const Text& directory, const std::vector<Text>& lines,
                                  const Text& name, const Text& value, bool force,
                                  std::vector<Text>& warnings) {
  if (const ConfigurationLine* named = lineNamed(name)) {
    const Text checked = checkedValue(*named, configurationValue(value, name), warnings);
    return lineSet(*named, checked, directory, lines, force, warnings);
  }
  const SettingName* setting = settingNamed(name);
  if (setting == nullptr) refuseUnknownName(name, "");
  const Text checked = givenSettingValue(*setting, value, GlyphEncoding::kUtf8);
  // As setSetting: switching off what no line switches on changes no byte.
  if ((removesSetting(*setting, checked) || checked == setting->absent) &&
      !settingIndex(lines, setting->setting))
    return lines;
  std::size_t line = 0;
  return settingSet(*setting, checked, directory, lines, line);
}

Text configuredValue(const std::vector<Text>& lines, const Text& name) {
  if (const ConfigurationLine* named = lineNamed(name)) return lineValue(*named, lines);
  const SettingName* setting = settingNamed(name);
  return setting == nullptr ? Text() : settingValue(*setting, lines).value;
}

CommandResult setConfigured(const Text& directory, const Text& name, const Text& value, bool force,
                            const Text& expected) {
  if (const ConfigurationLine* named = lineNamed(name))
    return setLine(*named, value, directory, GlyphEncoding::kUtf8, menuShowsLine(name), force,
                   expected);
  const SettingName* setting = settingNamed(name);
  if (setting == nullptr) refuseUnknownName(name, "");
  return setSetting(*setting, value, directory, GlyphEncoding::kUtf8, menuShowsLine(name),
                    expected);
}

bool configuredShownByMenu(const Text& name) { return menuShowsLine(name); }

void ConfigWords::take(const CLI::App& command, const Text& hint) {
  directory = takenDirectory(command, directory, hint);
  valueGiven = given(command, "VALUE");
  placesGiven = given(command, "K");
  if (placesGiven && configurationName != kLimitName)
    refuseUsage("config: only limit takes a third word: config DIR NAME VALUE" + hint);
}

std::unique_ptr<CommandWords> declareConfig(CLI::App& app) {
  auto words = std::make_unique<ConfigWords>();
  CLI::App* config =
      addCommand(app, "config", "show or set the lines of DIR/ZEL.CFG by name", configFooter());
  addDirectory(*config, words->directory);
  config->add_option("NAME", words->configurationName, "the line's name")->type_name("");
  config->add_option("VALUE", words->configurationValue, "the line's new text")->type_name("");
  config->add_option("K", words->places, "limit N K: door N's callers at once")->type_name("");
  flag(*config, "--force", words->force,
       "keep a code line that holds no display code of its dialect, as text");
  addNoMenu(*config, words->noMenu);
  return words;
}

int runConfig(const CommandWords& words) {
  report(configured(wordsAs<ConfigWords>(words), terminalEncoding()));
  return kSetupSucceeded;
}

Text configMenuAfter(const CommandWords& words) {
  const ConfigWords& request = wordsAs<ConfigWords>(words);
  if (request.noMenu || !request.valueGiven || !menuShowsLine(request.configurationName))
    return Text();
  return request.directory;
}

}  // namespace zel
