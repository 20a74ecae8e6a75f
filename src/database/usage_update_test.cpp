/*
 * Runs updateUsage against a real ZEL.DAT in a temporary directory and compares the bytes left on
 * disk, with the clock pinned and the status messages captured. Each case writes a header and two
 * door records, makes one or more updates through the fixture, then reads the file back. A door's
 * text starts 2 bytes into its 56-byte record: 25 of description, 22 of last user, 3 of count, 2
 * of time and 2 of date, which is where the offsets in the checks come from.
 */
#include "database/usage_update.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "database/database_test_files.h"
#include "foundation/run_error.h"
#include "host/clock.h"
#include "support/recording_display.h"
#include "support/run_error_code.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::fileBytes;
using testing::record;

// The explicit length 2 is needed because the first byte is NUL, which would otherwise end the
// literal at once.
const std::string kHeader = record(std::string("\x00\x03", 2) + "SETUP header");
const std::string kChess = "Chess Club               ";  // 25 characters
const std::string kOldUser = "ANNE OLDCALLER        ";   // 22 characters

class UsageUpdate : public ::testing::Test {
 protected:
  // A pinned clock makes the stored time and date predictable; TearDown lifts it so that the
  // reading does not carry over into other tests.
  void SetUp() override { setClockForTesting(readingAt(1993, 12, 31, 9, 5, 7, 0)); }
  void TearDown() override { setClockForTesting(std::nullopt); }

  // Writes ZEL.DAT: the header, then door 1 and door 2 with the given texts.
  void writeDatabase(const std::string& door1, const std::string& door2) {
    directory.write("ZEL.DAT", kHeader + record(door1) + record(door2));
  }

  // The database lives only for this call, so a recorded use does not keep it open while the test
  // reads the file. A test that needs the open database or the clock reading calls updateUsage
  // itself.
  UsageOutcome update(double doorNumber, const Text& caller) {
    DoorDatabase database;
    return updateUsage(directory.path().string(), static_cast<float>(doorNumber), caller, display,
                       database);
  }

  // Gives the code of the RunError, or 0 when the update threw nothing, so an unexpected success
  // shows up as a mismatch.
  std::uint16_t failureOf(double doorNumber, const Text& caller = "JOHN SMITH") {
    try {
      update(doorNumber, caller);
    } catch (const RunError& error) {
      return error.code;
    }
    return 0;
  }

  testing::TempDirectory directory;
  testing::RecordingDisplay display;
};

TEST_F(UsageUpdate, RaisesTheCountAndStoresCallerTimeAndDate) {
  const std::string door1 = "Checkers                 " + kOldUser + std::string(7, '\x01');
  writeDatabase(door1, kChess + kOldUser + std::string("\x00\x00\x29\x01\x02\x03\x04", 7));

  EXPECT_EQ(update(2, "JOHN SMITH"), UsageOutcome::kRecorded);

  // The count goes from 0x29 to 0x2A, that is 41 to 42. The time is hour 9, minute 5 and the date
  // month 12, day 31; neither the seconds nor the year of the pinned reading is stored.
  const std::string door2 = kChess + "JOHN SMITH            " +
                            std::string(
                                "\x00\x00\x2A"
                                "\x09\x05"
                                "\x0C\x1F",
                                7);
  // Comparing the whole file also proves that the header and door 1 kept their bytes.
  EXPECT_EQ(fileBytes(directory / "ZEL.DAT"), kHeader + record(door1) + record(door2));
  EXPECT_EQ(display.shown,
            (std::vector<std::string>{" Calculating Door Use...\n", " UpDating DataBase...\n"}));
}

TEST_F(UsageUpdate, CallerNameIsCutOrPaddedTo22) {
  const struct {
    Text caller;
    std::string stored;
  } cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "ABCDEFGHIJKLMNOPQRSTUV"},
      {"", std::string(22, ' ')},
      {"EXACTLY TWENTY-TWO ABC", "EXACTLY TWENTY-TWO ABC"},
      {"@X0Fodd@", "@X0Fodd@              "},  // the database keeps the name as read
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caller);
    writeDatabase(kChess + kOldUser + std::string(7, '\0'), "");
    update(1, c.caller);
    // Skips the 56-byte header, the 2 bytes before the text and the 25-character description to
    // reach the user field of door 1.
    EXPECT_EQ(fileBytes(directory / "ZEL.DAT").substr(56 + 2 + 25, 22), c.stored);
  }
}

