/*
 * Checks that descriptions are stored or refused by the same rules whether given singly or in a
 * doors list. Accepted texts are compared byte for byte with their CP437 form; for refused ones
 * the SetupFailure is caught, and its message must open with the place the caller named. The list
 * tests add line ends, line numbers and the limit on doors.
 */
#include "setup/doors/door_descriptions.h"

#include <gtest/gtest.h>

#include "setup/setup_failure.h"

namespace zel {
namespace {

Text described(const Text& given) { return doorDescription(given, "the description"); }

TEST(DoorDescription, ComesOutInCp437WithoutTrailingBlanks) {
  struct Case {
    Text given;
    Text stored;
  };
  const Case cases[] = {
      {"Chess Club", "Chess Club"},
      {"  Indented   ", "  Indented"},
      {"Caf\xC3\xA9 \xE2\x94\x82", "Caf\x82 \xB3"},  // UTF-8 é and │ become CP437 bytes
      {"1234567890123456789012345", "1234567890123456789012345"},
      {"Deleted Games", "Deleted Games"},  // only the upper-case marker marks a door
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(described(c.given), c.stored);
  }
}

TEST(DoorDescription, RefusesEmptyControlMarkedLongAndNonUtf8Ones) {
  // The text starting "Twenty-four" has 29 characters and the last one 26, just past the limit.
  // Three blanks are refused as empty because trimming comes before that check.
  const Text cases[] = {"",
                        "   ",
                        "\xE2\x82\xAC uro" /* no CP437 glyph */,
                        "Caf\x82" /* CP437 bytes, not UTF-8 */,
                        "\xC3",
                        "Twenty-four characters.. Tail",
                        "Tab\there",
                        "Line\nend",
                        "DELETED",
                        "DELETED door",
                        "12345678901234567890123456"};
  for (const Text& given : cases) {
    SCOPED_TRACE(given);
    try {
      described(given);
      ADD_FAILURE() << "accepted";
    } catch (const SetupFailure& failure) {
      EXPECT_EQ(failure.kind, SetupFailure::Kind::kRefusal);
      // rfind from position 0 can match only at the start, which makes this a starts-with check.
      EXPECT_EQ(failure.message.rfind("the description", 0), 0u) << failure.message;
    }
  }
}

TEST(DoorsList, OneDoorPerLineWhateverTheLineEnds) {
  // The literal is split after \xBF and \x1A because a hex escape takes in every hex digit that
  // follows: the C of "Chess" and the A of "After" would join it.
  const Text list =
      "\xEF\xBB\xBF"
      "Chess\r\nTrivia\n\n   \nPoker\rLast without end\x1A"
      "After the end\r\n";
  EXPECT_EQ(descriptionsOfDoorsList(list, "doors.txt"),
            (std::vector<Text>{"Chess", "Trivia", "Poker", "Last without end"}));
  EXPECT_TRUE(descriptionsOfDoorsList("", "doors.txt").empty());
}

TEST(DoorsList, NamesTheLineOfABadDescription) {
  const std::pair<Text, Text> cases[] = {
      {"Chess\n\nDELETED\n", "doors.txt line 3 "},
      // The same rule as on the command line: a long one is refused, never cut.
      {"Chess\n12345678901234567890123456789\n", "doors.txt line 2 "},
      {"Chess\nCaf\x82\n", "doors.txt line 2 "},
  };
  for (const auto& [list, start] : cases) {
    SCOPED_TRACE(start);
    try {
      descriptionsOfDoorsList(list, "doors.txt");
      ADD_FAILURE() << "accepted";
    } catch (const SetupFailure& failure) {
      EXPECT_EQ(failure.message.rfind(start, 0), 0u) << failure.message;
    }
  }
}

TEST(DoorsList, HoldsAtMost9998Doors) {
  Text list;
  for (int i = 0; i < 9998; ++i) list += "Door " + std::to_string(i + 1) + "\n";
  // The extra blank lines show that the limit counts doors, not lines.
  EXPECT_EQ(descriptionsOfDoorsList(list + "\n\n", "doors.txt").size(), 9998u);
  EXPECT_THROW(descriptionsOfDoorsList(list + "One too many\n", "doors.txt"), SetupFailure);
}

}  // namespace
}  // namespace zel
