/*
 * Checks record files through their public calls, comparing results with the bytes on disk.
 * Records are numbered from 1 and have a fixed length; a text record starts with a two-byte
 * length, least significant byte first, followed by the text. Most tests prepare ZEL.DAT, open it
 * through file_, and then look at a text, an error code or the raw file. Reads past the end give
 * zeros, while writes grow the file just as far as their own bytes reach. Error codes are compared
 * as numbers, with 0 for a call that succeeded.
 */
#include "foundation/files/record_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/files/record_file_test_fixture.h"
#include "support/run_error_code.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::runErrorCode;
using testing::TempDirectory;

TEST_F(RecordFileTest, MissingFileIsCreatedEmpty) {
  file_.open(path(), 56);
  EXPECT_EQ(file_.sizeInBytes(), 0u);
  file_.close();
  EXPECT_TRUE(directory_.exists("ZEL.DAT"));
  EXPECT_EQ(read(), "");
}

// A missing file gives 53 and a missing directory 76, and neither failure leaves file_ open.
TEST_F(RecordFileTest, MissingFileRefusedCreatesNothing) {
  EXPECT_EQ(runErrorCode([&] { file_.open(path(), 56, RecordFile::Missing::kRefuse); }), 53);
  EXPECT_FALSE(directory_.exists("ZEL.DAT"));
  EXPECT_EQ(runErrorCode([&] { file_.open(path("NODIR/ZEL.DAT"), 56); }), 76);
  EXPECT_FALSE(file_.isOpen());
}

// The length is refused before the file is created, so a bad call leaves no empty ZEL.DAT behind.
TEST_F(RecordFileTest, RecordLengthBelowOne) {
  for (const std::int32_t length : {0, -1}) {
    SCOPED_TRACE(length);
    EXPECT_EQ(runErrorCode([&] { file_.open(path(), length); }), 5);
  }
  EXPECT_FALSE(directory_.exists("ZEL.DAT"));
}

TEST_F(RecordFileTest, ReadsPastTheEndAreZeros) {
  file_.open(path(), 144);
  EXPECT_EQ(file_.readRecord(1), std::string(144, '\0'));
  file_.close();

  // A record that the file ends inside: its tail reads as zeros.
  write(std::string(60, 'a'));
  file_.open(path(), 56);
  // Of 60 bytes, record 1 takes 56, which leaves 4 for record 2 and none for record 3.
  EXPECT_EQ(file_.readRecord(2), std::string(4, 'a') + std::string(52, '\0'));
  EXPECT_EQ(file_.readRecord(3), std::string(56, '\0'));
}

TEST_F(RecordFileTest, ReadText) {
  struct Case {
    std::string bytes;  // the file
    std::int32_t record;
    int code;
    std::string text;
  };
  const std::string second = std::string(
      "\x03\x00"
      "ABC",
      5);
  // A record of 56 bytes has room for 54 of text after its length. 0x36 is 54 and just fits; 0x37
  // is 55 and gives 59, as does FF FF. Record numbers below 1 give 63 even on an empty file.
  const Case cases[] = {
      {std::string(112, 'x'), 3, 0, ""},
      {"", 1, 0, ""},
      {std::string(56, 'x') + second, 2, 0, "ABC"},
      {std::string("\x36\x00", 2) + std::string(54, 'L'), 1, 0, std::string(54, 'L')},
      {std::string("\x37\x00", 2), 1, 59, ""},
      {"\xFF\xFF", 1, 59, ""},
      // Text bytes past the end of the file read as zeros; a lone length byte too.
      {std::string("\x04\x00"
                   "AB",
                   4),
       1, 0, std::string("AB\0\0", 4)},
      {"\x01", 1, 0, std::string(1, '\0')},
      {"", 0, 63, ""},
      {"", -1, 63, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes.substr(0, 8)) + " record " +
                 std::to_string(c.record));
    TempDirectory directory;
    directory.write("R.DAT", c.bytes);
    RecordFile file;
    file.open(directory / "R.DAT", 56);
    // A refused read assigns nothing, so the text stays empty, as the cases with an error code
    // expect.
    Text text;
    EXPECT_EQ(runErrorCode([&] { text = file.readText(c.record); }), c.code);
    EXPECT_EQ(text, c.text);
    Text fromBlock;
    // The block reader must agree with readText on both text and code; 3 is the highest record
    // number used in the cases.
    EXPECT_EQ(runErrorCode([&] { fromBlock = Text(file.readTextInBlock(c.record, 3)); }), c.code);
    EXPECT_EQ(fromBlock, c.text);
  }
}