// The reading handed back is the one the record shows, so that the history's line
// of the use never says 23:05:59 beside a record that says 23:06.
TEST_F(UsageUpdate, TheTimeIsTheRoundedTimeTextOfOneReading) {
  setClockForTesting(readingAt(1994, 3, 12, 23, 5, 59, 50));  // 23:06:00 when rounded
  writeDatabase(kChess + kOldUser + std::string(7, '\0'), "");
  DoorDatabase database;
  ClockReading recordedAt;
  updateUsage(directory.path().string(), 1.0F, "JOHN SMITH", display, database, &recordedAt);
  database.close();
  // Offset 50 is 25 + 22 + 3, the first time byte. 0x17 0x06 is 23:06 and 0x03 0x0C is March 12,
  // so the half second carried into the minute.
  EXPECT_EQ(fileBytes(directory / "ZEL.DAT").substr(56 + 2 + 50, 4),
            std::string("\x17\x06\x03\x0C", 4));
  EXPECT_EQ(recordedAt, readingAt(1994, 3, 12, 23, 6, 0, 0));
}

TEST_F(UsageUpdate, CounterStopsAt999999) {
  // Each count byte holds two decimal digits: 0x63 0x63 0x62 is 99 99 98, or 999998, so one more
  // use still fits.
  writeDatabase(kChess + kOldUser + std::string("\x63\x63\x62\x01\x02\x03\x04", 7), "");
  update(1, "JOHN SMITH");
  const std::string atMaximum = fileBytes(directory / "ZEL.DAT");
  EXPECT_EQ(atMaximum.substr(56 + 2 + 47, 3), "\x63\x63\x63");

  // The successful update left its messages here; without clearing them the last check would see
  // both runs.
  display.shown.clear();
  EXPECT_EQ(failureOf(1, "SOMEONE ELSE"), 5);
  EXPECT_EQ(fileBytes(directory / "ZEL.DAT"), atMaximum);
  // The second message is absent: the full counter is noticed before the rewriting is announced.
  EXPECT_EQ(display.shown, std::vector<std::string>{" Calculating Door Use...\n"});
}

TEST_F(UsageUpdate, DatabaseWithoutAHeaderIsDeletedAndSetupIsAskedFor) {
  // 55 is one byte less than a record, the longest file that still counts as having no header.
  for (std::size_t size : {std::size_t{0}, std::size_t{55}}) {
    SCOPED_TRACE(size);
    directory.write("ZEL.DAT", std::string(size, '\x01'));
    display.shown.clear();
    EXPECT_EQ(update(1, "JOHN SMITH"), UsageOutcome::kSetupMissing);
    EXPECT_FALSE(directory.exists("ZEL.DAT"));
    EXPECT_EQ(display.shown,
              (std::vector<std::string>{" Calculating Door Use...\n", "<setup missing>"}));
  }
  // A missing database is created by the open and removed again.
  EXPECT_EQ(update(1, "JOHN SMITH"), UsageOutcome::kSetupMissing);
  EXPECT_FALSE(directory.exists("ZEL.DAT"));
}

TEST_F(UsageUpdate, DoorNumbersBelowOneAreRefusedWith63) {
  writeDatabase(kChess + kOldUser + std::string(7, '\0'), "");
  const std::string before = fileBytes(directory / "ZEL.DAT");
  // 0.4 covers a fraction between zero and the first door, which is refused like zero and the
  // negative number.
  for (double doorNumber : {0.0, -3.0, 0.4}) {
    SCOPED_TRACE(doorNumber);
    EXPECT_EQ(failureOf(doorNumber), 63);
    EXPECT_EQ(fileBytes(directory / "ZEL.DAT"), before);
  }
}

TEST_F(UsageUpdate, ShortRecordOrRecordPastTheEndIsCode5) {
  // Door 1 holds 49 bytes, one short of the times-used bytes; door 3 is past the end.
  writeDatabase(kChess + kOldUser + "\x01\x02", kChess + kOldUser + std::string(7, '\0'));
  const std::string before = fileBytes(directory / "ZEL.DAT");
  for (double doorNumber : {1.0, 3.0}) {
    SCOPED_TRACE(doorNumber);
    EXPECT_EQ(failureOf(doorNumber), 5);
    EXPECT_EQ(fileBytes(directory / "ZEL.DAT"), before);
    // Raised by the update's own check, named for the error handler all the same.
    EXPECT_EQ(testing::runErrorFile([&] { update(doorNumber, "JOHN SMITH"); }),
              directory.path().string() + "\\ZEL.DAT");
  }
}

}  // namespace
}  // namespace zel
