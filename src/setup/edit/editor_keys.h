// The keys of the editor, read from the bytes a terminal sends for them: the VT
// codes of the Linux terminal and of the Windows console in its VT input mode.
#pragma once

#include <vector>

#include "foundation/text/text.h"

namespace zel {

enum class KeyName {
  kCharacter,  // a typed character: its UTF-8 in Key::text
  kUp,
  kDown,
  kLeft,
  kRight,
  kPageUp,
  kPageDown,
  kHome,
  kEnd,
  kEnter,
  kEscape,
  kTab,
  kBackTab,
  kBackspace,
  kDelete,
  kHelp,       // F1
  kSave,       // Ctrl-S
  kInterrupt,  // Ctrl-C
};

struct Key {
  KeyName name = KeyName::kCharacter;
  Text text;
  friend bool operator==(const Key&, const Key&) = default;
};

// The keys of `typed`, one read's bytes: an Esc with nothing after it is the Esc
// key; codes the editor has no use for (Insert, F2 and on, mouse reports, bare
// control bytes) are left out.
std::vector<Key> keysOf(const Text& typed);

}  // namespace zel
