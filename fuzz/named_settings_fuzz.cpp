// The named settings after line 16 of ZEL.CFG, on any lines there (the input cut
// at each LF): the settings read are those of a plain model of the NAME=VALUE
// rule, line for line; each reads back from the line zel-setup writes for it; the
// display settings made of them keep every count in its range.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bbsinput/configuration.h"
#include "bbsinput/display_settings.h"
#include "bbsinput/named_settings.h"

namespace {

// Only spaces count as blanks here, so a tab or a carriage return stays part of the text. Text of
// nothing but spaces, or none, gives an empty string.
std::string withoutBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The first "=" splits the line, so a value may hold more of them: " top-size = a=b " gives the
// name TOP-SIZE and the value "a=b". A line with no "=" or a blank name is no setting, while an
// empty value is accepted.
std::optional<zel::NamedSetting> modelSetting(const std::string& line, int number) {
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return std::nullopt;
  std::string name = withoutBlanks(line.substr(0, equals));
  if (name.empty()) return std::nullopt;
  // Each character is checked and upper-cased in one pass. Digits, "-" and "_" are allowed from
  // the second character on, so A-1 is a name and 1-A is not.
  for (std::size_t i = 0; i < name.size(); ++i) {
    char& c = name[i];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '-' || c == '_')))
      return std::nullopt;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return zel::NamedSetting{name, withoutBlanks(line.substr(equals + 1)), number};
}

bool same(const zel::NamedSetting& a, const zel::NamedSetting& b) {
  return a.name == b.name && a.value == b.value && a.line == b.line;
}

// Both ends of the range are allowed values.
void checkCount(long count, const zel::CountRange& range) {
  if (count < range.least || count > range.most) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<zel::Text> lines = {"WILDCAT", "MENU"};
  lines.resize(15, "@0F@");
  lines.push_back("DOOR.SYS");
  std::vector<zel::NamedSetting> expected;
  // The "<=" gives one empty line for an empty input and one after a final LF: "A=1\n" is cut into
  // "A=1" and "". When no LF is left, start becomes size + 1 and the loop ends.
  for (std::size_t start = 0; start <= input.size();) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    const std::string line = input.substr(start, end - start);
    lines.push_back(line);
    // The line is already pushed, so the size of the list is its number counted from 1.
    if (auto setting = modelSetting(line, static_cast<int>(lines.size())))
      expected.push_back(*setting);
    start = end + 1;
  }

  const zel::Configuration configuration = zel::configurationOfLines(lines);
  const std::vector<zel::NamedSetting>& settings = configuration.namedSettings;
  if (settings.size() != expected.size()) std::abort();
  // The sizes were found equal above, so one index serves both lists.
  for (std::size_t i = 0; i < settings.size(); ++i) {
    if (!same(settings[i], expected[i])) std::abort();
    // The setting's own line number is passed back in, so this comparison really tests the name
    // and the value.
    const std::optional<zel::NamedSetting> again = zel::parseNamedSetting(
        zel::namedSettingLine(settings[i].name, settings[i].value), settings[i].line);
    if (!again || !same(*again, settings[i])) std::abort();
  }

  // These two results have no model to compare with; the calls are made only to run the code on
  // the settings.
  static_cast<void>(zel::displayWords(settings));
  static_cast<void>(zel::historySettingIsOn(settings));
  const zel::BulletinFiles files = zel::bulletinFiles(settings);
  checkCount(files.periodDays, zel::kPeriodDaysRange);
  checkCount(files.recentSize, zel::kRecentSizeRange);
  checkCount(files.topSize, zel::kListSizeRange);
  return 0;
}
