#include "menu/colour_codes.h"

#include <initializer_list>
#include <optional>

namespace zel {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kEscape = '\x1B';

Text twoDecimalDigits(int value) {
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

std::optional<int> hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// The attribute of the two hexadecimal digits at `at`, if they are that.
std::optional<TextAttribute> attributeAt(const Text& text, std::size_t at) {
  if (at + 2 > text.size()) return std::nullopt;
  const auto background = hexValue(text[at]), foreground = hexValue(text[at + 1]);
  if (!background || !foreground) return std::nullopt;
  return TextAttribute{*background, *foreground};
}

}  // namespace

std::optional<TextAttribute> attributeCodeAt(const Text& text, std::size_t at) {
  if (at >= text.size() || text[at] != '@') return std::nullopt;
  if (at + 1 < text.size() && (text[at + 1] == 'X' || text[at + 1] == 'x'))
    if (const auto attribute = attributeAt(text, at + 2)) return attribute;
  if (at + 3 < text.size() && text[at + 3] == '@') return attributeAt(text, at + 1);
  return std::nullopt;
}

namespace {

// The longest name between the "@" of a code such as "@CLS@" or "@POS:40@".
constexpr std::size_t kLongestCodeName = 20;

bool isCodeNameByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ':' ||
         c == '#' || c == '_';
}

// An "@" code at `at` (which holds "@"): a name and a closing "@".
bool atCodeAt(const Text& text, std::size_t at) {
  const std::size_t close = text.find('@', at + 1);
  if (close == Text::npos || close == at + 1 || close - at - 1 > kLongestCodeName) return false;
  for (std::size_t i = at + 1; i < close; ++i)
    if (!isCodeNameByte(text[i])) return false;
  return true;
}

bool isPipeCodeByte(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// Whether a display code of the dialect begins at `at` of a code in its form.
bool displayCodeAt(Dialect dialect, const Text& code, std::size_t at) {
  switch (dialect) {
    case Dialect::kPcb:
      if (code[at] != '@') return false;
      return atCodeAt(code, at) ||
             (at + 1 < code.size() && (code[at + 1] == 'X' || code[at + 1] == 'x') &&
              attributeAt(code, at + 2).has_value());
    case Dialect::kDefault:
      return code[at] == '@' && atCodeAt(code, at);
    case Dialect::kPipe:
      return code[at] == '|' && at + 2 < code.size() && isPipeCodeByte(code[at + 1]) &&
             isPipeCodeByte(code[at + 2]);
    case Dialect::kAnsi:
      break;
  }
  return code[at] == kEscape;
}

}  // namespace

int ansiColourNumber(int colour) {
  constexpr int kAnsiNumber[] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsiNumber[colour & 7];
}

Text colourCode(Dialect dialect, int background, int foreground) {
  background &= 0xF;
  foreground &= 0xF;
  switch (dialect) {
    case Dialect::kPcb:
      return Text("@X") + kHexDigits[background] + kHexDigits[foreground];
    case Dialect::kDefault:
      return Text("@") + kHexDigits[background] + kHexDigits[foreground] + "@";
    case Dialect::kPipe:
      return "|" + twoDecimalDigits(foreground) + "|" + twoDecimalDigits(16 + background % 8);
    case Dialect::kAnsi:
      break;
  }
  Text code{kEscape, '[', '0', ';'};
  if (foreground >= 8) code += "1;";
  if (background >= 8) code += "5;";
  return code + "3" + static_cast<char>('0' + ansiColourNumber(foreground)) + ";4" +
         static_cast<char>('0' + ansiColourNumber(background)) + "m";
}

Text dialectCode(Dialect dialect, const Text& configured) {
  if (dialect == Dialect::kPcb || dialect == Dialect::kDefault) return configured;
  Text code;
  for (std::size_t at = 0; at < configured.size();) {
    // Both attribute codes are four characters long.
    if (configured[at] == '@') {
      if (const auto attribute = attributeCodeAt(configured, at)) {
        code += colourCode(dialect, attribute->background, attribute->foreground);
        at += 4;
        continue;
      }
    }
    code += configured[at++];
  }
  return code;
}

bool holdsDisplayCode(Dialect dialect, const Text& configured) {
  const Text code = dialectCode(dialect, configured);
  for (std::size_t at = 0; at < code.size(); ++at)
    if (displayCodeAt(dialect, code, at)) return true;
  return false;
}

Configuration withCodesInDialectForm(const Configuration& configuration, Dialect dialect) {
  Configuration c = configuration;
  for (Text* code :
       {&c.titleCode, &c.frameCode, &c.numberHeadingCode, &c.descriptionHeadingCode,
        &c.lastUserHeadingCode, &c.timesUsedHeadingCode, &c.lastUsedHeadingCode, &c.numberCode,
        &c.descriptionCode, &c.lastUserCode, &c.timesUsedCode, &c.timeCode, &c.dateCode})
    *code = dialectCode(dialect, *code);
  return c;
}

}  // namespace zel
