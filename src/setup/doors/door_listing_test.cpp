#include "setup/doors/door_listing.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace zel {
namespace {

// Three doors: one used by a caller whose name holds a quote, a comma and an
// escape byte, one deleted, one whose record is too short to be a door.
DoorListing sampleListing() {
  const Text used = Text("Caf\x82 \"Chess\", Club") + Text(7, ' ') + "O'NEIL, \"JO\"\x1B" +
                    Text(9, ' ') + Text("\x00\x01\x02", 3) + "\x09\x05" + "\x0C\x1F";
  const Text deleted = Text("DELETED Trivia") + Text(11, ' ') + Text(22, ' ') + Text(7, '\0');
  DoorListing listing;
  listing.databaseName = "/srv/zel/ZEL.DAT";
  listing.recordCount = 4;
  listing.doors = {listedDoor(1, used), listedDoor(2, deleted), listedDoor(3, "Short")};
  return listing;
}

TEST(DoorListing, DecodesWhatTheMenuShows) {
  const DoorListing listing = sampleListing();
  const ListedDoor& used = listing.doors[0];
  EXPECT_EQ(used.description, "Caf\x82 \"Chess\", Club");
  EXPECT_EQ(used.lastUser, "O'NEIL, \"JO\"\x1B");
  EXPECT_EQ(used.timesUsed, "102");
  EXPECT_EQ(used.lastTime, "09:05");
  EXPECT_EQ(used.lastDate, "12-31");
  EXPECT_FALSE(used.deleted);
  EXPECT_TRUE(listing.doors[1].deleted);
  EXPECT_TRUE(listing.doors[2].damaged);
}

TEST(DoorListing, Json) {
  using nlohmann::json;
  EXPECT_EQ(json::parse(jsonListing(sampleListing())), json::parse(R"({
    "database": "/srv/zel/ZEL.DAT",
    "recordCount": 4,
    "doors": [
      {"number": 1, "description": "Caf\u00e9 \"Chess\", Club",
       "lastUser": "O'NEIL, \"JO\"\u2190", "timesUsed": 102, "lastTime": "09:05",
       "lastDate": "12-31", "deleted": false, "damaged": false},
      {"number": 2, "description": "DELETED Trivia", "lastUser": "", "timesUsed": 0,
       "lastTime": "00:00", "lastDate": "00-00", "deleted": true, "damaged": false},
      {"number": 3, "description": null, "lastUser": null, "timesUsed": null, "lastTime": null,
       "lastDate": null, "deleted": false, "damaged": true}
    ]})"));
  // The fields in the order a reader sees them, one to a line.
  EXPECT_EQ(jsonListing(sampleListing()).substr(0, 68),
            "{\n  \"database\": \"/srv/zel/ZEL.DAT\",\n  \"recordCount\": 4,\n  \"doors\": [");
  DoorListing empty;
  empty.databaseName = "ZEL.DAT";
  empty.recordCount = 1;
  EXPECT_EQ(jsonListing(empty),
            "{\n  \"database\": \"ZEL.DAT\",\n  \"recordCount\": 1,\n  \"doors\": []\n}\n");
}

TEST(DoorListing, Csv) {
  EXPECT_EQ(csvListing(sampleListing()),
            "number,description,lastUser,timesUsed,lastTime,lastDate,deleted,damaged\n"
            "1,\"Caf\xC3\xA9 \"\"Chess\"\", Club\",\"O'NEIL, \"\"JO\"\"\xE2\x86\x90\",102,09:05,"
            "12-31,false,false\n"
            "2,DELETED Trivia,,0,00:00,00-00,true,false\n"
            "3,,,,,,false,true\n");
}

// Callers choose their names: a text a spreadsheet would evaluate gets a "'"
// before it, quoted as any text is where it needs quotes.
TEST(DoorListing, CsvFieldsAreNeverFormulas) {
  const struct {
    Text cp437;
    Text field;
  } cases[] = {
      {"=cmd|'/c calc'!A1", "'=cmd|'/c calc'!A1"},
      {"+SUM(1+1)", "'+SUM(1+1)"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      // A tab or a CR never comes out as such: CP437's control bytes are glyphs.
      {"\tTAB", "\xE2\x97\x8BTAB"},
      {"\rCR",
       "\xE2\x99\xAA"
       "CR"},
      {"=A1,B1", "\"'=A1,B1\""},
      {"A=1", "A=1"},
      {" =1", "\" =1\""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cp437);
    EXPECT_EQ(csvField(c.cp437), c.field);
  }
}

TEST(DoorListing, TableForPeople) {
  const Text heading =
      "   #  Description                Last user               Times used  Last used\n";
  EXPECT_EQ(humanListing(sampleListing(), GlyphEncoding::kUtf8),
            "/srv/zel/ZEL.DAT: record count 4, 3 doors (1 deleted)\n\n" + heading +
                "   1  Caf\xC3\xA9 \"Chess\", Club" + Text(9, ' ') + "O'NEIL, \"JO\"\xE2\x86\x90" +
                Text(11, ' ') + "       102  09:05 12-31\n" + "   2  DELETED Trivia" +
                Text(37, ' ') + "         0  00:00 00-00  deleted\n" +
                "   3  (damaged record: too short to hold a door)\n");
  // A CP437 terminal gets the CP437 bytes as they are, control bytes as "?"; any
  // other ASCII stand-ins, so no byte 0x80-0x9F reaches a terminal that may read
  // it as a control.
  const Text raw = humanListing(sampleListing(), GlyphEncoding::kRawBytes);
  EXPECT_NE(raw.find("   1  Caf\x82 \"Chess\", Club" + Text(9, ' ') + "O'NEIL, \"JO\"?  "),
            Text::npos)
      << raw;
  const Text ascii = humanListing(sampleListing(), GlyphEncoding::kAscii);
  EXPECT_NE(ascii.find("   1  Caf? \"Chess\", Club" + Text(9, ' ') + "O'NEIL, \"JO\"?  "),
            Text::npos)
      << ascii;
  DoorListing empty;
  empty.databaseName = "ZEL.DAT";
  empty.recordCount = 1;
  EXPECT_EQ(humanListing(empty, GlyphEncoding::kUtf8), "ZEL.DAT: record count 1, no doors\n");
}

}  // namespace
}  // namespace zel
