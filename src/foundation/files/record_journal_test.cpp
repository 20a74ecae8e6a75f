/*
 * Plays through power cuts by writing the state they would leave, a record file and a journal, and
 * then opening the file. The record used lies across a block boundary, so its two parts can be old
 * or new independently. Journals are built here byte by byte from the layout, so a change to the
 * format in the code under test shows up as a failure. Other tests cover a read-only opening, an
 * ordinary write across the boundary, and the boundary check alone.
 */
#include "foundation/files/record_journal.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/files/record_file.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

// Record 74 of 56 bytes lies across the first 4 KiB boundary: 8 bytes before it,
// 48 after.
constexpr int kRecord = 74;
// Record 74 starts after 73 records, at byte 4088, and ends at 4143.
constexpr std::size_t kOffset = 73 * 56;
// 4096 - 4088 = 8 bytes, where the torn records below are cut.
constexpr std::size_t kBeforeBoundary = 4096 - kOffset;

std::string littleEndian(std::uint64_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// The journal as its layout says: "ZELJ", offset, count, old, new, FNV-1a.
std::string journalBytes(std::uint64_t offset, const std::string& oldBytes,
                         const std::string& newBytes) {
  std::string journal =
      "ZELJ" + littleEndian(offset, 8) + littleEndian(newBytes.size(), 2) + oldBytes + newBytes;
  std::uint32_t hash = 2166136261u;
  // FNV-1a takes the byte in first and multiplies afterwards; the other order gives a different
  // hash.
  for (const char c : journal) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return journal + littleEndian(hash, 4);
}

// Each test gets a fresh directory. The old and new records differ in their letters but share the
// length 54, so both are valid text records of 56 bytes.
class RecordJournalTest : public ::testing::Test {
 protected:
  // ZEL.DAT of two blocks of 'f', with `record` at record 74.
  void writeDatabase(const std::string& record) const {
    std::string bytes(8192, 'f');
    // Replaces as many bytes as it puts in, so the file stays at 8192 bytes and the filler after
    // the record does not move.
    bytes.replace(kOffset, record.size(), record);
    directory_.write("ZEL.DAT", bytes);
  }
  std::string recordOnDisk() const { return directory_.read("ZEL.DAT").substr(kOffset, 56); }

  // The explicit size 2 keeps the zero byte, at which a plain string literal would end.
  const std::string oldRecord_ = std::string("\x36\x00", 2) + std::string(54, 'o');
  const std::string newRecord_ = std::string("\x36\x00", 2) + std::string(54, 'n');
  testing::TempDirectory directory_;
};

TEST_F(RecordJournalTest, OpeningCompletesOrDiscardsWhatAPowerCutLeft) {
  // Eight new bytes followed by 48 old ones, as when the first block alone reached the disk.
  const std::string torn =
      newRecord_.substr(0, kBeforeBoundary) + oldRecord_.substr(kBeforeBoundary);
  const std::string tornTheOtherWay =
      oldRecord_.substr(0, kBeforeBoundary) + newRecord_.substr(kBeforeBoundary);
  const std::string journal = journalBytes(kOffset, oldRecord_, newRecord_);
  const struct {
    const char* what;
    std::string onDisk;
    std::string journal;
    std::string afterOpening;
  } cases[] = {
      {"the first block written, the second not", torn, journal, newRecord_},
      {"the second block written, the first not", tornTheOtherWay, journal, newRecord_},
      {"neither block written", oldRecord_, journal, newRecord_},
      {"both written, the journal's removal lost", newRecord_, journal, newRecord_},
      {"bytes of neither: the file was replaced since", std::string(56, 'x'), journal,
       std::string(56, 'x')},
      {"a journal cut short: the record was never touched", oldRecord_,
       journal.substr(0, journal.size() - 3), oldRecord_},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeDatabase(c.onDisk);
    directory_.write("ZEL.DAT.zel-journal", c.journal);
    RecordFile file;
    file.open(directory_ / "ZEL.DAT", 56);
    // Read before the close, which shows that the opening had already settled the record.
    EXPECT_EQ(file.readRecord(kRecord), c.afterOpening);
    file.close();
    EXPECT_EQ(recordOnDisk(), c.afterOpening);
    EXPECT_FALSE(directory_.exists("ZEL.DAT.zel-journal"));
    // The filler on both sides must survive, so a replay that wrote at a wrong offset or with a
    // wrong length is caught.
    const std::string whole = directory_.read("ZEL.DAT");
    EXPECT_EQ(whole.substr(0, kOffset), std::string(kOffset, 'f'));
    EXPECT_EQ(whole.substr(kOffset + 56), std::string(8192 - kOffset - 56, 'f'));
  }
}

TEST_F(RecordJournalTest, AReadOnlyOpeningLeavesTheJournalForAWriter) {
  const std::string torn =
      newRecord_.substr(0, kBeforeBoundary) + oldRecord_.substr(kBeforeBoundary);
  writeDatabase(torn);
  directory_.write("ZEL.DAT.zel-journal", journalBytes(kOffset, oldRecord_, newRecord_));
  RecordFile file;
  file.openForReading(directory_ / "ZEL.DAT", 56);
  file.close();
  // An opening for reading neither mends the record nor removes the journal, so the next writer
  // still has what it needs.
  EXPECT_EQ(recordOnDisk(), torn);
  EXPECT_TRUE(directory_.exists("ZEL.DAT.zel-journal"));
}

TEST_F(RecordJournalTest, AWriteAcrossABlockLeavesItsRecordAndNoJournal) {
  writeDatabase(oldRecord_);
  RecordFile file;
  file.open(directory_ / "ZEL.DAT", 56);
  // Two length bytes and 54 of text fill the whole record from 4088 to 4143, so the write crosses
  // the boundary at 4096.
  file.writeText(kRecord, std::string(54, 'n'));
  file.close();
  EXPECT_EQ(recordOnDisk(), newRecord_);
  EXPECT_FALSE(directory_.exists("ZEL.DAT.zel-journal"));
}

TEST(DiskBlocks, AWriteCrossesABlockWhenItsFirstAndLastBytesLieInTwo) {
  EXPECT_FALSE(crossesDiskBlock(0, 4096));
  // 4040 + 56 - 1 = 4095, the last byte of the first block; one byte further on, the write ends at
  // 4096 and crosses. A write of no bytes crosses nothing.
  EXPECT_FALSE(crossesDiskBlock(4040, 56));
  EXPECT_TRUE(crossesDiskBlock(4041, 56));
  EXPECT_TRUE(crossesDiskBlock(4095, 2));
  EXPECT_FALSE(crossesDiskBlock(4096, 56));
  EXPECT_FALSE(crossesDiskBlock(4095, 0));
}

}  // namespace
}  // namespace zel
