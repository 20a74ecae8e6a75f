// The bytes terminals send for the editor's keys, as the Linux terminal, tmux and
// the Windows console in its VT input mode send them.
#include "setup/edit/editor_keys.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

using K = KeyName;

TEST(EditorKeys, ReadsTheKeysOfEachTerminalsCodes) {
  const struct {
    const char* bytes;
    std::vector<Key> keys;
  } cases[] = {
      {"\x1b[A\x1b[B\x1b[C\x1b[D", {{K::kUp, ""}, {K::kDown, ""}, {K::kRight, ""}, {K::kLeft, ""}}},
      // The keypad's application mode, which the editor asks for.
      {"\x1bOA\x1bOH\x1bOF\x1bOP", {{K::kUp, ""}, {K::kHome, ""}, {K::kEnd, ""}, {K::kHelp, ""}}},
      {"\x1b[5~\x1b[6~\x1b[1~\x1b[4~\x1b[7~\x1b[8~\x1b[3~",
       {{K::kPageUp, ""},
        {K::kPageDown, ""},
        {K::kHome, ""},
        {K::kEnd, ""},
        {K::kHome, ""},
        {K::kEnd, ""},
        {K::kDelete, ""}}},
      {"\x1b[11~\x1b[[A", {{K::kHelp, ""}, {K::kHelp, ""}}},  // F1 of rxvt and the Linux console
      {"\x1b[1;5A", {{K::kUp, ""}}},                          // with Ctrl held: still Up
      {"\x1b[Z\t", {{K::kBackTab, ""}, {K::kTab, ""}}},
      {"\x1b", {{K::kEscape, ""}}},
      {"\x1bx", {{K::kEscape, ""}, {K::kCharacter, "x"}}},
      {"\r\n\r\n", {{K::kEnter, ""}, {K::kEnter, ""}}},  // CR LF is one Enter
      {"\n", {{K::kEnter, ""}}},
      {"\x7f\x08\x03\x13",
       {{K::kBackspace, ""}, {K::kBackspace, ""}, {K::kInterrupt, ""}, {K::kSave, ""}}},
      {"a\xC3\xA9\xE2\x94\x82",
       {{K::kCharacter, "a"}, {K::kCharacter, "\xC3\xA9"}, {K::kCharacter, "\xE2\x94\x82"}}},
      // Insert, F5, a mouse report and bare control bytes are nothing to the editor.
      {"\x1b[2~\x1b[15~\x1b[M !!\x01\x1a", {}},
      {"\x1b[", {}},  // cut short: nothing, never a read past the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(keysOf(c.bytes), c.keys);
  }
}

}  // namespace
}  // namespace zel
