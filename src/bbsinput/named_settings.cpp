/*
 * Parses NAME=VALUE lines and looks settings up by name. Names are stored in capitals while values
 * keep their case, so lookups must ask in capitals and users of a value fold its case themselves.
 */
#include "bbsinput/named_settings.h"

#include "foundation/text/text_parts.h"

namespace zel {
namespace {

constexpr char kBlank = ' ';

std::string_view withoutBlanksAround(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isNameCharacter(char c) {
  return isLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

std::optional<NamedSetting> parseNamedSetting(const Text& line, int lineNumber) {
  // The first equals sign splits the line, so a value may hold more of them: "title = A=B" gives
  // TITLE and "A=B".
  const std::size_t equals = line.find('=');
  if (equals == Text::npos) return std::nullopt;
  const std::string_view name = withoutBlanksAround(std::string_view(line).substr(0, equals));
  // A name must start with a letter, which also makes a line such as "=X" a note.
  if (name.empty() || !isLetter(name.front())) return std::nullopt;
  for (const char c : name)
    if (!isNameCharacter(c)) return std::nullopt;
  NamedSetting setting;
  setting.name = upperCase(Text(name));
  setting.value = Text(withoutBlanksAround(std::string_view(line).substr(equals + 1)));
  setting.line = lineNumber;
  return setting;
}

Text namedSettingLine(std::string_view name, const Text& value) { return Text(name) + "=" + value; }

// Runs through to the end so that the last of several lines wins. The pointer leads into
// `settings` and is good only while that vector lives unchanged.
const NamedSetting* findSetting(const std::vector<NamedSetting>& settings, std::string_view name) {
  const NamedSetting* found = nullptr;
  for (const NamedSetting& setting : settings)
    if (setting.name == name) found = &setting;
  return found;
}

// Only ON, in any case, turns it on; no line or another word means off.
bool historySettingIsOn(const std::vector<NamedSetting>& settings) {
  const NamedSetting* history = findSetting(settings, kHistorySetting);
  return history != nullptr && upperCase(history->value) == "ON";
}

}  // namespace zel
