/*
 * Pins the record byte for byte, once with ordinary values and once with numbers at or past the
 * limits of their fields.
 */
#include "menu/sauce_record.h"

#include <gtest/gtest.h>

#include <string>

namespace zel {
namespace {

TEST(SauceRecord, EveryFieldInItsPlace) {
  // The bytes of each number differ from one another, so a swapped byte order would show.
  const Text record = sauceRecord("20261223", 0x0001E240, 0x0123);
  ASSERT_EQ(record.size(), kSauceRecordLength);
  // The numeric part is given its length, 4 + 2 + 2 + 2 + 6 = 16, because a bare literal would end
  // at its first NUL.
  const std::string expected = std::string("SAUCE00") +
                               "Doors menu                         "  // title, 35
                               "ZEL                 "                 // author, 20
                               "                    "                 // group, 20
                               "20261223" +
                               std::string(
                                   "\x40\xE2\x01\x00"  // 123456 bytes
                                   "\x01\x01"          // character, ANSI
                                   "\x50\x00"          // 80 wide
                                   "\x23\x01"          // 291 lines
                                   "\0\0\0\0\0\0",     // two words, comments, flags
                                   16) +
                               "IBM VGA" + std::string(15, '\0');
  EXPECT_EQ(record, expected);
}

TEST(SauceRecord, LinesPastAWordAreTheLargestWord) {
  // 70000 cut to its low 16 bits would be 4464; the record must hold 65535. The file size fills
  // its four bytes exactly.
  const Text record = sauceRecord("19991231", 0xFFFFFFFF, 70000);
  EXPECT_EQ(record.substr(90, 4), std::string(4, '\xFF'));
  EXPECT_EQ(record.substr(98, 2), "\xFF\xFF");
}

}  // namespace
}  // namespace zel
