/*
 * Pins down the text functions at their limits: empty texts, NUL and high bytes, counts past the
 * end, and the longest text a join may give. Accepted calls are compared with literal results,
 * while refused ones go through one helper that expects the illegal-function-call RunError. Texts
 * holding a NUL are built with an explicit length, because conversion from a plain literal stops
 * at the first NUL.
 */
#include "foundation/text/text_parts.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/run_error.h"

namespace zel {
namespace {

// The operation comes wrapped in a lambda so that it runs inside the try block; a call that
// returns normally is reported as a failure.
void expectIllegalFunctionCall(const std::function<void()>& operation) {
  try {
    operation();
    ADD_FAILURE() << "no RunError";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code, errc::kIllegalFunctionCall);
  }
}

TEST(TextPartsTest, CharacterCodeAndCharacterText) {
  EXPECT_EQ(characterCode("A"), 0x41);
  EXPECT_EQ(characterCode("\xFF"
                          "x"),
            0xFF);
  // A NUL byte is a character with code 0, unlike the empty text, which has no code and fails
  // below.
  EXPECT_EQ(characterCode(Text(1, '\0')), 0);
  EXPECT_EQ(characterText(0), Text(1, '\0'));
  EXPECT_EQ(characterText(0x30), "0");
  EXPECT_EQ(characterText(255), "\xFF");
  expectIllegalFunctionCall([] { characterCode(""); });
  for (int code : {-1, 256, 32767}) {
    SCOPED_TRACE(code);
    expectIllegalFunctionCall([code] { characterText(code); });
  }
}

TEST(TextPartsTest, LeftRightAndMiddleParts) {
  struct Case {
    const char* name;
    Text result;
    Text expected;
  };
  // The calls run while this table is being built, before the loop sets its trace, so an exception
  // from one of them ends the test without naming the case.
  const Case cases[] = {
      {"leftPart(abc, 2)", leftPart("abc", 2), "ab"},
      {"leftPart(abc, 5)", leftPart("abc", 5), "abc"},
      {"leftPart(abc, 0)", leftPart("abc", 0), ""},
      {"leftPart(, 3)", leftPart("", 3), ""},
      {"rightPart(abc, 2)", rightPart("abc", 2), "bc"},
      {"rightPart(abc, 5)", rightPart("abc", 5), "abc"},
      {"rightPart(abc, 0)", rightPart("abc", 0), ""},
      {"middlePart(abc, 2, 1)", middlePart("abc", 2, 1), "b"},
      {"middlePart(abc, 2, 5)", middlePart("abc", 2, 5), "bc"},
      {"middlePart(abc, 1, 3)", middlePart("abc", 1, 3), "abc"},
      {"middlePart(abc, 3, 1)", middlePart("abc", 3, 1), "c"},
      {"middlePart(abc, 4, 1)", middlePart("abc", 4, 1), ""},
      {"middlePart(abc, 2, 0)", middlePart("abc", 2, 0), ""},
      {"middlePart(, 1, 1)", middlePart("", 1, 1), ""},
      {"middlePart(abc, 32767, 32767)", middlePart("abc", 32767, 32767), ""},
      {"middlePart(NUL bytes)", middlePart(Text("a\0b\0", 4), 2, 2), Text("\0b", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result, c.expected);
  }
}

// Zero is a valid count but not a valid start, because positions begin at 1.
TEST(TextPartsTest, NegativeCountsAndStartsBelowOneFail) {
  expectIllegalFunctionCall([] { leftPart("000000", -1); });
  expectIllegalFunctionCall([] { rightPart("abc", -1); });
  expectIllegalFunctionCall([] { middlePart("abc", 0, 1); });
  expectIllegalFunctionCall([] { middlePart("abc", -5, 1); });
  expectIllegalFunctionCall([] { middlePart("abc", 1, -1); });
  // The start is checked before the count, and even past the end of the text.
  expectIllegalFunctionCall([] { middlePart("abc", 9, -1); });
  // A start of 0 is refused even when the text is empty and no bytes are asked for.
  expectIllegalFunctionCall([] { middlePart("", 0, 0); });
}

TEST(TextPartsTest, UpperCaseTouchesOnlyAsciiLetters) {
  EXPECT_EQ(upperCase("pcb"), "PCB");
  EXPECT_EQ(upperCase("Pcb-2"), "PCB-2");
  // The backquote and the brace are the bytes just before 'a' and just after 'z', so a range check
  // that is off by one at either end shows here.
  EXPECT_EQ(upperCase("`az{"), "`AZ{");
  EXPECT_EQ(upperCase("\x84\x94\xE1"), "\x84\x94\xE1");  // CP437 ä ö ß stay
  EXPECT_EQ(upperCase(""), "");
}

TEST(TextPartsTest, SameTextCountsCaseAndTrailingBlanks) {
  EXPECT_TRUE(sameText("PCB", "PCB"));
  EXPECT_TRUE(sameText("", ""));
  EXPECT_FALSE(sameText("PCB", "pcb"));
  EXPECT_FALSE(sameText("PCB", "PCB "));
  // The extra NUL counts as a fourth byte, so a comparison that stopped at NUL would wrongly find
  // the texts equal.
  EXPECT_FALSE(sameText(Text("PCB\0", 4), "PCB"));
}

TEST(TextPartsTest, JoinTextsStopsAtTheLongestText) {
  const Text half(16384, 'x');
  EXPECT_EQ(joinTexts("ab", "c"), "abc");
  // 16384 + 16383 is exactly 32767 and is allowed; one byte more, in the next line, is refused.
  EXPECT_EQ(joinTexts(half, Text(16383, 'y')).size(), 32767u);
  expectIllegalFunctionCall([&] { joinTexts(half, Text(16384, 'y')); });
  expectIllegalFunctionCall([] { joinTexts(Text(32767, 'x'), "y"); });
}

}  // namespace
}  // namespace zel
