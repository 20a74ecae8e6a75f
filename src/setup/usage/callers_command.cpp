// callers: the names of the usage history, and which of them the lists, the page
// and stats count as one caller or leave out. The history and ZEL.DAT are only
// read; the sysop's word goes into ZEL.CFG through config's locked edit.
#include "setup/usage/callers_command.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "bbsinput/display_settings.h"
#include "bbsinput/named_settings.h"
#include "foundation/text/date_time_text.h"
#include "foundation/text/text_parts.h"
#include "history/caller_merges.h"
#include "history/history_lines.h"
#include "history/usage_history.h"
#include "history/usage_line.h"
#include "host/host_file.h"
#include "setup/config/configuration_file.h"
#include "setup/setup_commands.h"
#include "setup/setup_failure.h"
#include "setup/unicode_bridge.h"
#include "setup/usage/history_state.h"
#include "setup/whole_file.h"
#include "setup/zel_directory.h"

namespace zel {
namespace {

constexpr std::size_t kNameWidth = 22;  // ZEL.DAT's last user

// Width is counted in bytes, which equals columns only for one-byte text such as CP437, so pad
// before converting to UTF-8. Text that is already wide enough comes back uncut and pushes the
// rest of its row to the right.
Text padRight(const Text& text, std::size_t width) {
  return text.size() >= width ? text : text + Text(width - text.size(), ' ');
}

// first and last mean nothing while uses is 0; namesOfHistory looks at uses to know whether a
// moment has been taken yet.
struct NameUses {
  long uses = 0;
  UseMoment first{};
  UseMoment last{};
  std::set<Text> nodes;  // as the drop files stated them; none for an empty field
};

// Every name of the history, by its CP437 name.
std::map<Text, NameUses> namesOfHistory(const Text& path) {
  // std::less<> lets find take a line's callerField as it stands, so a std::string is built only
  // for a caller not met before.
  std::map<std::string, NameUses, std::less<>> byField;
  // A history that does not exist gives an empty map rather than an error; listing then reports
  // that there is no use.
  if (pathKind(hostPathOf(path)) == PathKind::kMissing) return {};
  workingOnFile(path, [&] {
    readUsageHistory(path, [&](const UsageLineView& use) {
      auto found = byField.find(use.callerField);
      if (found == byField.end())
        found = byField.emplace(std::string(use.callerField), NameUses{}).first;
      NameUses& name = found->second;
      const UseMoment moment = momentOf(use);
      // Both ends are compared on each line, so the history need not be in time order. The test
      // for 0 uses has to come before the count goes up: without it the value-initialised moment
      // of a new entry would be compared as if it were a real use.
      if (name.uses == 0 || moment < name.first) name.first = moment;
      if (name.uses == 0 || name.last < moment) name.last = moment;
      ++name.uses;
      if (!use.node.empty()) name.nodes.emplace(use.node);
    });
  });
  std::map<Text, NameUses> names;
  // Fields are turned into names here, once per distinct field instead of once per line.
  for (auto& [field, uses] : byField) names.emplace(callerOfField(field), std::move(uses));
  return names;
}

// A name given on the command line, as ZEL.DAT stores it.
Text storedName(const std::string& given, const char* option) {
  const std::optional<Text> cp437 = cp437FromInput(given);
  Text name = cp437 ? *cp437 : Text();
  name.erase(0, name.find_first_not_of(' '));
  // When nothing is left, find_last_not_of gives npos, and npos + 1 wraps to 0, so the erase is
  // harmless on an empty name.
  name.erase(name.find_last_not_of(' ') + 1);
  if (name.empty())
    refuse(std::string("callers: ") + option + " needs a name that CP437 can hold, not \"" + given +
           "\"");
  return name;
}

// Whether `line` is a SAME line for `name` (any OTHER) or a HIDE line of it.
bool ruleOf(const Text& line, int number, std::string_view setting, const Text& name) {
  const std::optional<NamedSetting> parsed = parseNamedSetting(line, number);
  // A line that does not parse as a named setting is no rule, so editRule keeps it untouched.
  if (!parsed || parsed->name != setting) return false;
  if (setting == kHideSetting) return parsed->value == name;
  // Without a separator bar is npos and substr takes the whole value, so a SAME line that lacks
  // its OTHER is still matched by its name and can be removed.
  const std::size_t bar = parsed->value.find(kSameSeparator);
  Text first = parsed->value.substr(0, bar);
  // Blanks before the separator are ignored: "ANN |BOB" is a rule of "ANN", the trimmed form that
  // storedName hands in.
  first.erase(first.find_last_not_of(' ') + 1);
  return first == name;
}

// Removes the rules of `name` and, for a new value, adds its line at the end.
CommandResult editRule(const Text& directory, std::string_view setting, const Text& name,
                       const std::optional<Text>& value) {
  // Set inside the callback and read after the edit, where it tells a rule taken away from one
  // that was not there.
  bool removed = false;
  // The callback builds the new file from the old lines. All rules of the name under this setting
  // go, duplicates included, before the new one is added, so repeating --same or --hide replaces
  // the earlier line instead of piling up.
  editConfigurationLines(directory, [&](const std::vector<Text>& old) {
    std::vector<Text> lines;
    for (std::size_t i = 0; i < old.size(); ++i) {
      // i counts from 0 and the file's lines from 1. Lines before kFirstSettingLine are kept
      // whatever they say, even if one happens to look like a SAME or HIDE line.
      const bool rule =
          i + 1 >= kFirstSettingLine && ruleOf(old[i], static_cast<int>(i + 1), setting, name);
      if (rule)
        removed = true;
      else
        lines.push_back(old[i]);
    }
    // A short file is first filled up with empty lines, so that the new line lands at
    // kFirstSettingLine or later; namedSettingsOf starts reading there and would miss it any
    // earlier.
    if (value) {
      while (lines.size() < kFirstSettingLine - 1) lines.emplace_back();
      lines.push_back(namedSettingLine(setting, *value));
    }
    return lines;
  });
  const Text shown = "\"" + utf8FromCp437(name) + "\"";
  const Text file = hostPathOf(configurationPath(directory));
  CommandResult result;
  // A new value is reported by its setting, whether or not an older rule was replaced. The first
  // separator ends NAME, because callers refuses a NAME that holds one, so all that follows it is
  // OTHER.
  if (value && setting == kSameSetting)
    result.output = file + ": the lists, the page and stats count " + shown + " as \"" +
                    utf8FromCp437(value->substr(value->find(kSameSeparator) + 1)) + "\".\n";
  else if (value)
    result.output = file + ": the lists, the page and stats' rankings leave " + shown + " out.\n";
  else if (removed)
    result.output =
        file + ": " + shown +
        (setting == kSameSetting ? " is counted as itself again.\n" : " is shown again.\n");
  else
    result.output = file + " has no " + Text(setting) + " line for " + shown +
                    "; the file is left as it was.\n";
  return result;
}

// The set sorts nodes as text, not as numbers: nodes 1, 2 and 10 come out as "1,10,2". A caller
// without a stated node shows "-".
Text nodesText(const std::set<Text>& nodes) {
  Text out;
  for (const Text& node : nodes) out += (out.empty() ? "" : ",") + node;
  return out.empty() ? "-" : out;
}

// The names of each likeness key held by more than one name.
std::vector<std::vector<Text>> likelyOneCaller(const std::map<Text, NameUses>& names) {
  // Both maps are sorted, so the groups come in key order and the names within a group in byte
  // order, the same on each run over the same history.
  std::map<Text, std::vector<Text>> byKey;
  for (const auto& [name, uses] : names) byKey[callerLikenessKey(name)].push_back(name);
  std::vector<std::vector<Text>> groups;
  // Names made of ASCII punctuation and blanks alone, such as "..." and "--", share the empty key
  // without being alike, so that key forms no group. A group that is returned has two names or
  // more, which listing relies on when it reads group[1].
  for (auto& [key, group] : byKey)
    if (group.size() > 1 && !key.empty()) groups.push_back(std::move(group));
  return groups;
}

CommandResult listing(const Text& directory, bool json, GlyphEncoding encoding) {
  const CallerNameRules rules = callerNameRules(namedSettingsOf(directory));
  const std::map<Text, NameUses> names = namesOfHistory(usageHistoryPath(directory));
  // The loop runs on after a match, so the last SAME line for a name wins. It takes one step only:
  // with ANN as BOB and BOB as CAROL, ANN is shown as counted as BOB.
  const auto countedAs = [&](const Text& name) -> std::optional<Text> {
    std::optional<Text> other;
    for (const auto& [from, to] : rules.same)
      if (from == name) other = to;
    return other;
  };
  const auto hidden = [&](const Text& name) {
    return std::find(rules.hidden.begin(), rules.hidden.end(), name) != rules.hidden.end();
  };
  // A group whose names all count as one caller already is told no more.
  const CallerMerges merges(rules.same, rules.hidden);
  std::vector<std::vector<Text>> groups = likelyOneCaller(names);
  // The set collects what the group's names count as under the rules. Names for which merges gives
  // nothing share the empty text, so a group made up of those is dropped too, while a group that
  // mixes them with counted names stays.
  std::erase_if(groups, [&](const std::vector<Text>& group) {
    std::set<Text> counted;
    for (const Text& name : group)
      counted.insert(Text(merges.countedAs(callerField(name)).value_or("")));
    return counted.size() == 1;
  });
  CommandResult result;
  if (json) {
    // ordered_json keeps the keys in the order written here, where plain json would sort them.
    // This branch comes before the test for an empty history, so a script then gets empty arrays
    // rather than a sentence.
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const auto& [name, uses] : names) {
      const std::optional<Text> other = countedAs(name);
      all.push_back({{"name", utf8FromCp437(name)},
                     {"uses", uses.uses},
                     {"first", momentText(uses.first)},
                     {"last", momentText(uses.last)},
                     {"nodes", std::vector<Text>(uses.nodes.begin(), uses.nodes.end())},
                     {"countedAs", other ? nlohmann::ordered_json(utf8FromCp437(*other))
                                         : nlohmann::ordered_json(nullptr)},
                     {"hidden", hidden(name)}});
    }
    nlohmann::ordered_json likely = nlohmann::ordered_json::array();
    for (const std::vector<Text>& group : groups) {
      nlohmann::ordered_json members = nlohmann::ordered_json::array();
      for (const Text& name : group) members.push_back(utf8FromCp437(name));
      likely.push_back(members);
    }
    result.output =
        nlohmann::ordered_json{{"names", all}, {"likelyOneCaller", likely}}.dump(2) + "\n";
    return result;
  }
  if (names.empty()) {
    result.output = "The usage history of " + hostPathOf(directory) + " holds no use.\n";
    return result;
  }
  // The heading for the uses is 8 columns wide, like the %8ld of the rows below; change the two
  // together.
  Text out = padRight("Caller", kNameWidth) +
             "    Uses  First use            Last use             Nodes\n";
  for (const auto& [name, uses] : names) {
    char count[16];
    std::snprintf(count, sizeof count, "%8ld", uses.uses);
    // The name is padded first and converted second: in UTF-8 a CP437 character can take several
    // bytes, and padding by bytes would then break the columns.
    out += shownCp437(padRight(name, kNameWidth), encoding) + count + "  " +
           momentText(uses.first) + "  " + momentText(uses.last) + "  " + nodesText(uses.nodes);
    if (const std::optional<Text> other = countedAs(name))
      out += "  (counted as " + shownCp437(*other, encoding) + ")";
    if (hidden(name)) out += "  (hidden)";
    out += "\n";
  }
  for (const std::vector<Text>& group : groups) {
    Text shown;
    for (const Text& name : group)
      shown += (shown.empty() ? "" : ", ") + ("\"" + shownCp437(name, encoding) + "\"");
    // The first two names of the group fill in the suggested command, in the sorted order
    // likelyOneCaller gave them; which of the two should be the counted one is left to the sysop.
    const Text command = "zel-setup callers " + directory + " --same \"" +
                         shownCp437(group[0], encoding) + "\" \"" + shownCp437(group[1], encoding) +
                         "\"";
    out += "\nLikely one caller: ";
    out += shown;
    out += ". " + command + " counts the first as the second.\n";
  }
  result.output = out;
  return result;
}

// Tries the edits one after another and falls through to the listing. CallersWords::take has
// refused more than one edit, so the order of the tests decides nothing for words that came
// through it. A missing ZEL.CFG is refused before any of them, the listing included.
CommandResult callers(const CallersWords& request, GlyphEncoding encoding) {
  const Text directory = normalisedDirectory(request.directory);
  requireDirectory(directory);
  if (pathKind(hostPathOf(configurationPath(directory))) == PathKind::kMissing)
    refuse(hostPathOf(directory) + " has no ZEL.CFG (zel-setup init " + directory +
           " creates one)");
  // The option is declared with expected(2), so same[1] is there whenever same is not empty.
  if (!request.same.empty()) {
    const Text name = storedName(request.same[0], "--same");
    const Text other = storedName(request.same[1], "--same");
    if (name.find(kSameSeparator) != Text::npos)
      refuse("callers: --same: a NAME holding \"|\" cannot be told from its OTHER in ZEL.CFG");
    // Compared after storedName has trimmed both, so "ANN" and "ANN " are refused as one name. The
    // comparison is by exact bytes: "Ann" and "ANN" are two names and may be joined.
    if (name == other) refuse("callers: --same: the two names are one already");
    return editRule(directory, kSameSetting, name, name + Text(1, kSameSeparator) + other);
  }
  if (!request.unsame.empty())
    return editRule(directory, kSameSetting, storedName(request.unsame, "--unsame"), std::nullopt);
  if (!request.hide.empty()) {
    // The name serves both as the rule to look for and as the value to write, so hiding a hidden
    // name again leaves one HIDE line.
    const Text name = storedName(request.hide, "--hide");
    return editRule(directory, kHideSetting, name, name);
  }
  if (!request.unhide.empty())
    return editRule(directory, kHideSetting, storedName(request.unhide, "--unhide"), std::nullopt);
  return listing(directory, request.json, encoding);
}

constexpr char kCallersFooter[] =
    R"(Lists every name of DIR/USAGE.LOG with its uses, first and last use and the
nodes it came from, and groups the names that differ only in case, blanks or
punctuation as likely one caller. --same NAME OTHER counts NAME's uses as
OTHER's in the bulletins, the web page and stats; --hide NAME leaves NAME out of
them (stats' totals still count its uses, and say how many were hidden). Both
are lines of ZEL.CFG (SAME=NAME|OTHER, HIDE=NAME); USAGE.LOG and ZEL.DAT keep
the names as the runs wrote them.)";

}  // namespace

