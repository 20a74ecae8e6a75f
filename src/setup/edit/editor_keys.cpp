/*
 * Turns typed bytes into a list of keys. `keysOf` walks the text once: an ESC hands the position
 * to `readCode`, which adds at most one key and returns where the next begins; some control bytes
 * map to keys directly, and printable bytes become characters. Two tables give the meaning of most
 * escape codes, and an unknown code adds no key. Nothing is carried from one call to the next.
 */
#include "setup/edit/editor_keys.h"

namespace zel {
namespace {

constexpr char kEsc = '\x1b';

struct FinalKey {
  char final;
  KeyName name;
};

// ESC [ x and ESC O x, x the final byte.
constexpr FinalKey kFinalKeys[] = {
    {'A', KeyName::kUp},   {'B', KeyName::kDown}, {'C', KeyName::kRight},   {'D', KeyName::kLeft},
    {'H', KeyName::kHome}, {'F', KeyName::kEnd},  {'Z', KeyName::kBackTab}, {'P', KeyName::kHelp},
};

struct NumberKey {
  int number;
  KeyName name;
};

// ESC [ n ~.
constexpr NumberKey kNumberKeys[] = {
    {1, KeyName::kHome},   {7, KeyName::kHome},     {4, KeyName::kEnd},    {8, KeyName::kEnd},
    {5, KeyName::kPageUp}, {6, KeyName::kPageDown}, {3, KeyName::kDelete}, {11, KeyName::kHelp},
};

void addFinal(std::vector<Key>& keys, char final) {
  for (const FinalKey& row : kFinalKeys)
    if (row.final == final) keys.push_back({row.name, {}});
}

void addNumbered(std::vector<Key>& keys, int number) {
  for (const NumberKey& row : kNumberKeys)
    if (row.number == number) keys.push_back({row.name, {}});
}

// The length of the UTF-8 character that `lead` begins.
std::size_t characterLength(unsigned char lead) {
  // A stray continuation byte (0x80 to 0xBF) falls through to 1, so the walk still moves on; 0xC3
  // gives 2.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// One code after ESC at `at` (just past the ESC); returns where the next key begins.
std::size_t readCode(const Text& typed, std::size_t at, std::vector<Key>& keys) {
  // Without a code after it, ESC is the Escape key and the byte that follows stays unread: ESC x
  // gives Escape, then the character x.
  if (at >= typed.size() || (typed[at] != '[' && typed[at] != 'O')) {
    keys.push_back({KeyName::kEscape, {}});
    return at;
  }
  const bool keypad = typed[at] == 'O';
  ++at;
  // The Linux console's F1 is ESC [ [ A.
  if (!keypad && at + 1 < typed.size() && typed[at] == '[') {
    if (typed[at + 1] == 'A') keys.push_back({KeyName::kHelp, {}});
    return at + 2;
  }
  // Only the number before the first semicolon counts: ESC [ 3 ; 5 ~ leaves 3, which is Delete.
  // Without digits it stays -1, which no table row has.
  int first = -1;
  bool firstDone = false;
  while (at < typed.size() && ((typed[at] >= '0' && typed[at] <= '9') || typed[at] == ';')) {
    if (typed[at] == ';') {
      firstDone = true;
    } else if (!firstDone) {
      first = (first < 0 ? 0 : first * 10) + (typed[at] - '0');
    }
    ++at;
  }
  // A code cut off by the end of the text adds no key.
  if (at >= typed.size()) return at;
  const char final = typed[at];
  if (final == '~') {
    addNumbered(keys, first);
  } else if (!keypad && final == 'M') {
    return at + 4 <= typed.size() ? at + 4 : typed.size();  // a mouse report's three bytes
  } else {
    // The number is ignored here, so ESC [ 1 ; 5 A is plain Up.
    addFinal(keys, final);
  }
  return at + 1;
}

}  // namespace

std::vector<Key> keysOf(const Text& typed) {
  std::vector<Key> keys;
  std::size_t at = 0;
  while (at < typed.size()) {
    const auto byte = static_cast<unsigned char>(typed[at]);
    if (byte == static_cast<unsigned char>(kEsc)) {
      at = readCode(typed, at + 1, keys);
      continue;
    }
    ++at;
    switch (byte) {
      case '\r':
      case '\n':
        keys.push_back({KeyName::kEnter, {}});
        // CR LF from a pasted line is one Enter.
        if (byte == '\r' && at < typed.size() && typed[at] == '\n') ++at;
        continue;
      case '\t':
        keys.push_back({KeyName::kTab, {}});
        continue;
      case 0x7F:
      case 0x08:
        keys.push_back({KeyName::kBackspace, {}});
        continue;
      case 0x03:
        keys.push_back({KeyName::kInterrupt, {}});
        continue;
      case 0x13:
        keys.push_back({KeyName::kSave, {}});
        continue;
      default:
        break;
    }
    if (byte < 0x20) continue;
    const std::size_t length = characterLength(byte);
    // `at` is already past the lead byte, hence the minus one. `substr` stops at the end of the
    // text, so a cut-off character is passed on short.
    keys.push_back({KeyName::kCharacter, typed.substr(at - 1, length)});
    at += length - 1;
  }
  return keys;
}

}  // namespace zel
