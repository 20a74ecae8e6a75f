/*
 * Checks the two stages that turn program arguments into a door's parameters, commandTailFrom and
 * then parseCommandTail, and the separate test for the information options. The tables concentrate
 * on blanks, because their number and place decide where each parameter begins.
 */
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include "foundation/text/text_parts.h"

namespace zel {
namespace {

TEST(CommandTail, JoinsSkipsLeadingBlanksStopsAtCrOrNulAndUpperCases) {
  struct Case {
    std::vector<std::string> arguments;
    Text tail;
  };
  // An empty argument still adds its joining blank, which is why "1", "", "C:\ZEL" gives two
  // blanks in a row. The explicit length 3 keeps the NUL inside its argument.
  const Case cases[] = {
      {{}, ""},
      {{"1", "C:\\ZEL", "C:\\PCB\\PCBOARD.SYS"}, "1 C:\\ZEL C:\\PCB\\PCBOARD.SYS"},
      {{"", "", "7", "c:\\zel", "c:\\bbs\\userinfo.dat"}, "7 C:\\ZEL C:\\BBS\\USERINFO.DAT"},
      {{"1", "", "C:\\ZEL", "x"}, "1  C:\\ZEL X"},
      {{"1", "C:\\ZEL", ""}, "1 C:\\ZEL "},  // the trailing blank stays
      {{"\tab", "b"}, "\tAB B"},             // a tab is not a blank
      {{"1", "a\rb", "c"}, "1 A"},
      {{"1", std::string("a\0b", 3), "c"}, "1 A"},
      {{"\x84\xe9z"}, "\x84\xe9Z"},  // only a-z change
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    EXPECT_EQ(commandTailFrom(c.arguments), c.tail);
    // The same tail in the letters it was written in.
    EXPECT_EQ(upperCase(commandTailAsWritten(c.arguments)), c.tail);
  }
  // The loop compares upper-cased text and would pass even if the letters had been changed; this
  // literal shows that lower case survives.
  EXPECT_EQ(commandTailAsWritten({" ", "7", "c:\\Zel", "x\ra"}), "7 c:\\Zel x");
}

TEST(CommandTail, ParsesThreeParametersOrNothing) {
  struct Case {
    Text tail;
    bool parses;
    Text door, directory, caller;
  };
  // The first blank ends the door text, the second ends the directory, and the rest is the caller
  // file. In "1  C:\ZEL X" the directory is therefore empty and the caller file is "C:\ZEL X".
  const Case cases[] = {
      {"1 C:\\ZEL C:\\PCB\\PCBOARD.SYS", true, "1", "C:\\ZEL", "C:\\PCB\\PCBOARD.SYS"},
      {"1  C:\\ZEL X", true, "1", "", "C:\\ZEL X"},
      {"1 C:\\ZEL C:\\A B", true, "1", "C:\\ZEL", "C:\\A B"},
      {"1 C:\\ZEL ", true, "1", "C:\\ZEL", ""},
      {"  ", true, "", "", ""},
      {"1 C:\\ZEL", false, "", "", ""},
      {"1", false, "", "", ""},
      {"", false, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    const auto parsed = parseCommandTail(c.tail);
    ASSERT_EQ(parsed.has_value(), c.parses);
    // An expected refusal ends here, since reading an empty optional is undefined.
    if (!parsed) continue;
    EXPECT_EQ(parsed->doorText, c.door);
    EXPECT_EQ(parsed->zelDirectory, c.directory);
    EXPECT_EQ(parsed->callerFile, c.caller);
  }
}

TEST(ProgramInformation, OnlyTheTwoSingleArgumentsAskForIt) {
  EXPECT_EQ(programInformation({"--version"}), "zel 1.0.0\n");
  const std::optional<Text> help = programInformation({"--help"});
  ASSERT_TRUE(help);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(help->rfind("Usage: zel DoorNumber ZelDirectory CallerInfoFile\n", 0), 0u);
  EXPECT_NE(help->find("zel(1)"), Text::npos);
  const std::vector<std::string> doorsCommandLines[] = {
      {},
      {"--VERSION"},
      {"--version", "x"},
      {"-h"},
      {"--help "},
      {"", "--help"},
      {"-v"},
      {"--help", "C:\\ZEL", "X"},
      {"version"},
      {"1", "C:\\ZEL", "X"},
  };
  // The first command line has no arguments, so arguments[0] must not be read for it.
  for (const auto& arguments : doorsCommandLines) {
    SCOPED_TRACE(arguments.empty() ? "" : arguments[0]);
    EXPECT_FALSE(programInformation(arguments));
  }
}

}  // namespace
}  // namespace zel
