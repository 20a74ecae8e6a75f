// config: ZEL.CFG's lines by name, shown, or one set and the file replaced whole
// with CR LF line ends, as init writes it.
#include <optional>

#include "bbsinput/caller_layout.h"
#include "bbsinput/dialect.h"
#include "foundation/text_parts.h"
#include "host/host_file.h"
#include "setup/configuration_file.h"
#include "setup/configuration_names.h"
#include "setup/menu_file_name.h"
#include "setup/setup_commands.h"
#include "setup/setup_failure.h"
#include "setup/unicode_bridge.h"
#include "setup/whole_file.h"
#include "setup/zel_directory.h"

namespace zel {
namespace {

constexpr std::size_t kRequiredLines = 15;
// The column where values start. The longest name, description-heading-code, has 24 characters and
// so gets two blanks. A name longer than 26 would make the unsigned subtraction in shownLine wrap
// round.
constexpr std::size_t kNameColumn = 26;

Text allNames() {
  Text names;
  for (const NamedLine& named : namedLines())
    names += (names.empty() ? "" : ", ") + Text(named.name);
  return names;
}

// The reference points into the static table of lines, so it outlives the call. The dereference
// relies on refuseUsage not returning.
const NamedLine& requireName(const Text& name, const Text& hint) {
  const NamedLine* named = lineNamed(name);
  if (named == nullptr)
    refuseUsage("config: ZEL.CFG has no line \"" + name + "\"; the names are " + allNames() + hint);
  return *named;
}

// What a line's value means to zel, for the lines where that is not plain.
Text noteOn(int line, const Text& value) {
  if (line == 1) {
    // An unknown word still yields a dialect, the default one. Turning that dialect back into its
    // word and comparing it with the value tells a real word from the fallback; upper case on both
    // sides lets "pipe" count as PIPE.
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

Text shownLine(const NamedLine& named, const std::vector<Text>& lines, GlyphEncoding encoding) {
  const auto index = static_cast<std::size_t>(named.line - 1);
  Text out(named.name);
  out += Text(kNameColumn - named.name.size(), ' ');
  if (index >= lines.size()) {
    if (named.line != kCallerLayoutLine) return out + "(missing)\n";
    return out + "(" + noteOn(named.line, Text()) + ")\n";
  }
  out += shownCp437(lines[index], encoding);
  const Text note = noteOn(named.line, lines[index]);
  return out + (note.empty() ? Text() : "  (" + note + ")") + "\n";
}

// The sysop's value as the CP437 text ZEL.CFG holds.
Text configurationValue(const Text& given, const Text& name) {
  // Tested before the conversion, so broken input and a valid character outside CP437 get
  // different messages.
  if (!isUtf8(given)) refuse(name + ": the value is not valid UTF-8");
  const std::optional<Text> cp437 = cp437FromInput(given);
  if (!cp437) refuse(name + ": the value holds a character that CP437 cannot show");
  // The converted bytes are what the file will hold, so they are the ones tested. A carriage
  // return among them would end the line early at the next read and push each later line one
  // number down.
  for (const char byte : *cp437)
    if (byte == '\r' || byte == '\n' || byte == '\0' || byte == kEndOfData)
      refuse(name + ": a line of ZEL.CFG cannot hold a line end or a control byte like it");
  return *cp437;
}

// The value as it goes into its line, checked as zel will take it.
Text checkedValue(const NamedLine& named, const Text& value, std::vector<Text>& warnings) {
  const Text name(named.name);
  switch (named.line) {
    case 1:
      // An unknown word is only warned about and is stored as typed, since zel can still run with
      // the default dialect.
      if (upperCase(value) != dialectWord(dialectForLine(upperCase(value))))
        warnings.push_back("\"" + utf8FromCp437(value) +
                           "\" is no dialect word, so zel takes the default dialect (the " +
                           "words: PCB, DEFAULT, PIPE, ANSI)");
      return value;
    case 2:
      if (value.empty()) refuse("menu: zel needs a menu file to write");
      return checkedMenuFile(value);
    case kCallerLayoutLine: {
      if (value.empty()) return value;
      const std::optional<CallerFileLayout> layout = parseCallerLayout(value);
      if (!layout)
        refuse("caller-layout: \"" + utf8FromCp437(value) + "\" is no layout; the layouts are " +
               "PCBOARD.SYS, FIRSTLINE, DOOR.SYS, DOOR32.SYS, DORINFO and CHAIN.TXT, each may " +
               "be followed by REAL or ALIAS");
      // The parsed layout is written back in its standard spelling, not as the sysop typed it.
      return callerLayoutText(*layout);
    }
    default:
      return value;
  }
}

// Takes its own copy of the lines to edit. The refusals all come before the write, so a rejected
// value leaves ZEL.CFG as it was.
CommandResult setLine(const NamedLine& named, const Text& given, std::vector<Text> lines,
                      const Text& path, Text& currentFileName, bool menuRewritten) {
  CommandResult result;
  const Text shownPath = hostPathOf(path);
  if (lines.size() < kRequiredLines)
    refuse(shownPath + " has " + std::to_string(lines.size()) + " line" +
           (lines.size() == 1 ? "" : "s") + " where zel needs 15; zel-setup check explains");
  // The reader ends lines at a carriage return, so a file with bare line feeds comes back as long
  // lines with the feeds inside, and its line numbers could not be relied on.
  for (const Text& line : lines)
    if (line.find('\n') != Text::npos)
      refuse(shownPath + " has lines ended by LF alone; save it with CR LF line ends first " +
             "(zel-setup check explains)");
  const Text value =
      checkedValue(named, configurationValue(given, Text(named.name)), result.warnings);
  const auto index = static_cast<std::size_t>(named.line - 1);
  const Text before = index < lines.size() ? lines[index] : Text();
  if (index < lines.size()) {
    lines[index] = value;
  } else if (!value.empty()) {
    lines.push_back(value);
  }
  // An empty last line 16 goes: the file is then as init writes it.
  if (named.line == kCallerLayoutLine && value.empty() && lines.size() == kRequiredLines + 1)
    lines.pop_back();
  // Set ahead of the write, so that a failure in it can be reported with the file's name.
  currentFileName = path;
  writeConfigurationLines(path, lines);
  result.output = "Line " + std::to_string(named.line) + " of " + shownPath + ", " +
                  Text(named.name) + ", is now \"" + utf8FromCp437(value) + "\" (was \"" +
                  utf8FromCp437(before) + "\")" +
                  (menuRewritten ? ".\n" : "; zel uses it from its next run.\n");
  return result;
}

}  // namespace

// Works in three ways: a name with a value sets that line, a name alone prints its value, and no
// name lists all the lines. The name is looked up before ZEL.CFG is read, so a mistyped one is
// reported whatever state the file is in.
CommandResult runConfig(const SetupRequest& request, Text& currentFileName,
                        GlyphEncoding encoding) {
  const Text directory = normalisedDirectory(request.directory);
  requireDirectory(directory);
  const Text hint = " (see zel-setup config --help)";
  const NamedLine* named =
      request.configurationName.empty() ? nullptr : &requireName(request.configurationName, hint);
  const Text path = configurationPath(directory);
  if (pathKind(hostPathOf(path)) == PathKind::kMissing)
    refuse(hostPathOf(directory) + " has no ZEL.CFG (zel-setup init " + directory +
           " creates one)");
  const std::vector<Text> lines = readConfigurationLines(directory, currentFileName);
  // The flag, not the text, decides: an empty value that was given is a change, for instance one
  // that clears caller-layout.
  if (named != nullptr && request.valueGiven)
    return setLine(*named, request.configurationValue, lines, path, currentFileName,
                   changesMenu(request));

  CommandResult result;
  if (named != nullptr) {
    const auto index = static_cast<std::size_t>(named->line - 1);
    if (index >= lines.size() && named->line != kCallerLayoutLine)
      refuse(hostPathOf(path) + " has no line " + std::to_string(named->line) + " (" +
             Text(named->name) + "); zel-setup check explains");
    result.output = (index < lines.size() ? shownCp437(lines[index], encoding) : Text()) + "\n";
    return result;
  }
  for (const NamedLine& line : namedLines()) result.output += shownLine(line, lines, encoding);
  // The listing still comes out for a short file, with the gaps marked, so this is a warning where
  // setLine refuses.
  if (lines.size() < kRequiredLines)
    result.warnings.push_back(hostPathOf(path) + " has " + std::to_string(lines.size()) +
                              " of the 15 lines zel needs: a run stops with error 62 " +
                              "(zel-setup check explains)");
  return result;
}

}  // namespace zel
