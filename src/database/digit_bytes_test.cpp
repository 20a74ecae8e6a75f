/*
 * Checks the digit bytes in both directions: bytes read as digit texts and numbers, and counts and
 * clock texts turned into bytes. Stray bytes of 100 or more are covered on reading only, as
 * encoding yields pairs of digits. Failures are compared by their RunError code.
 */
#include "database/digit_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/run_error.h"

namespace zel {
namespace {

// Runs the operation and gives the code it threw, or 0 when it threw none, so a missing failure
// shows up as 0 against the expected 5.
std::uint16_t failureCode(auto&& operation) {
  try {
    operation();
  } catch (const RunError& error) {
    return error.code;
  }
  return 0;
}

TEST(DigitBytes, DigitTextOfOneByte) {
  const struct {
    unsigned char byte;
    const char* digits;
  } cases[] = {{0, "00"},    {7, "07"},    {42, "42"},  {99, "99"},
               {100, "100"}, {123, "123"}, {255, "255"}};
  for (const auto& c : cases) {
    // As an int the byte is traced as a number, not as a character.
    SCOPED_TRACE(int{c.byte});
    EXPECT_EQ(digitText(c.byte), c.digits);
  }
}

TEST(DigitBytes, FieldValuesIncludingStrayBytes) {
  const struct {
    Text text;
    int position;
    int width;
    double value;
  } cases[] = {
      {Text("\x00\x00\x0C", 3), 1, 3, 12},     // times used 12
      {Text("\x09\x63\x63", 3), 1, 3, 99999},  // "099999"
      {Text("\x00\x00\x00", 3), 1, 3, 0},       {Text("\x63\x63\x63", 3), 1, 3, 999999},
      {Text("\x64\x00\x00", 3), 1, 3, 1000000},  // 100 gives three digits: "1000000"
      {Text("\x01\x7B", 2), 1, 2, 1123},         // "01" + "123"
      {Text("ab\x00\x2A", 4), 3, 2, 42},         // from a position inside the text
  };
  // The texts are built with an explicit length because many hold zero bytes, at which a plain
  // literal would end.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(fieldValue(c.text, c.position, c.width), c.value);
  }
}

TEST(DigitBytes, FieldPastTheEndOfTheTextIsCode5) {
  EXPECT_EQ(failureCode([] { fieldDigits(Text("\x01\x02", 2), 1, 3); }), 5);
  EXPECT_EQ(failureCode([] { fieldValue("", 1, 1); }), 5);
}

TEST(DigitBytes, HeaderRecordCount) {
  EXPECT_EQ(headerRecordCount(Text("\x00\x03", 2)), 3);
  EXPECT_EQ(headerRecordCount(Text("\x01\x05", 2)), 105);  // "0105"
  EXPECT_EQ(headerRecordCount(Text("\x00\x01rest of header", 16)), 1);
  EXPECT_EQ(headerRecordCount(Text("\x64\x01", 2)), 10001);  // stray "100" + "01"
  EXPECT_EQ(failureCode([] { headerRecordCount(Text("\x05", 1)); }), 5);
  EXPECT_EQ(failureCode([] { headerRecordCount(""); }), 5);
}

// The count is padded to six digits and cut in pairs: 123456 gives 12, 34 and 56, which are 0C, 22
// and 38 in hex, and 100 becomes "000100", or 0, 1 and 0.
TEST(DigitBytes, EncodesTimesUsedUpTo999999) {
  const struct {
    double count;
    Text bytes;
  } cases[] = {
      {0, Text("\x00\x00\x00", 3)},      {12, Text("\x00\x00\x0C", 3)},
      {42, Text("\x00\x00\x2A", 3)},     {100, Text("\x00\x01\x00", 3)},
      {123456, Text("\x0C\x22\x38", 3)}, {999998, Text("\x63\x63\x62", 3)},
      {999999, Text("\x63\x63\x63", 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(encodeTimesUsed(c.count), c.bytes);
  }
}

TEST(DigitBytes, RefusesCountsThatDoNotFitWithCode5) {
  // The first three need more than six digits; the others are negative or not whole.
  for (double count : {1000000.0, 1e7, 2.5e8, -1.0, 1.5}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(failureCode([count] { encodeTimesUsed(count); }), 5);
  }
  EXPECT_EQ(failureCode([] { encodeRecordCount(10000); }), 5);
}

TEST(DigitBytes, EncodesRecordCount) {
  EXPECT_EQ(encodeRecordCount(1), Text("\x00\x01", 2));
  EXPECT_EQ(encodeRecordCount(105), Text("\x01\x05", 2));
  EXPECT_EQ(encodeRecordCount(9999), Text("\x63\x63", 2));
}

TEST(DigitBytes, PieceBytesOfTimeAndDateTexts) {
  EXPECT_EQ(pieceByte("09:05:07", 1), Text(1, '\x09'));
  // Position 4 is the first digit after the separator, so the piece is "05".
  EXPECT_EQ(pieceByte("09:05:07", 4), Text(1, '\x05'));
  EXPECT_EQ(pieceByte("12-31-1999", 1), Text(1, '\x0C'));
  EXPECT_EQ(pieceByte("12-31-1999", 4), Text(1, '\x1F'));
}

}  // namespace
}  // namespace zel
