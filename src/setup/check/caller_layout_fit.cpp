#include "setup/check/caller_layout_fit.h"

#include <string_view>
#include <vector>

#include "bbsinput/caller_name.h"
#include "setup/unicode_bridge.h"
#include "setup/whole_file.h"

namespace zel {
namespace {

bool isBlank(std::string_view name) { return name.find_first_not_of(" \0", 0, 2) == Text::npos; }
bool isOneCharacter(std::string_view name) { return name.size() == 1; }
bool isNumber(std::string_view name) { return name.find_first_not_of("0123456789") == Text::npos; }

// The names no board gives a caller, each a sign that the lines read are not the
// name's: a flag ("Y"), a count or a speed, an empty line.
struct UnlikelyName {
  std::string_view reason;
  bool (*matches)(std::string_view name);
};
constexpr UnlikelyName kUnlikelyNames[] = {
    {"blank", isBlank},
    {"one character", isOneCharacter},
    {"a number", isNumber},
};

// A name fit to be shown as another layout's reading: a likely one of printable
// bytes (a PCBOARD.SYS record read from a file of lines may hold line ends).
bool isShowable(const Text& name) {
  for (const char c : name)
    if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') return false;
  return !unlikelyNameReason(name);
}

Text quoted(const Text& cp437) { return "\"" + utf8FromCp437(cp437) + "\""; }

// The other layouts the file gives a likely name in, "DOOR.SYS gives "ALICE ADAMS"":
// the one its name says, or any when it says none.
std::vector<Text> fittingReadings(const Text& callerFile, const CallerFileLayout& forced,
                                  std::optional<CallerLayout> named) {
  std::vector<Text> readings;
  for (const CallerLayoutRow& row : kCallerLayoutRows) {
    if (row.layout == forced.layout || (named && row.layout != *named)) continue;
    Text name;
    if (failureOf(
            [&] {
              name = readCallerName(callerFile, {row.layout, forced.choice});
            },
            callerFile))
      continue;
    name.erase(name.find_last_not_of(' ') + 1);
    if (isShowable(name)) readings.push_back(Text(row.word) + " gives " + quoted(name));
  }
  return readings;
}

Text joined(const std::vector<Text>& texts) {
  Text out;
  for (std::size_t i = 0; i < texts.size(); ++i)
    out += (i == 0 ? "" : i + 1 == texts.size() ? " and " : ", ") + texts[i];
  return out;
}

}  // namespace

std::optional<Text> unlikelyNameReason(const Text& name) {
  for (const UnlikelyName& unlikely : kUnlikelyNames)
    if (unlikely.matches(name)) return Text(unlikely.reason);
  return std::nullopt;
}

std::optional<Finding> forcedLayoutMisfit(const Text& zelDirectory, const Text& callerFile,
                                          const LayoutChoice& choice, const Text& name) {
  if (choice.source != LayoutSource::kConfigurationLine) return std::nullopt;
  const std::optional<CallerLayout> named = callerLayoutOfFileName(callerFile);
  const bool contradicted = named && *named != choice.layout.layout;
  const std::optional<Text> unlikely = unlikelyNameReason(name);
  if (!contradicted && !unlikely) return std::nullopt;

  const Text forced = callerLayoutText(choice.layout);
  Text text = hostPathOf(callerFile) + ", read as " + forced + " (forced by line 16 of ZEL.CFG), " +
              "gives the name " + quoted(name);
  if (unlikely) text += ", which is " + *unlikely + " and no caller's name";
  text += ".";
  if (contradicted)
    text += " Its own name says " + Text(callerLayoutRow(*named).word) +
            ", but line 16 reads every node's file as " + callerLayoutWord(choice.layout.layout) +
            ".";
  const std::vector<Text> readings = fittingReadings(callerFile, choice.layout, named);
  if (!readings.empty()) text += " Read otherwise: " + joined(readings) + ".";
  const Text config = "zel-setup config " + zelDirectory;
  text += " Empty line 16 (" + config + " caller-layout \"\") so that each file is read by its " +
          "own name";
  if (choice.layout.choice != NameChoice::kUsual)
    text += ", and set CALLER-NAME for the " +
            Text(choice.layout.choice == NameChoice::kReal ? "real name" : "handle") +
            " on every node (" + config + " caller-name " +
            (choice.layout.choice == NameChoice::kReal ? "real" : "alias") + ")";
  else
    text += "; CALLER-NAME (" + config +
            " caller-name real|alias) takes the real name or the handle on every node";
  text += ".";
  return Finding{"caller file", FindingLevel::kWarning, text};
}

}  // namespace zel