TEST_F(RecordFileTest, BlocksGiveEveryRecordAsReadTextDoes) {
  // More records than one block holds, one of them with a length that cannot fit.
  std::string bytes;
  for (int record = 1; record <= 2500; ++record) {
    std::string text = "R" + std::to_string(record);
    if (record == 2400) text = std::string(55, 'x');
    std::string stored(56, '\0');
    stored[0] = static_cast<char>(text.size());
    // Record 2400 claims 55 bytes but stores 54, which keeps it at 56 bytes and the records after
    // it in place.
    stored.replace(2, std::min<std::size_t>(text.size(), 54), text.substr(0, 54));
    bytes += stored;
  }
  // Six bytes remain of record 2500: its length 5 and "R250". The missing last digit reads as a
  // zero byte, so the exact text is checked below 2500 only, and from there on agreement with
  // readText is enough.
  bytes.resize(bytes.size() - 50);  // the last record cut short
  write(bytes);
  file_.open(path(), 56);
  for (std::int32_t record = 1; record <= 2510; ++record) {
    SCOPED_TRACE(record);
    if (record == 2400) {
      EXPECT_EQ(runErrorCode([&] { file_.readTextInBlock(record, 2510); }), 59);
      continue;
    }
    const std::string_view text = file_.readTextInBlock(record, 2510);
    EXPECT_EQ(text, file_.readText(record));
    if (record < 2500) {
      EXPECT_EQ(text, "R" + std::to_string(record));
    }
  }
  // A record written since its block was read reads as written; so does a record
  // before the block.
  EXPECT_EQ(file_.readTextInBlock(3, 10), "R3");
  file_.writeText(4, "NEW");
  EXPECT_EQ(file_.readTextInBlock(4, 10), "NEW");
  EXPECT_EQ(file_.readTextInBlock(2, 10), "R2");
  // The second argument is the last record that may be asked for, so 11 of 10 is refused with 63.
  EXPECT_EQ(runErrorCode([&] { file_.readTextInBlock(11, 10); }), 63);
}

TEST_F(RecordFileTest, WriteTextTouchesOnlyTheTextBytes) {
  const std::string before(112, '.');
  write(before);
  file_.open(path(), 56);
  file_.writeText(2, "ABC");
  // Five bytes change, 56 to 60: the length 3 and the letters. The rest of record 2 keeps its
  // dots.
  EXPECT_EQ(read(),
            before.substr(0, 56) + std::string("\x03\x00\x41\x42\x43", 5) + before.substr(61));
  // Seen at once through another opening of the file.
  RecordFile other;
  other.open(path(), 56);
  EXPECT_EQ(other.readText(2), "ABC");
}

TEST_F(RecordFileTest, WriteTextPastTheEndGrowsToTheTextOnly) {
  file_.open(path(), 56);
  file_.writeText(3, "");
  // Record 3 starts at byte 112 and an empty text writes its two length bytes alone, hence 114 and
  // not 168.
  EXPECT_EQ(file_.sizeInBytes(), 114u);
  file_.writeText(2, std::string(54, 'M'));
  file_.close();
  // Writing record 2 afterwards fills bytes 56 to 111 and does not cut the file back; record 1,
  // never written, is zeros.
  EXPECT_EQ(read(), std::string(56, '\0') + "\x36" + std::string(1, '\0') + std::string(54, 'M') +
                        std::string(2, '\0'));
}

TEST_F(RecordFileTest, WriteTextRefusals) {
  write(std::string(112, '.'));
  file_.open(path(), 56);
  EXPECT_EQ(runErrorCode([&] { file_.writeText(1, std::string(55, 'T')); }), 59);
  EXPECT_EQ(runErrorCode([&] { file_.writeText(0, "A"); }), 63);
  EXPECT_EQ(runErrorCode([&] { file_.writeText(-5, "A"); }), 63);
  // Refusals come before any byte is written, so the file is unchanged after all three.
  EXPECT_EQ(read(), std::string(112, '.'));
}

TEST_F(RecordFileTest, OffsetsBeyondThirtyTwoBits) {
  file_.open(path(), 32767);
  // (131077 - 1) * 32767 = 4294967292 still fits in 32 bits, one record more does not.
  EXPECT_EQ(file_.readText(131077), "");
  // Record 131078 would start at 131077 * 32767 = 4295000059, above 4294967295. The product has to
  // be formed in more than 32 bits, or it would wrap round to a low offset and hit another record.
  EXPECT_EQ(runErrorCode([&] { file_.readText(131078); }), 63);
  EXPECT_EQ(runErrorCode([&] { file_.readRecord(2147483647); }), 63);
  EXPECT_EQ(runErrorCode([&] { file_.lockRecord(131078); }), 63);
}

TEST_F(RecordFileTest, NotOpenAndOpenTwice) {
  EXPECT_EQ(runErrorCode([&] { file_.readRecord(1); }), 52);
  EXPECT_EQ(runErrorCode([&] { file_.readText(1); }), 52);
  EXPECT_EQ(runErrorCode([&] { file_.writeText(1, "A"); }), 52);
  EXPECT_EQ(runErrorCode([&] { file_.sizeInBytes(); }), 52);
  EXPECT_EQ(runErrorCode([&] { file_.lockRecord(1); }), 52);
  // Closing a file that was never opened is no error.
  file_.close();
  file_.open(path(), 56);
  EXPECT_EQ(runErrorCode([&] { file_.open(path(), 56); }), 55);
}

TEST_F(RecordFileTest, LockHeldInThisRunIsRefusedRatherThanWaitedFor) {
  file_.open(path(), 56);
  file_.lockRecord(2);
  RecordFile second;
  second.open(path(), 56);
  // The holder is in this same thread, so waiting for it would never end; 70 is reported instead.
  EXPECT_EQ(runErrorCode([&] { second.lockRecord(2); }), 70);
  second.lockRecord(3);
  // Closing the first file drops its lock on record 2, which the second can then take.
  file_.close();
  second.lockRecord(2);
}

}  // namespace
}  // namespace zel
