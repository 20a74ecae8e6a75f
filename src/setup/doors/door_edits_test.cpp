/*
 * Runs each edit and compares the result byte for byte with a text put together by hand from a
 * 25-byte description and 29 bytes of usage. One table holds the cases: complete and short old
 * records, and names that fit, fill the field or overflow once marked.
 */
#include "setup/doors/door_edits.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

// A used door: JOHN SMITH, 12345 uses (1, 23, 45), last at 09:05 on 12-31.
const Text kUsage = Text("JOHN SMITH") + Text(12, ' ') + "\x01\x17\x2D" + "\x09\x05" + "\x0C\x1F";
const Text kChessUsed = Text("Chess Club") + Text(15, ' ') + kUsage;
// 22 blanks for the last user, then 3 zero bytes for the uses and 2 each for time and date.
const Text kNoUsage = Text(22, ' ') + Text(7, '\0');

TEST(DoorEdits, WriteCompleteDoorTexts) {
  struct Case {
    const char* name;
    Text made;
    Text expected;
  };
  const Case cases[] = {
      {"new", newDoorText("Chess Club"), Text("Chess Club") + Text(15, ' ') + kNoUsage},
      {"new, 25 characters", newDoorText("1234567890123456789012345"),
       "1234567890123456789012345" + kNoUsage},
      {"described keeps the use", describedDoorText(kChessUsed, "Chess Masters"),
       Text("Chess Masters") + Text(12, ' ') + kUsage},
      {"described short record starts afresh", describedDoorText("Chess", "Chess Masters"),
       Text("Chess Masters") + Text(12, ' ') + kNoUsage},
      {"deleted keeps the old name and the use", deletedDoorText(kChessUsed),
       Text("DELETED Chess Club") + Text(7, ' ') + kUsage},
      {"deleted long name is cut", deletedDoorText("1234567890123456789012345" + kUsage),
       "DELETED 12345678901234567" + kUsage},
      {"deleted short record", deletedDoorText(""), Text("DELETED") + Text(18, ' ') + kNoUsage},
      {"reset", resetDoorText(kChessUsed), Text("Chess Club") + Text(15, ' ') + kNoUsage},
      {"reset keeps the marker", resetDoorText(Text("DELETED Chess Club") + Text(7, ' ') + kUsage),
       Text("DELETED Chess Club") + Text(7, ' ') + kNoUsage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 25 + 22 + 3 + 2 + 2 = 54. ASSERT leaves the test at the first wrong size, before the
    // contents are compared.
    ASSERT_EQ(c.made.size(), 54u);
    EXPECT_EQ(c.made, c.expected);
  }
}

}  // namespace
}  // namespace zel
