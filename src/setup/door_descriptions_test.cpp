/*
 * Checks how door descriptions are accepted, converted, cut or refused, first one at a time and
 * then as a whole doors list. Warnings gather in a vector the caller passes in, while refusals
 * arrive as SetupFailure exceptions, so the tests look at both.
 */
#include "setup/door_descriptions.h"

#include <gtest/gtest.h>

#include "setup/setup_failure.h"

namespace zel {
namespace {

// Fixes the label to "the description", which the refusal test expects at the start of each
// message.
Text described(const Text& given, LongDescription longOnes, std::vector<Text>& warnings) {
  return doorDescription(given, "the description", longOnes, warnings);
}

// Leading blanks stay and trailing ones go. The row of 25 digits is the longest description that
// fits.
TEST(DoorDescription, ComesOutInCp437WithoutTrailingBlanks) {
  struct Case {
    Text given;
    Text stored;
  };
  const Case cases[] = {
      {"Chess Club", "Chess Club"},
      {"  Indented   ", "  Indented"},
      {"Caf\xC3\xA9 \xE2\x94\x82", "Caf\x82 \xB3"},  // UTF-8 é and │ become CP437 bytes
      {"Caf\x82", "Caf\x82"},                        // CP437 already: kept
      {"1234567890123456789012345", "1234567890123456789012345"},
      {"Deleted Games", "Deleted Games"},  // only the upper-case marker marks a door
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    std::vector<Text> warnings;
    EXPECT_EQ(described(c.given, LongDescription::kRefuse, warnings), c.stored);
    EXPECT_TRUE(warnings.empty());
  }
}

// The last case has 26 characters, one over the limit, and is refused because kRefuse is asked
// for.
TEST(DoorDescription, RefusesEmptyControlMarkedAndLongOnes) {
  const Text cases[] = {"",
                        "   ",
                        "\xE2\x82\xAC uro" /* no CP437 glyph */,
                        "Tab\there",
                        "Line\nend",
                        "DELETED",
                        "DELETED door",
                        "12345678901234567890123456"};
  for (const Text& given : cases) {
    SCOPED_TRACE(given);
    std::vector<Text> warnings;
    try {
      described(given, LongDescription::kRefuse, warnings);
      // Reached when nothing was thrown, which is the failure here.
      ADD_FAILURE() << "accepted";
    } catch (const SetupFailure& failure) {
      EXPECT_EQ(failure.kind, SetupFailure::Kind::kRefusal);
      // A search backwards from position 0 can match only at the start, so this tests the prefix.
      EXPECT_EQ(failure.message.rfind("the description", 0), 0u) << failure.message;
    }
  }
}

// The text has 29 characters. Its first 25 end in a blank, so 24 remain, while the warning gives
// the full 29.
TEST(DoorDescription, CutsALongOneWithAWarningWhenAsked) {
  std::vector<Text> warnings;
  // The cut falls on a blank, which goes with the padding.
  EXPECT_EQ(described("Twenty-four characters.. Tail", LongDescription::kCut, warnings),
            "Twenty-four characters..");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("29 characters"), Text::npos) << warnings[0];
}

TEST(DoorsList, OneDoorPerLineWhateverTheLineEnds) {
  std::vector<Text> warnings;
  // Mixes CR LF, LF and CR ends, blank lines, a byte order mark and an end-of-data byte with text
  // after it. The literal is split after \xBF and \x1A because the C and the A that follow are
  // hexadecimal digits and would join the escape.
  const Text list =
      "\xEF\xBB\xBF"
      "Chess\r\nTrivia\n\n   \nPoker\rLast without end\x1A"
      "After the end\r\n";
  EXPECT_EQ(descriptionsOfDoorsList(list, "doors.txt", warnings),
            (std::vector<Text>{"Chess", "Trivia", "Poker", "Last without end"}));
  EXPECT_TRUE(warnings.empty());
  EXPECT_TRUE(descriptionsOfDoorsList("", "doors.txt", warnings).empty());
}

TEST(DoorsList, NamesTheLineOfABadDescription) {
  std::vector<Text> warnings;
  try {
    descriptionsOfDoorsList("Chess\n\nDELETED\n", "doors.txt", warnings);
    ADD_FAILURE() << "accepted";
  } catch (const SetupFailure& failure) {
    EXPECT_EQ(failure.message.rfind("doors.txt line 3 ", 0), 0u) << failure.message;
  }
  descriptionsOfDoorsList("Chess\n12345678901234567890123456789\n", "doors.txt", warnings);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rfind("doors.txt line 2 ", 0), 0u) << warnings[0];
}

// Blank lines at the end do not count towards the limit; a 9999th door throws.
TEST(DoorsList, HoldsAtMost9998Doors) {
  Text list;
  for (int i = 0; i < 9998; ++i) list += "Door " + std::to_string(i + 1) + "\n";
  std::vector<Text> warnings;
  EXPECT_EQ(descriptionsOfDoorsList(list + "\n\n", "doors.txt", warnings).size(), 9998u);
  EXPECT_THROW(descriptionsOfDoorsList(list + "One too many\n", "doors.txt", warnings),
               SetupFailure);
}

}  // namespace
}  // namespace zel
