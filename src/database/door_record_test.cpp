#include "database/door_record.h"

#include <gtest/gtest.h>

#include "foundation/run_error.h"

namespace zel {
namespace {

// A 54-byte door text with the given times-used, time and date bytes.
Text doorText(const Text& usageBytes) {
  return Text("Chess Club               ") + "JOHN SMITH            " + usageBytes;
}

TEST(DoorRecord, DecodesEveryField) {
  const auto record = decodeDoor(doorText(Text("\x00\x04\xD2\x09\x05\x0C\x1F", 7)));
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->description, "Chess Club               ");
  EXPECT_EQ(record->lastUser, "JOHN SMITH            ");
  EXPECT_EQ(record->timesUsed, "4210");  // "00" "04" "210": a stray byte keeps its digits
  EXPECT_EQ(record->lastTime, "09:05");
  EXPECT_EQ(record->lastDate, "12-31");
}

TEST(DoorRecord, TimesUsedLosesLeadingZeros) {
  const struct {
    Text bytes;
    const char* shown;
  } cases[] = {
      {Text("\x00\x00\x0C", 3), "12"},     {Text("\x00\x00\x00", 3), "0"},
      {Text("\x09\x63\x63", 3), "99999"},  {Text("\x63\x63\x63", 3), "999999"},
      {Text("\x01\x7B\x04", 3), "112304"},  // "01" "123" "04"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const auto record = decodeDoor(doorText(c.bytes + Text(4, '\0')));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->timesUsed, c.shown);
    EXPECT_EQ(record->lastTime, "00:00");
    EXPECT_EQ(record->lastDate, "00-00");
  }
}

// A stray byte of 100 or more has three digits: the time and date show the first
// two digits of the pair's bytes and the last two.
TEST(DoorRecord, TimeAndDateOfStrayBytes) {
  const struct {
    Text bytes;  // hour, minute, month, day
    const char* time;
    const char* date;
  } cases[] = {
      {Text("\x7B\x05\x09\xC8", 4), "12:05", "09-00"},  // "12305", "09200"
      {Text("\xFF\xFF\x64\x64", 4), "25:55", "10-00"},  // "255255", "100100"
      {Text("\x63\x63\x00\x00", 4), "99:99", "00-00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    const auto record = decodeDoor(doorText(Text(3, '\0') + c.bytes));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->lastTime, c.time);
    EXPECT_EQ(record->lastDate, c.date);
  }
}

// One record decoded door after door keeps no field of the door before, and a text
// too short to decode leaves every field empty.
TEST(DoorRecord, DecodingIntoAReusedRecord) {
  DoorRecord record;
  ASSERT_TRUE(decodeDoor(doorText(Text("\x01\x7B\x04\x17\x3B\x0C\x1F", 7)), record));
  EXPECT_EQ(record.timesUsed, "112304");
  ASSERT_TRUE(decodeDoor(Text("Dice", 4) + Text(21, ' ') + Text("AL", 2) + Text(20, ' ') +
                             Text("\x00\x00\x07\x00\x05\x01\x02", 7),
                         record));
  EXPECT_EQ(record.description, "Dice                     ");
  EXPECT_EQ(record.lastUser, "AL                    ");
  EXPECT_EQ(record.timesUsed, "7");
  EXPECT_EQ(record.lastTime, "00:05");
  EXPECT_EQ(record.lastDate, "01-02");
  EXPECT_FALSE(decodeDoor(Text("DELETED"), record));
  for (const Text* field : {&record.description, &record.lastUser, &record.timesUsed,
                            &record.lastTime, &record.lastDate}) {
    EXPECT_EQ(*field, "");
  }
}

TEST(DoorRecord, ShortTextsAreNotDecodable) {
  for (const Text& text : {Text(), Text("DELETED"), doorText(Text(6, '\0'))}) {
    SCOPED_TRACE(text.size());
    EXPECT_FALSE(decodeDoor(text).has_value());
  }
}

TEST(DoorRecord, DeletedMarker) {
  EXPECT_TRUE(isDeletedDoor("DELETED"));
  EXPECT_TRUE(isDeletedDoor("DELETED" + Text(47, ' ')));
  EXPECT_FALSE(isDeletedDoor("Deleted door"));
  EXPECT_FALSE(isDeletedDoor("DELETE"));
  EXPECT_FALSE(isDeletedDoor(""));
  // A deleted door is still a full record for the decoder.
  EXPECT_TRUE(decodeDoor("DELETED" + Text(47, '\0')).has_value());
}

TEST(DoorRecord, ComposesAFullDoorText) {
  EXPECT_EQ(fitToWidth("ABC", 5), "ABC  ");
  EXPECT_EQ(fitToWidth("ABCDEFG", 5), "ABCDE");
  EXPECT_EQ(
      composeDoorText("Chess Club", "JOHN SMITH", Text("\x00\x00\x2A", 3), Text("\x09\x05", 2),
                      Text("\x0C\x1F", 2)),
      "Chess Club               JOHN SMITH            " + Text("\x00\x00\x2A\x09\x05\x0C\x1F", 7));
  try {
    composeDoorText("x", "y", Text("\x00\x00", 2), Text(2, '\0'), Text(2, '\0'));
    FAIL() << "a two-byte times-used field was accepted";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code, 5);
  }
}

}  // namespace
}  // namespace zel
