#include "bbsinput/caller_layout.h"

#include <array>
#include <string_view>

#include "bbsinput/dialect.h"
#include "foundation/text/text_parts.h"

namespace zel {
namespace {

struct LayoutWord {
  CallerLayout layout;
  std::string_view word;
};

constexpr std::array<LayoutWord, 6> kLayoutWords = {{
    {CallerLayout::kPcboardSys, "PCBOARD.SYS"},
    {CallerLayout::kFirstLine, "FIRSTLINE"},
    {CallerLayout::kDoorSys, "DOOR.SYS"},
    {CallerLayout::kDoor32Sys, "DOOR32.SYS"},
    {CallerLayout::kDorinfo, "DORINFO"},
    {CallerLayout::kChainTxt, "CHAIN.TXT"},
}};

// The names boards give their drop files; DORINFO*.DEF is matched apart.
constexpr std::array<LayoutWord, 6> kFileNames = {{
    {CallerLayout::kPcboardSys, "PCBOARD.SYS"},
    {CallerLayout::kDoorSys, "DOOR.SYS"},
    {CallerLayout::kDoor32Sys, "DOOR32.SYS"},
    {CallerLayout::kChainTxt, "CHAIN.TXT"},
    {CallerLayout::kFirstLine, "USERINFO.DAT"},
    {CallerLayout::kFirstLine, "CALLINFO.BBS"},
}};
constexpr std::string_view kDorinfoStart = "DORINFO";
constexpr std::string_view kDorinfoEnd = ".DEF";

constexpr char kBlank = ' ';

std::string_view withoutBlanksAround(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

std::optional<CallerLayout> layoutOfWord(std::string_view word) {
  for (const LayoutWord& entry : kLayoutWords)
    if (entry.word == word) return entry.layout;
  return std::nullopt;
}

std::optional<NameChoice> choiceOfWord(std::string_view word) {
  if (word == "REAL") return NameChoice::kReal;
  if (word == "ALIAS") return NameChoice::kAlias;
  return std::nullopt;
}

// The last component of a DOS or host name: after the last "\", "/" or drive
// colon, without the blanks and NULs that a file name may end in.
std::string_view lastComponent(std::string_view name) {
  const std::size_t end = name.find_last_not_of(std::string_view(" \0", 2));
  name = end == std::string_view::npos ? std::string_view{} : name.substr(0, end + 1);
  const std::size_t separator = name.find_last_of("\\/:");
  return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

}  // namespace

std::optional<CallerFileLayout> parseCallerLayout(const Text& text) {
  const Text upper = upperCase(text);
  const std::string_view words = withoutBlanksAround(upper);
  const std::size_t blank = words.find(kBlank);
  const std::optional<CallerLayout> layout = layoutOfWord(words.substr(0, blank));
  if (!layout) return std::nullopt;
  if (blank == std::string_view::npos) return CallerFileLayout{*layout, NameChoice::kUsual};
  const std::optional<NameChoice> choice = choiceOfWord(withoutBlanksAround(words.substr(blank)));
  if (!choice) return std::nullopt;
  return CallerFileLayout{*layout, *choice};
}

std::optional<CallerLayout> callerLayoutOfFileName(const Text& callerFile) {
  const Text upper = upperCase(Text(lastComponent(callerFile)));
  const std::string_view name = upper;
  for (const LayoutWord& entry : kFileNames)
    if (entry.word == name) return entry.layout;
  if (name.size() >= kDorinfoStart.size() + kDorinfoEnd.size() && name.starts_with(kDorinfoStart) &&
      name.ends_with(kDorinfoEnd))
    return CallerLayout::kDorinfo;
  return std::nullopt;
}

LayoutChoice chooseCallerLayout(const Configuration& configuration, const Text& callerFile) {
  if (const auto layout = parseCallerLayout(configuration.callerLayoutLine))
    return {*layout, LayoutSource::kConfigurationLine};
  if (const auto layout = callerLayoutOfFileName(callerFile))
    return {{*layout, NameChoice::kUsual}, LayoutSource::kFileName};
  const CallerLayout byDialect = dialectFor(configuration) == Dialect::kPcb
                                     ? CallerLayout::kPcboardSys
                                     : CallerLayout::kFirstLine;
  return {{byDialect, NameChoice::kUsual}, LayoutSource::kDialect};
}

Text callerLayoutWord(CallerLayout layout) {
  for (const LayoutWord& entry : kLayoutWords)
    if (entry.layout == layout) return Text(entry.word);
  return {};
}

Text callerLayoutFileName(CallerLayout layout) {
  if (layout == CallerLayout::kDorinfo) return "DORINFO1.DEF";
  for (const LayoutWord& entry : kFileNames)
    if (entry.layout == layout) return Text(entry.word);
  return {};
}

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
      break;
  }
  return "the dialect";
}

}  // namespace zel
