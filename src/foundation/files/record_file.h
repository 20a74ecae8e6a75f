// A file as a row of fixed-length records numbered from 1, read and written
// straight to the file (no buffering). Bytes past the end of the file read as 0.
//
// A length-prefixed text in a record:
//   offset 0-1        text length L, 16-bit unsigned, least significant byte first
//   offset 2..L+1     the L text bytes
//   offset L+2..end   not part of the text; never written
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/files/written_names.h"
#include "foundation/text/text.h"

namespace zel {

class RecordFile {
 public:
  enum class Missing { kCreate, kRefuse };

  RecordFile();
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens for reading and writing, falling back to write-only, then read-only.
  // A missing file is created empty (Missing::kCreate) or refused with RunError 53
  // (Missing::kRefuse). Throws 5 for a record length outside 1-32767, 70 or 75
  // when every access is refused, and the name and open codes of the text files.
  void open(const Text& path, std::int32_t recordLength, Missing missing = Missing::kCreate,
            const WrittenNames& written = {});
  // Opens an existing file for reading only, as a file that belongs to another
  // program; writeText then throws 75. Throws the codes of open, 53 for a missing file.
  void openForReading(const Text& path, std::int32_t recordLength,
                      const WrittenNames& written = {});

  // The size as the open found it until the file is locked or written, then as
  // the host tells it.
  std::uint32_t sizeInBytes();
  // Exactly recordLength bytes. Throws RunError 63 for a number below 1 or an
  // offset beyond 32 bits.
  Text readRecord(std::int32_t recordNumber);
  // Throws RunError 59 when the stored length does not fit the record, 63 as above.
  Text readText(std::int32_t recordNumber);
  // The text of `recordNumber`, as readText gives it, out of a block of up to 64 KiB
  // holding it and the records after it up to `lastRecord`: a pass that reads
  // record after record reads the file once a block. The records must be locked
  // against every other writer for as long as the pass reads them (the block is
  // read once). The view lasts until the next call on this object. Throws as
  // readText, and 63 for a `lastRecord` before `recordNumber`.
  std::string_view readTextInBlock(std::int32_t recordNumber, std::int32_t lastRecord);
  // Reads the block readTextInBlock would read for `first` (nothing when the block
  // holds it already), without decoding any record of it.
  void readBlock(std::int32_t first, std::int32_t lastRecord);
  // Throws RunError 59 when the text does not fit (nothing written), 75 on a file
  // opened read-only, 61 on a short write, 63 as above. A block that holds the
  // record is kept up to date.
  void writeText(std::int32_t recordNumber, const Text& text);

  // Makes every record written so far last on the disk: a power cut after this
  // loses none of them. Throws RunError 52 when not open, and the write codes
  // (61, 71, 72, ...) when the disk refuses.
  void sync();

  // Exclusive advisory lock on one record's bytes, shared with every other process
  // that locks the same file; waits until it is free (a file open for reading only
  // takes a shared lock, which still waits for every exclusive one). Released by
  // unlockRecord or close. Throws RunError 63 as above, and 70 when another record
  // file of this run holds the bytes, which would never let go while this waits.
  void lockRecord(std::int32_t recordNumber);
  void unlockRecord(std::int32_t recordNumber);
  // Releases `count` records from `first`, as lockRecords took them.
  void unlockRecords(std::int32_t first, std::int32_t count);
  // The same for `count` records from `first` as one range, with one call to the
  // host; nothing is locked when count < 1.
  void lockRecords(std::int32_t first, std::int32_t count);
  // The same for every record the file has or may ever have. Throws RunError 70
  // when another record file of this run holds any of them.
  void lockWholeFile();

  // Releases the file and its locks; does nothing when not open.
  void close();
  bool isOpen() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace zel