// "Ann-Lee 2" and "ANN LEE2" both give "ANNLEE2". Bytes from 0x80 up are kept as they are, so
// accented letters still tell names apart, and so do the two cases of such a letter.
Text callerLikenessKey(const Text& cp437) {
  Text key;
  for (const char c : cp437) {
    // Plain ASCII ranges keep the key independent of the locale. The cast to unsigned char in the
    // last test is needed because char may be signed, and a negative value would not reach 0x80.
    if (c >= 'a' && c <= 'z')
      key += static_cast<char>(c - 'a' + 'A');
    else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
             static_cast<unsigned char>(c) >= 0x80)
      key += c;
  }
  return key;
}

void CallersWords::take(const CLI::App& command, const Text& hint) {
  directory = takenDirectory(command, directory, hint);
  // --json counts as a choice of its own beside an edit, since an edit answers with a sentence and
  // not with the listing.
  const int edits = (same.empty() ? 0 : 1) + (unsame.empty() ? 0 : 1) + (hide.empty() ? 0 : 1) +
                    (unhide.empty() ? 0 : 1);
  if (edits > 1 || (edits == 1 && json))
    refuseUsage("callers: give one of --same, --unsame, --hide, --unhide and --json" + hint);
}

std::unique_ptr<CommandWords> declareCallers(CLI::App& app) {
  // The options below write into the members of this object while the command line is parsed, so
  // it lives on the heap: handing on the unique_ptr leaves its address unchanged.
  auto words = std::make_unique<CallersWords>();
  CLI::App* callers = addCommand(app, "callers",
                                 "list the history's callers, or count one name as another or "
                                 "hide it",
                                 kCallersFooter);
  addDirectory(*callers, words->directory);
  flag(*callers, "--json", words->json, "the names as JSON");
  callers->add_option("--same", words->same, "count NAME's uses as OTHER's")
      ->expected(2)
      ->type_name("NAME OTHER");
  callers->add_option("--unsame", words->unsame, "count NAME as itself again")->type_name("NAME");
  callers->add_option("--hide", words->hide, "leave NAME out of the lists, the page and stats")
      ->type_name("NAME");
  callers->add_option("--unhide", words->unhide, "show NAME again")->type_name("NAME");
  return words;
}

// The encoding is fixed to UTF-8 whatever the locale, so that listing's names match the text
// editRule makes with utf8FromCp437, and reportUtf8 receives one encoding in either case.
int runCallers(const CommandWords& words) {
  reportUtf8(callers(wordsAs<CallersWords>(words), GlyphEncoding::kUtf8));
  return kSetupSucceeded;
}

}  // namespace zel
