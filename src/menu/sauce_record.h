// The record that ends an ANSI art file, after an end-of-file byte 0x1A, so that
// viewers and boards know its size and width. 128 bytes, multi-byte numbers least
// significant byte first:
//
//   offset  width  field
//        0      5  "SAUCE"
//        5      2  version "00"
//        7     35  title, blank-padded: "Doors menu", or the bulletin's
//       42     20  author, blank-padded: "ZEL"
//       62     20  group: blanks
//       82      8  date of the run, CCYYMMDD
//       90      4  file size: the bytes before the 0x1A
//       94      1  data type 1: character
//       95      1  file type 1: ANSI
//       96      2  width in characters: 80
//       98      2  number of lines: the CR LF pairs before the 0x1A
//      100      4  two zero words
//      104      1  comment lines: 0
//      105      1  flags: 0
//      106     22  font name, NUL-padded: "IBM VGA"
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/text/text.h"

namespace zel {

inline constexpr std::size_t kSauceRecordLength = 128;
inline constexpr char kEndOfFile = '\x1A';

// The record of a file of `fileSize` bytes and `lineCount` lines (past 65535,
// 65535), dated `yearMonthDay` (CCYYMMDD), with `title` (cut to 35 bytes).
Text sauceRecord(const Text& yearMonthDay, std::uint32_t fileSize, std::uint32_t lineCount,
                 const Text& title = "Doors menu");

}  // namespace zel
