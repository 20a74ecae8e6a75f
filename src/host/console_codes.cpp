/*
 * Turns a stream of terminal escape codes into a list of console operations. read splits the bytes
 * into text and codes, readControl maps a bracket code to its operation, and readColours works
 * colour numbers into a text-mode attribute. The attribute lasts from call to call, since each
 * colour code changes only part of it. A code cut off at the end of one call is put in front of
 * the next call's bytes, so calls must come in stream order.
 */
#include "host/console_codes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace zel {
namespace {

constexpr char kEscape = '\x1b';
constexpr int kForegroundBright = 0x08;
constexpr int kBackgroundBright = 0x80;  // the text-mode blink bit

// The terminal's palette has red and blue, yellow and cyan the other way round
// from the text-mode colours; the swap is its own inverse.
constexpr std::array<int, 8> kTextModeColour = {0, 4, 2, 6, 1, 5, 3, 7};

using Kind = ConsoleOperation::Kind;

ConsoleOperation operation(Kind kind) {
  ConsoleOperation result;
  result.kind = kind;
  return result;
}

// The numbers of a parameter list; an empty one is 0.
std::vector<int> numbers(std::string_view parameters) {
  std::vector<int> result;
  while (true) {
    const std::size_t end = parameters.find(';');
    const std::string_view one = parameters.substr(0, end);
    int value = 0;
    std::from_chars(one.data(), one.data() + one.size(), value);
    // Pushed before the test for the end, so the list is never empty and readControl may read
    // values[0] unchecked. A piece without digits stays 0: "5;" gives 5 and 0.
    result.push_back(value);
    if (end == std::string_view::npos) break;
    parameters.remove_prefix(end + 1);
  }
  return result;
}

// The code must lie within base to base + 7. Terminal blue, 34 with base 30, is entry 4 and gives
// text-mode 1.
int colour(int code, int base) { return kTextModeColour[static_cast<std::size_t>(code - base)]; }

}  // namespace

ConsoleCodeReader::ConsoleCodeReader(int plainAttribute)
    : plainAttribute_(plainAttribute), attribute_(plainAttribute) {}

std::vector<ConsoleOperation> ConsoleCodeReader::read(std::string_view bytes) {
  std::string all = std::move(held_);
  // A moved-from string has no certain content, so it is emptied explicitly.
  held_.clear();
  all.append(bytes);
  std::string_view rest = all;
  std::vector<ConsoleOperation> out;
  auto addText = [&out](std::string_view text) {
    if (text.empty()) return;
    // Text on both sides of a dropped code joins into one operation.
    if (out.empty() || out.back().kind != Kind::kText) out.push_back(operation(Kind::kText));
    out.back().text.append(text);
  };
  while (!rest.empty()) {
    const std::size_t escape = rest.find(kEscape);
    addText(rest.substr(0, escape));
    if (escape == std::string_view::npos) break;
    rest.remove_prefix(escape);
    // An escape alone does not yet tell which code it starts, so it waits for more bytes.
    if (rest.size() < 2) break;
    if (rest[1] == 'D') {
      out.push_back(operation(Kind::kIndex));
      rest.remove_prefix(2);
      continue;
    }
    if (rest[1] != '[') {
      rest.remove_prefix(2);  // a code of no use here
      continue;
    }
    // Digits, ';' and '?' all lie below 0x40, so the first byte from 0x40 to 0x7e ends the code.
    // In "\x1b[12;80H" that is H at 7, with "12;80" before it.
    std::size_t final = 2;
    while (final < rest.size() && (rest[final] < 0x40 || rest[final] > 0x7e)) ++final;
    if (final == rest.size()) break;
    readControl(rest.substr(2, final - 2), rest[final], out);
    rest.remove_prefix(final + 1);
  }
  held_.assign(rest);
  return out;
}

void ConsoleCodeReader::readControl(std::string_view parameters, char final,
                                    std::vector<ConsoleOperation>& out) {
  if (parameters == "?25" && (final == 'l' || final == 'h')) {
    out.push_back(operation(final == 'l' ? Kind::kHideCursor : Kind::kShowCursor));
    return;
  }
  // Other '?' codes are dropped here, before their letter could be taken for a plain code's.
  if (!parameters.empty() && parameters.front() == '?') return;
  const std::vector<int> values = numbers(parameters);
  switch (final) {
    case 'H':
    case 'f': {
      ConsoleOperation move = operation(Kind::kMoveCursor);
      // Positions start at 1, so a missing or zero number becomes 1: "\x1b[H" moves to 1, 1.
      move.row = std::max(values[0], 1);
      move.column = values.size() > 1 ? std::max(values[1], 1) : 1;
      out.push_back(move);
      return;
    }
    case 'J':
      if (values[0] == 2) out.push_back(operation(Kind::kEraseScreen));
      return;
    case 'K':
      if (values[0] == 2) out.push_back(operation(Kind::kEraseLine));
      return;
    case 'r': {
      ConsoleOperation region = operation(Kind::kScrollRegion);
      // Without two numbers both fields stay 0, which stands for the whole window.
      if (values.size() > 1) {
        region.row = values[0];
        region.column = values[1];
      }
      out.push_back(region);
      return;
    }
    case 'm': {
      readColours(parameters);
      ConsoleOperation colours = operation(Kind::kAttribute);
      colours.attribute = attribute_;
      // Each operation carries the full attribute, so the later of two in a row can replace the
      // earlier with nothing lost.
      if (out.empty() || out.back().kind != Kind::kAttribute) {
        out.push_back(colours);
      } else {
        out.back() = colours;
      }
      return;
    }
    default:
      return;
  }
}

void ConsoleCodeReader::readColours(std::string_view parameters) {
  // Order matters: from 0x07, "0;97;41;5" goes through 0x07, 0x0f and 0x4f to 0xcf.
  for (const int code : numbers(parameters)) {
    if (code == 0) {
      attribute_ = plainAttribute_;
    } else if (code == 1) {
      attribute_ |= kForegroundBright;
    } else if (code == 5) {
      attribute_ |= kBackgroundBright;
    } else if (code == 22) {
      attribute_ &= ~kForegroundBright;
    } else if (code == 25) {
      attribute_ &= ~kBackgroundBright;
    } else if (code >= 30 && code <= 37) {
      // Only the three colour bits change; brightness set earlier by 1 stays.
      attribute_ = (attribute_ & ~0x07) | colour(code, 30);
    } else if (code == 39) {
      // Takes brightness from the plain attribute too, unlike 30 to 37.
      attribute_ = (attribute_ & ~0x0f) | (plainAttribute_ & 0x0f);
    } else if (code >= 40 && code <= 47) {
      attribute_ = (attribute_ & ~0x70) | (colour(code, 40) << 4);
    } else if (code == 49) {
      attribute_ = (attribute_ & ~0xf0) | (plainAttribute_ & 0xf0);
    } else if (code >= 90 && code <= 97) {
      // Brightness belongs to the colour here: 94 gives 1 | 0x08 = 0x09.
      attribute_ = (attribute_ & ~0x0f) | colour(code, 90) | kForegroundBright;
    } else if (code >= 100 && code <= 107) {
      attribute_ = (attribute_ & ~0xf0) | (colour(code, 100) << 4) | kBackgroundBright;
    }
  }
}

}  // namespace zel
