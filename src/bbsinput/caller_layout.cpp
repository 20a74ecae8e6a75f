/*
 * Translates between layouts and the words and file names that stand for them, by searching
 * kCallerLayoutRows. A run's choice is made in two steps: chooseCallerLayout first has layoutOnly
 * settle the layout and its source, then fills in the name choice if that is still open. Table
 * entries are compared exactly, so text from outside is upper-cased before it reaches the lookups.
 * The functions keep no state between calls.
 */
#include "bbsinput/caller_layout.h"

#include <string_view>

#include "bbsinput/dialect.h"
#include "foundation/text/text_parts.h"

namespace zel {
namespace {

constexpr char kBlank = ' ';

// The result is a view into the argument, so the text behind it must outlive it.
std::string_view withoutBlanksAround(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

std::optional<CallerLayout> layoutOfWord(std::string_view word) {
  for (const CallerLayoutRow& row : kCallerLayoutRows)
    if (row.word == word) return row.layout;
  return std::nullopt;
}

// An upper-case name against a name of impliedBy.
bool nameMatches(std::string_view name, std::string_view pattern) {
  // Only the first "*" is a wildcard; a pattern without one must equal the whole name.
  const std::size_t star = pattern.find('*');
  if (star == std::string_view::npos) return name == pattern;
  const std::string_view start = pattern.substr(0, star), end = pattern.substr(star + 1);
  // The length test keeps start and end from sharing characters: "ABC" does not match "AB*BC", as
  // 3 is less than 2 + 2. DORINFO.DEF does match DORINFO*.DEF, with 11 characters for 7 + 4.
  return name.size() >= start.size() + end.size() && name.starts_with(start) && name.ends_with(end);
}

// USUAL is not a word here. For callerNameChoice that comes to the same as kUsual, but
// parseCallerLayout refuses a line such as "DOOR.SYS USUAL".
std::optional<NameChoice> choiceOfWord(std::string_view word) {
  if (word == "REAL") return NameChoice::kReal;
  if (word == "ALIAS") return NameChoice::kAlias;
  return std::nullopt;
}

// The last component of a DOS or host name: after the last "\", "/" or drive
// colon, without the blanks and NULs that a file name may end in.
std::string_view lastComponent(std::string_view name) {
  // The length 2 is given because the literal holds a NUL, at which a plain conversion would stop
  // and leave only the blank in the set.
  const std::size_t end = name.find_last_not_of(std::string_view(" \0", 2));
  name = end == std::string_view::npos ? std::string_view{} : name.substr(0, end + 1);
  const std::size_t separator = name.find_last_of("\\/:");
  // "C:\BBS\DOOR.SYS  " gives "DOOR.SYS"; a path ending in a separator gives an empty name.
  return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

}  // namespace

std::optional<CallerFileLayout> parseCallerLayout(const Text& text) {
  // The views below point into this copy, so it has to stay alive until the function returns.
  const Text upper = upperCase(text);
  const std::string_view words = withoutBlanksAround(upper);
  const std::size_t blank = words.find(kBlank);
  // With no blank, substr up to npos takes the whole text as the layout word.
  const std::optional<CallerLayout> layout = layoutOfWord(words.substr(0, blank));
  if (!layout) return std::nullopt;
  if (blank == std::string_view::npos) return CallerFileLayout{*layout, NameChoice::kUsual};
  // The ends are already trimmed, so something other than blanks follows this one. "DOOR32.SYS
  // REAL" leaves "REAL"; "DOOR32.SYS REAL X" leaves "REAL X", which is no choice, and the whole
  // line is refused.
  const std::optional<NameChoice> choice = choiceOfWord(withoutBlanksAround(words.substr(blank)));
  if (!choice) return std::nullopt;
  return CallerFileLayout{*layout, *choice};
}

std::optional<CallerLayout> callerLayoutOfFileName(const Text& callerFile) {
  const Text upper = upperCase(Text(lastComponent(callerFile)));
  const std::string_view name = upper;
  // Rows with one implied name have an empty second slot. Without the test for it, an empty file
  // name would equal that slot and be taken for PCBOARD.SYS.
  for (const CallerLayoutRow& row : kCallerLayoutRows)
    for (const std::string_view implied : row.impliedBy)
      if (!implied.empty() && nameMatches(name, implied)) return row.layout;
  return std::nullopt;
}

NameChoice callerNameChoice(const std::vector<NamedSetting>& settings) {
  const NamedSetting* setting = findSetting(settings, kCallerNameSetting);
  if (setting == nullptr) return NameChoice::kUsual;
  return choiceOfWord(upperCase(setting->value)).value_or(NameChoice::kUsual);
}

namespace {

// The first source that yields a layout wins, and a configuration line that does not parse is
// passed over. Only that line can bring a REAL or ALIAS; the other two sources leave kUsual for
// the caller to fill.
LayoutChoice layoutOnly(const Configuration& configuration, const Text& callerFile) {
  if (const auto layout = parseCallerLayout(configuration.callerLayoutLine))
    return {*layout, LayoutSource::kConfigurationLine};
  if (const auto layout = callerLayoutOfFileName(callerFile))
    return {{*layout, NameChoice::kUsual}, LayoutSource::kFileName};
  const CallerLayout byDialect = dialectWords(dialectFor(configuration)).dropFileLayout;
  return {{byDialect, NameChoice::kUsual}, LayoutSource::kDialect};
}

}  // namespace

LayoutChoice chooseCallerLayout(const Configuration& configuration, const Text& callerFile) {
  LayoutChoice choice = layoutOnly(configuration, callerFile);
  // A choice made on the configuration line is kept. With "DOOR.SYS" there and CALLER-NAME=ALIAS,
  // the result is DOOR.SYS with kAlias, and the source remains kConfigurationLine.
  if (choice.layout.choice == NameChoice::kUsual)
    choice.layout.choice = callerNameChoice(configuration.namedSettings);
  return choice;
}

const CallerLayoutRow& callerLayoutRow(CallerLayout layout) {
  for (const CallerLayoutRow& row : kCallerLayoutRows)
    if (row.layout == layout) return row;
  // Reached only for a value that has no row. Index 1 is the FIRSTLINE row, so moving rows in the
  // table would change this fallback.
  return kCallerLayoutRows[1];
}

Text callerLayoutWord(CallerLayout layout) { return Text(callerLayoutRow(layout).word); }

std::vector<Text> callerLayoutWordList() {
  std::vector<Text> words;
  for (const CallerLayoutRow& row : kCallerLayoutRows) words.emplace_back(row.word);
  return words;
}

Text callerLayoutFileName(CallerLayout layout) { return Text(callerLayoutRow(layout).fileName); }

// parseCallerLayout reads this text back as the same layout and choice; kUsual is written as the
// bare word because it has no word of its own.
Text callerLayoutText(const CallerFileLayout& layout) {
  Text word = callerLayoutWord(layout.layout);
  switch (layout.choice) {
    case NameChoice::kReal:
      return word + " REAL";
    case NameChoice::kAlias:
      return word + " ALIAS";
    case NameChoice::kUsual:
      break;
  }
  return word;
}

Text layoutSourceText(LayoutSource source) {
  switch (source) {
    case LayoutSource::kConfigurationLine:
      return "line 16 of ZEL.CFG";
    case LayoutSource::kFileName:
      return "the caller file's name";
    case LayoutSource::kDialect:
      // The dialect's text is returned after the switch, so every path returns a value.
      break;
  }
  return "the dialect";
}

}  // namespace zel
