/*
 * Checks how parseSetupArguments reads a command line, without running a command. A parse ends in
 * a row with its words, in the version flag, in a help topic without a row, or in a usage
 * SetupFailure. The accepting tests read the words through taken, which parses and keeps the
 * result alive; the refusing ones catch the failure and compare its kind or its exact message.
 */
#include "setup/command_line/setup_request.h"

#include <gtest/gtest.h>

#include "setup/board/web_command.h"
#include "setup/check/check_command.h"
#include "setup/config/config_command.h"
#include "setup/doors/door_commands.h"
#include "setup/doors/init_command.h"
#include "setup/log/log_command.h"
#include "setup/preview/menu_preview.h"
#include "setup/setup_failure.h"

namespace zel {
namespace {

using Arguments = std::vector<std::string>;

// The words of the command that `arguments` name, as its own class.
template <class Words>
const Words& taken(const Arguments& arguments) {
  // Kept for the test's run: the words live in the command line.
  static std::vector<ParsedSetup> kept;
  kept.push_back(parseSetupArguments(arguments));
  EXPECT_NE(kept.back().row, nullptr);
  // The cast behind this is unchecked: Words has to be the class that belongs to the command, such
  // as DoorWords for add, describe, delete, restore and reset.
  return wordsAs<Words>(kept.back().words());
}

// Parses afresh and keeps nothing. A null row, as help gives, comes back as empty text, so the
// comparison with a command name fails without reading through null.
Text commandOf(const Arguments& arguments) {
  const ParsedSetup parsed = parseSetupArguments(arguments);
  return parsed.row == nullptr ? Text() : Text(parsed.row->name);
}

TEST(SetupArguments, TakesEachCommandApart) {
  {
    // Values come both as a separate word and after "=". "-Go-" starts with a dash but follows
    // --door, so it has to be read as that option's value.
    const Arguments arguments = {"init",   "/srv/zel", "--dialect", "pcb",  "--menu=m.txt",
                                 "--door", "Chess",    "--door",    "-Go-", "--force"};
    EXPECT_EQ(commandOf(arguments), "init");
    const InitWords& r = taken<InitWords>(arguments);
    EXPECT_EQ(r.directory, "/srv/zel");
    EXPECT_EQ(r.dialect, Dialect::kPcb);
    EXPECT_EQ(r.menuFile, "m.txt");
    EXPECT_EQ(r.doorDescriptions, (std::vector<Text>{"Chess", "-Go-"}));
    EXPECT_TRUE(r.force);
  }
  {
    const InitWords& r = taken<InitWords>({"init", "--doors", "doors.txt", "d"});
    EXPECT_EQ(r.directory, "d");
    EXPECT_EQ(r.doorsFile, "doors.txt");
    EXPECT_EQ(r.dialect, Dialect::kDefault);
    EXPECT_FALSE(r.force);
  }
  // The words of ZEL.CFG's first line, in any case.
  const std::pair<const char*, Dialect> dialects[] = {{"Pcb", Dialect::kPcb},
                                                      {"DEFAULT", Dialect::kDefault},
                                                      {"pipe", Dialect::kPipe},
                                                      {"ANSI", Dialect::kAnsi}};
  for (const auto& [word, dialect] : dialects)
    EXPECT_EQ(taken<InitWords>({"init", "d", "--dialect", word}).dialect, dialect) << word;
  EXPECT_EQ(taken<ListWords>({"list", "d", "--csv"}).format, ListFormat::kCsv);
  EXPECT_EQ(taken<InitWords>({"init", "d"}).callerLayout, std::nullopt);
  EXPECT_EQ(taken<ListWords>({"list", "--json", "d"}).format, ListFormat::kJson);
  EXPECT_EQ(taken<ListWords>({"list", "d"}).format, ListFormat::kHuman);
  {
    // "--" lets a description begin with a dash.
    const DoorWords& r = taken<DoorWords>({"describe", "d", "12", "--", "-Chess-"});
    EXPECT_EQ(r.doorNumber, 12);
    EXPECT_EQ(r.description, "-Chess-");
  }
  EXPECT_EQ(taken<DoorWords>({"add", "d", "Trivia"}).description, "Trivia");
  // Zero passes because parsing checks only the form of a door number.
  EXPECT_EQ(taken<DoorWords>({"delete", "d", "0"}).doorNumber, 0);
  EXPECT_EQ(taken<DoorWords>({"restore", "d", "3", "Back"}).doorNumber, 3);
  EXPECT_TRUE(taken<DoorWords>({"reset", "d", "--all"}).allDoors);
  EXPECT_EQ(taken<DoorWords>({"reset", "d", "7"}).doorNumber, 7);
  // A lone word lands in directory even when it looks like a menu file; menuFile is filled only by
  // a second word.
  EXPECT_EQ(taken<PreviewWords>({"preview", "MENU.TXT"}).directory, "MENU.TXT");
  EXPECT_EQ(taken<PreviewWords>({"preview", "MENU.TXT"}).menuFile, "");
  EXPECT_EQ(taken<PreviewWords>({"preview", "ZEL", "TOP.TXT"}).menuFile, "TOP.TXT");
  EXPECT_TRUE(parseSetupArguments({"--version"}).version);
  {
    const CheckWords& r = taken<CheckWords>({"check", "d", "node1/DOOR.SYS", "--door", "7"});
    EXPECT_EQ(r.callerFile, "node1/DOOR.SYS");
    EXPECT_TRUE(r.doorGiven);
    EXPECT_EQ(r.doorText, "7");
    EXPECT_FALSE(taken<CheckWords>({"check", "d", "--json"}).doorGiven);
  }
  EXPECT_EQ(taken<LogWords>({"log", "d", "--last=3"}).lastEntries, 3);
  // 0 stands for no --last. It cannot be mistaken for a given count, since --last 0 is refused.
  EXPECT_EQ(taken<LogWords>({"log", "d"}).lastEntries, 0);
  {
    const ConfigWords& r = taken<ConfigWords>({"config", "d", "menu", ""});
    EXPECT_EQ(r.configurationName, "menu");
    EXPECT_TRUE(r.valueGiven);  // an empty value is a value
    // valueGiven decides between setting a line and showing it; the value's text is empty in both
    // of these command lines and could not tell them apart. An empty menu name is refused only
    // when the command runs, in checkedValue.
    EXPECT_FALSE(taken<ConfigWords>({"config", "d", "menu"}).valueGiven);
  }
}

// Checks how many words --caller-layout consumes: one, or two when the next is REAL or ALIAS in
// any case.
TEST(SetupArguments, CallerLayoutIsAWordAndAnOptionalRealOrAlias) {
  using L = CallerLayout;
  using N = NameChoice;
  struct Case {
    Arguments arguments;
    CallerFileLayout layout;
    Text directory;
  };
  // A layout joined with "=" still takes the next word, and layout and name may come as one
  // argument with several spaces between them. In the last row "--" ends the options, so REAL is
  // DIR and not a name choice.
  const Case cases[] = {
      {{"init", "d", "--caller-layout", "DOOR32.SYS"}, {L::kDoor32Sys}, "d"},
      {{"init", "d", "--caller-layout", "door32.sys", "real"}, {L::kDoor32Sys, N::kReal}, "d"},
      // REAL or ALIAS right after the word belongs to it, DIR may follow.
      {{"init", "--caller-layout", "DOOR.SYS", "ALIAS", "d"}, {L::kDoorSys, N::kAlias}, "d"},
      {{"init", "--caller-layout", "DOOR.SYS", "d"}, {L::kDoorSys}, "d"},
      {{"init", "--caller-layout", "CHAIN.TXT  Real", "d"}, {L::kChainTxt, N::kReal}, "d"},
      {{"init", "--caller-layout=chain.txt", "REAL", "d", "--force"},
       {L::kChainTxt, N::kReal},
       "d"},
      {{"init", "d", "--caller-layout=DORINFO"}, {L::kDorinfo}, "d"},
      {{"init", "d", "--caller-layout", "firstline", "--dialect", "pcb"}, {L::kFirstLine}, "d"},
      {{"init", "--caller-layout", "PCBOARD.SYS", "--", "REAL"}, {L::kPcboardSys}, "REAL"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& argument : c.arguments) shown += argument + " ";
    SCOPED_TRACE(shown);
    const InitWords& r = taken<InitWords>(c.arguments);
    EXPECT_EQ(r.callerLayout, c.layout);
    // Shows a word given to the wrong side: in the ALIAS row, a parser that left ALIAS over would
    // have two words for DIR.
    EXPECT_EQ(r.directory, c.directory);
  }
}

TEST(SetupArguments, HelpForTheProgramOrOneCommand) {
  struct Case {
    Arguments arguments;
    Text topic;
  };
  // An empty topic means the program's own help. A help flag wins over what is missing from the
  // rest: "add --help" lacks DIR and a description, yet gives the topic add.
  const Case cases[] = {
      {{"--help"}, ""},
      {{"-h"}, ""},
      {{"help"}, ""},
      {{"help", "reset"}, "reset"},
      {{"add", "--help"}, "add"},
      {{"init", "d", "--door", "x", "-h"}, "init"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const ParsedSetup r = parseSetupArguments(c.arguments);
    EXPECT_EQ(r.row, nullptr);
    // runSetup looks at version before the row, so a flag set here would print the version in
    // place of the help.
    EXPECT_FALSE(r.version);
    EXPECT_EQ(r.helpTopic, c.topic);
  }
}

TEST(SetupArguments, RefusesWrongCommandLinesAsUsageErrors) {
  // Some rows have the right shape but a value out of bounds: 1234567890 has ten digits where
  // wholeNumber takes nine, and --last 0 is a number but no count. Others combine words that are
  // each valid alone, such as --json with --csv, or a door number with --all.
  const Arguments cases[] = {
      {},
      {"frobnicate"},
      {"--frob"},
      {"help", "frob"},
      {"--version", "x"},
      {"init"},
      {"init", "a", "b"},
      {"init", "d", "--dialect", "wild"},
      {"init", "d", "--dialect"},
      {"init", "d", "--doors", "f", "--door", "x"},
      {"init", "d", "--doors", "f", "--doors", "g"},
      {"init", "d", "--force=yes"},
      {"init", "d", "--menu", ""},
      {"list", "d", "--json", "--csv"},
      {"list", "d", "--xml"},
      {"add", "d"},
      {"add", "d", "a", "b"},
      {"describe", "d", "x1", "Chess"},
      {"describe", "d", "-1", "Chess"},
      {"describe", "d", "1234567890", "Chess"},
      {"delete", "d"},
      {"reset", "d"},
      {"reset", "d", "1", "--all"},
      {"preview"},
      {"preview", "a", "b", "c"},
      {"list", ""},
      {"check", "d", "--door", "1 2"},
      {"check", "d", "--door", ""},
      {"check", "d", "f", "g"},
      {"log", "d", "--last", "0"},
      {"log", "d", "--last", "many"},
      {"config", "d", "menu", "a", "b"},
  };
  for (const Arguments& arguments : cases) {
    std::string shown;
    for (const std::string& argument : arguments) shown += argument + " ";
    SCOPED_TRACE(shown);
    try {
      parseSetupArguments(arguments);
      // Reached only when nothing was thrown. It records the failure without ending the loop, so
      // the later rows still run.
      ADD_FAILURE() << "accepted";
    } catch (const SetupFailure& failure) {
      // The kind picks the exit status: runSetup returns 2 for kUsage and 1 for any other kind.
      EXPECT_EQ(failure.kind, SetupFailure::Kind::kUsage);
      EXPECT_FALSE(failure.message.empty());
    }
  }
}

// Compares whole messages, so a change of wording has to be made here too. The texts lack the
// leading "zel-setup: ", which runSetup adds when it prints them.
TEST(SetupArguments, UsageMessagesNameTheFaultAndTheHelpToRead) {
  struct Case {
    Arguments arguments;
    Text message;
  };
  // The hint at the end depends on how far parsing got: once the command is known it names that
  // command's help, before that the program's, as hintFor builds both.
  const Case cases[] = {
      {{"frobnicate"}, "there is no command \"frobnicate\" (see zel-setup --help)"},
      {{"--frob"}, "unknown option --frob (see zel-setup --help)"},
      {{"--version", "x"}, "--version takes no arguments"},
      {{"list", "d", "--xml"}, "list: unknown option --xml (see zel-setup list --help)"},
      {{"add", "d", "a", "b"}, "add: unexpected argument \"b\" (see zel-setup add --help)"},
      {{"delete", "d"}, "delete: missing N (see zel-setup delete --help)"},
      {{"init", "d", "--dialect"}, "init: --dialect needs a value (see zel-setup init --help)"},
      {{"init", "d", "--dialect", "pipes"},
       "the dialect is pcb, default, pipe or ansi, not \"pipes\" (see zel-setup init --help)"},
      {{"init", "d", "--force=yes"}, "init: --force takes no value (see zel-setup init --help)"},
      {{"init", "d", "--caller-layout", "DOOR32"},
       "init: the caller layout is one of PCBOARD.SYS, FIRSTLINE, DOOR.SYS, DOOR32.SYS, DORINFO, "
       "CHAIN.TXT, alone or followed by REAL or ALIAS, not \"DOOR32\" (see zel-setup init "
       "--help)"},
      {{"init", "d", "--caller-layout", "DOOR32.SYS HANDLE"},
       "init: the caller layout is one of PCBOARD.SYS, FIRSTLINE, DOOR.SYS, DOOR32.SYS, DORINFO, "
       "CHAIN.TXT, alone or followed by REAL or ALIAS, not \"DOOR32.SYS HANDLE\" (see zel-setup "
       "init --help)"},
      {{"init", "d", "--caller-layout"},
       "init: --caller-layout needs a value (see zel-setup init --help)"},
      {{"init", "d", "--caller-layout", "DOOR.SYS", "--caller-layout", "CHAIN.TXT"},
       "init: --caller-layout is given twice (see zel-setup init --help)"},
      {{"init", "d", "--menu", "a", "--menu", "b"},
       "init: --menu is given twice (see zel-setup init --help)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      parseSetupArguments(c.arguments);
      ADD_FAILURE() << "accepted";
    } catch (const SetupFailure& failure) {
      EXPECT_EQ(failure.message, c.message);
    }
  }
}

}  // namespace
}  // namespace zel
