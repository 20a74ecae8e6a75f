#include "menu/utf8_twin.h"

#include "foundation/text/cp437_unicode.h"

namespace zel {
namespace {

constexpr char kEscape = '\x1B';
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }

bool inLowerCase(std::string_view text) {
  bool lower = false;
  for (const char c : text) {
    if (isUpper(c)) return false;
    lower = lower || isLower(c);
  }
  return lower;
}

// The final byte of a control sequence: "@" to "~".
bool endsSequence(char byte) { return byte >= '@' && byte <= '~'; }

}  // namespace

Text utf8TwinPath(const Text& path, Utf8Twin twin) {
  const std::size_t separator = path.find_last_of("\\/");
  const std::size_t nameStart = separator == Text::npos ? 0 : separator + 1;
  const std::size_t dot = path.find('.', nameStart);
  const std::string_view name = std::string_view(path).substr(nameStart);
  const std::string_view extension =
      dot == Text::npos ? std::string_view() : std::string_view(path).substr(dot + 1);
  const bool lower = extension.empty() ? inLowerCase(name) : inLowerCase(extension);
  Text added = twin == Utf8Twin::kUtf8 ? ".UTF8" : ".UTF8ANS";
  if (lower)
    for (char& c : added)
      if (isUpper(c)) c = static_cast<char>(c - 'A' + 'a');
  return path.substr(0, dot == Text::npos ? path.size() : dot) + added;
}

void Utf8TwinConverter::convert(std::string_view bytes, Text& out) {
  for (const char byte : bytes) {
    switch (state_) {
      case State::kEscape:
        out += byte;
        state_ = byte == '[' ? State::kSequence : State::kText;
        continue;
      case State::kSequence:
        out += byte;
        if (endsSequence(byte)) state_ = State::kText;
        continue;
      case State::kText:
        break;
    }
    if (byte == kEscape) {
      out += byte;
      state_ = State::kEscape;
    } else if (byte == kCarriageReturn || byte == kLineFeed || (byte >= ' ' && byte < '\x7F')) {
      out += byte;
    } else {
      appendUtf8(out, cp437Glyph(static_cast<unsigned char>(byte)));
    }
  }
}

}  // namespace zel
