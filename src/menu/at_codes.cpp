/*
 * Writes colours in two "@" notations, "@X1F" and "@1F@", and reads both back along with the word
 * codes for clearing the screen and for pauses. The tests for a code at a position accept any
 * well-formed name between two "@", whereas the reader takes only the words in its table and the
 * colours. A name can therefore pass the test and still not be read as a code.
 */
#include "menu/at_codes.h"

namespace zel {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The attribute of the two hexadecimal digits at `at`, if they are that.
std::optional<TextAttribute> attributeAt(std::string_view text, std::size_t at) {
  if (at + 2 > text.size()) return std::nullopt;
  const auto background = hexValue(text[at]), foreground = hexValue(text[at + 1]);
  if (!background || !foreground) return std::nullopt;
  return TextAttribute{*background, *foreground};
}

// The longest name between the "@" of a code such as "@CLS@" or "@POS:40@".
constexpr std::size_t kLongestCodeName = 20;

bool isCodeNameByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ':' ||
         c == '#' || c == '_';
}

// An "@" code at `at` (which holds "@"): a name and a closing "@".
bool wordCodeAt(const Text& text, std::size_t at) {
  // The length is counted without the "@" signs: "@CLS@" has 3. An empty name, as in "@@", is no
  // code, and a space or other foreign byte between the signs rules one out, so ordinary text with
  // two "@" is mostly left alone.
  const std::size_t close = text.find('@', at + 1);
  if (close == Text::npos || close == at + 1 || close - at - 1 > kLongestCodeName) return false;
  for (std::size_t i = at + 1; i < close; ++i)
    if (!isCodeNameByte(text[i])) return false;
  return true;
}

}  // namespace

std::optional<TextAttribute> attributeCodeAt(std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] != '@') return std::nullopt;
  // The two forms cannot be confused, since X is not a hexadecimal digit. When no two digits
  // follow the X, the second form is still tried.
  if (at + 1 < text.size() && (text[at + 1] == 'X' || text[at + 1] == 'x'))
    if (const auto attribute = attributeAt(text, at + 2)) return attribute;
  if (at + 3 < text.size() && text[at + 3] == '@') return attributeAt(text, at + 1);
  return std::nullopt;
}

Text pcbColourCode(int background, int foreground) {
  // Both numbers index the digit table directly, so they must be 0 to 15.
  return Text("@X") + kHexDigits[background] + kHexDigits[foreground];
}

Text defaultColourCode(int background, int foreground) {
  return Text("@") + kHexDigits[background] + kHexDigits[foreground] + "@";
}

bool pcbCodeAt(const Text& code, std::size_t at) {
  if (code[at] != '@') return false;
  // "@X1F" has no closing "@" of its own and so needs the second test.
  return wordCodeAt(code, at) ||
         (at + 1 < code.size() && (code[at + 1] == 'X' || code[at + 1] == 'x') &&
          attributeAt(code, at + 2).has_value());
}

bool defaultCodeAt(const Text& code, std::size_t at) {
  // "@1F@" passes as a word, because digits and letters are name bytes.
  return code[at] == '@' && wordCodeAt(code, at);
}

std::optional<ReadCode> readAtCode(std::string_view rest, int /*colour*/) {
  using Kind = ReadCode::Kind;
  if (rest.empty() || rest[0] != '@') return std::nullopt;
  struct WordCode {
    std::string_view code;
    Kind kind;
  };
  static constexpr WordCode kWordCodes[] = {{kClearScreenCode, Kind::kClearScreen},
                                            {kPcbPause, Kind::kPageBreak},
                                            {kDefaultPause, Kind::kPageBreak},
                                            {kPcbPauseOff, Kind::kDropped},
                                            {kDefaultPauseOff, Kind::kDropped}};
  for (const WordCode& word : kWordCodes)
    if (startsWithCode(rest, word.code)) return ReadCode{word.kind, word.code.size(), 0};
  // Both attribute codes are four characters long.
  if (const auto attribute = attributeCodeAt(rest, 0))
    return ReadCode{Kind::kColour, 4, attribute->background * 16 + attribute->foreground};
  return std::nullopt;
}

}  // namespace zel
