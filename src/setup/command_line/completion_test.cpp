// The bash completion knows every command, option and word that zel-setup
// takes, and offers them as bash completes a command line.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

#include "bbsinput/caller_layout.h"
#include "bbsinput/configuration_lines.h"
#include "bbsinput/dialect.h"
#include "foundation/text/text_parts.h"
#include "setup/command_line/setup_command_line.h"
#include "setup/config/configuration_names.h"
#include "setup/stats_view.h"
#include "support/program_run.h"
#include "support/skip_test.h"

namespace zel {
namespace {

const std::string kScript = ZEL_SOURCE_DIR "/completion/zel-setup.bash";

// A file that cannot be opened gives an empty string, not an error, so the test asserts that the
// text is not empty before it looks for words.
std::string scriptText() {
  std::ifstream in(kScript);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The words of `local NAME="..."`, or of `COMMAND) options="..."`.
std::set<std::string> wordsOf(const std::string& script, const std::string& assignment) {
  // The assignment goes into the pattern as a regular expression, so a caller must escape special
  // characters in it, as the "\\)" below does. The captured list runs to the next double quote and
  // may span several lines.
  const std::regex pattern(assignment + "=\"([^\"]*)\"");
  std::smatch match;
  // A missing assignment yields an empty set. That is harmless for a command without options of
  // its own, and fails the expectations wherever a word was wanted.
  if (!std::regex_search(script, match, pattern)) return {};
  std::istringstream words(match[1].str());
  return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

// Words are taken from the real command line and the program's own tables, so one added there but
// not in the script fails here. Most checks go one way only: a word that just the script knows is
// not noticed, except among the views.
TEST(BashCompletion, KnowsEveryCommandOptionAndWord) {
  const std::string script = scriptText();
  ASSERT_FALSE(script.empty()) << kScript;
  SetupCommandLine line;
  const CLI::App* app = &line.app();
  const std::set<std::string> commands = wordsOf(script, "local commands");
  // With an empty filter CLI11 returns every declared subcommand, "help" among them; without an
  // argument it would return only those parsed, and here nothing has been parsed.
  for (const CLI::App* command : app->get_subcommands({})) {
    SCOPED_TRACE(command->get_name());
    EXPECT_TRUE(commands.count(command->get_name()));
    // For init this looks for four spaces and then init) options="...". The spaces keep a name
    // from matching the tail of a longer one, and tie the test to the script's indentation.
    const std::set<std::string> options =
        wordsOf(script, "    " + command->get_name() + "\\) options");
    for (const CLI::Option* option : command->get_options()) {
      // Positional arguments are not words to complete, and --help need not stand in each
      // command's own list.
      if (option->nonpositional() && option->get_name() != "--help") {
        EXPECT_TRUE(options.count(option->get_name())) << option->get_name();
      }
    }
  }
  const std::set<std::string> dialects = wordsOf(script, "local dialects");
  for (const Dialect dialect : kDialects) {
    Text word = dialectWord(dialect);
    // The script lists dialects in lower case. The cast to unsigned char is needed because tolower
    // is undefined for a negative char.
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(dialects.count(word)) << word;
  }
  const std::set<std::string> layouts = wordsOf(script, "local layouts");
  for (const Text& word : callerLayoutWordList()) EXPECT_TRUE(layouts.count(word)) << word;
  const std::set<std::string> names = wordsOf(script, "local names");
  for (const ConfigurationLine& named : configurationLines())
    EXPECT_TRUE(names.count(Text(named.name)));
  for (const SettingName& named : settingNames()) EXPECT_TRUE(names.count(Text(named.name)));
  std::set<std::string> views;
  for (const StatsViewRow& row : kStatsViews) views.emplace(row.word);
  // Compared as whole sets, so a view that remains in the script after leaving kStatsViews fails
  // too.
  EXPECT_EQ(wordsOf(script, "local views"), views);
}

TEST(BashCompletion, OffersTheWordsAsBashCompletes) {
  const std::string library = "/usr/share/bash-completion/bash_completion";
  if (!std::ifstream(library)) ZEL_SKIP_TEST("bash-completion is not installed");
  struct Case {
    std::string line;  // the words typed, the last one being completed
    std::string offered;
  };
  // A closing '' is an empty last word, meaning that the sysop has typed a space and nothing more.
  // "zel-setup init d --dialect ''" has five words, so COMP_CWORD is 4 and the values of --dialect
  // are offered; without the '' the option itself would be the word to complete.
  const Case cases[] = {
      {"zel-setup ch", "check"},
      {"zel-setup init d --dialect ''", "pcb default pipe ansi"},
      {"zel-setup init d --caller-layout DOOR", "DOOR.SYS DOOR32.SYS"},
      {"zel-setup init d --caller-layout DOOR32.SYS ''", "REAL ALIAS"},
      {"zel-setup init d --caller-layout DOOR32.SYS --f", "--force"},
      {"zel-setup config d bbs P", "PCB PIPE"},
      {"zel-setup log d --l", "--last"},
      {"zel-setup config d caller-layout ''",
       "PCBOARD.SYS FIRSTLINE DOOR.SYS DOOR32.SYS DORINFO "
       "CHAIN.TXT"},
      {"zel-setup config d time", "times-used-heading-code times-used-code time-code"},
      {"zel-setup config d history ''", "on off"},
      {"zel-setup stats d --view ca", "callers caller"},
      {"zel-setup history d --", "--keep --help"},
      {"zel-setup bu", "bulletins"},
      {"zel-setup web d --", "--json --help"},
      {"zel-setup config d top-doors-",
       "top-doors-week top-doors-month top-doors-period top-doors-template "
       "top-doors-week-template top-doors-month-template top-doors-period-template"},
      {"zel-setup config d utf8 ''", "utf8ans utf8 off"},
      {"zel-setup config d never-used ''", "blank zero"},
      {"zel-setup config d recent-times ''", "absolute relative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Sets by hand the variables that bash fills when Tab is pressed: the words, the index of the
    // last one, the line joined with blanks, and the cursor at its end. Then _zel_setup is called
    // directly and leaves its offers in COMPREPLY.
    const std::string program = "source " + library + "; source " + kScript + "; COMP_WORDS=(" +
                                c.line +
                                "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
                                "COMP_LINE=\"${COMP_WORDS[*]}\"; COMP_POINT=${#COMP_LINE}; "
                                "_zel_setup; echo \"${COMPREPLY[*]}\"";
    const auto result = testing::runProgram("/bin/bash", {"-c", program});
    // The offers are compared as one line joined with blanks, so their order counts as well. What
    // bash wrote to standard error is shown on a mismatch.
    EXPECT_EQ(result.standardOutput, c.offered + "\n") << result.standardError;
  }
}

}  // namespace
}  // namespace zel
