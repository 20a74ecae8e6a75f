/*
 * Builds the fixed 128-byte record by appending its fields in layout order. Nothing separates the
 * fields, so each must fill its exact width or those behind it would shift; padded() and
 * appendLittleEndian() see to that for text and numbers.
 */
#include "menu/sauce_record.h"

#include <algorithm>

namespace zel {
namespace {

constexpr std::size_t kTitleWidth = 35;
constexpr std::size_t kAuthorWidth = 20;
constexpr std::size_t kGroupWidth = 20;
constexpr std::size_t kDateWidth = 8;
constexpr std::size_t kFontWidth = 22;
constexpr char kDataTypeCharacter = 1;
constexpr char kFileTypeAnsi = 1;
constexpr std::uint32_t kMenuWidth = 80;
constexpr std::uint32_t kLargestWord = 0xFFFF;

Text padded(Text text, std::size_t width, char pad) {
  // resize both fills a short text and cuts a long one.
  text.resize(width, pad);
  return text;
}

void appendLittleEndian(Text& record, std::uint32_t value, int bytes) {
  // 80 in two bytes becomes 0x50, 0x00; bits above the given width are dropped.
  for (int i = 0; i < bytes; ++i) record += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

Text sauceRecord(const Text& yearMonthDay, std::uint32_t fileSize, std::uint32_t lineCount,
                 const Text& title) {
  Text record = "SAUCE00";
  record += padded(title.substr(0, kTitleWidth), kTitleWidth, ' ');
  record += padded("ZEL", kAuthorWidth, ' ');
  record += Text(kGroupWidth, ' ');
  record += padded(yearMonthDay, kDateWidth, ' ');
  appendLittleEndian(record, fileSize, 4);
  record += kDataTypeCharacter;
  record += kFileTypeAnsi;
  appendLittleEndian(record, kMenuWidth, 2);
  // Without the cap, 70000 lines would be stored as their low 16 bits, 4464.
  appendLittleEndian(record, std::min(lineCount, kLargestWord), 2);
  appendLittleEndian(record, 0, 2);
  appendLittleEndian(record, 0, 2);
  record += '\0';  // no comment lines
  record += '\0';  // no flags
  record += padded("IBM VGA", kFontWidth, '\0');
  return record;
}

}  // namespace zel
