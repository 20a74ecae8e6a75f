// DoorDatabase: ZEL.DAT opened as a record file of 56-byte records, with the
// header's record count and the record locks that keep simultaneous runs on
// several BBS nodes from losing each other's updates.
//
// Locking rules shared by every program that writes the database:
//   - a door's record is locked from reading it to writing it back (a run of zel
//     locks the whole file, from its usage update to the end of its menu);
//   - the header record is locked while its count is read and used for a whole
//     pass (the menu) or raised (adding a door);
//   - a process holding the header lock may lock door records, never the reverse.
// They are carried out here: the door-level operations below and RecordLock are
// the only ways to lock ZEL.DAT, and closing the database lets every lock go.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/files/record_file.h"
#include "foundation/text/text.h"
#include "foundation/zel_files.h"

namespace zel {

// The record of door number d is record d + 1, rounded to the nearest integer (a
// tie going to the even one). Throws RunError 6 beyond the 32-bit range; no other
// check is made here.
std::int32_t doorRecordNumber(double doorNumber);

class DoorDatabase {
 public:
  // Opens `path` with record length 56. A missing file is created empty
  // (kCreate; the caller checks the size) or refused with RunError 53 (kRefuse).
  // Throws the record-file open codes.
  void open(const Text& path, RecordFile::Missing missing = RecordFile::Missing::kCreate,
            const WrittenNames& written = {});

  std::uint32_t sizeInBytes();
  // The record's text; a record past the end of the file is empty. Throws
  // RunError 59 for a stored length above 54, 63 for a number below 1.
  Text readText(std::int32_t recordNumber);
  // The same out of a block of the records up to `lastRecord`, for a pass that
  // holds their locks; see RecordFile::readTextInBlock.
  std::string_view readTextInBlock(std::int32_t recordNumber, std::int32_t lastRecord);
  // Throws RunError 59 for a text longer than 54 (nothing written), 63, 75, 61.
  void writeText(std::int32_t recordNumber, const Text& text);
  // Makes the records written so far last (RecordFile::sync); throws its codes.
  void sync();
  // The header's record count: doors 1 to recordCount() - 1 exist. Throws
  // RunError 5 when the header holds fewer than two bytes.
  double recordCount();

  // The text of a record of a database locked whole, out of one block read from
  // the header on: the first call reads up to 64 KiB, and the menu's pass finds
  // the header and its records in it. A record past the end is empty. Throws as
  // readText.
  std::string_view readRecordText(std::int32_t recordNumber);

  // What a run holds from its usage update to the end of its menu: the header and
  // every record there is or may be, locked at once until close(). The first locks
  // the open database and reads `recordNumber` as readRecordText does; the second
  // opens `path` (a missing file is RunError 53, never created) and locks it.
  // Throw RunError 70 when another record file of this run holds any record, and
  // the record-file codes.
  std::string_view lockWholeAndReadRecord(std::int32_t recordNumber);
  void openLockedWhole(const Text& path);

  // A door's record read under its lock, taken and released here.
  Text readDoorRecord(std::int32_t recordNumber);
  // A door's record replaced by `edit` of its text, under its lock from the
  // reading to the writing; not synced (sync does that). Throws what `edit` throws
  // and the record codes.
  void rewriteDoorRecord(std::int32_t recordNumber, const std::function<Text(const Text&)>& edit);
  // A new door's record written and synced under its lock, before the header
  // counts it.
  void writeNewDoorRecord(std::int32_t recordNumber, const Text& text);

  // Releases the file and every lock; does nothing when not open.
  void close();
  bool isOpen() const;

 private:
  friend class RecordLock;
  void lockAll();
  RecordFile file_;
  std::int32_t recordsAtOpen_ = 0;
};

// The lock on `count` records from `first` of an open database (one record by
// default: a door's or the header's), waiting until they are free. Held until
// release() or the database's close; a guard still holding them when it goes
// (a failure on the way) lets them go. Throws RunError 63 for a number below 1.
class RecordLock {
 public:
  RecordLock(DoorDatabase& database, std::int32_t first, std::int32_t count = 1);
  ~RecordLock();
  RecordLock(const RecordLock&) = delete;
  RecordLock& operator=(const RecordLock&) = delete;

  // Lets the records go now; throws the record file's unlock codes.
  void release();

 private:
  DoorDatabase& database_;
  std::int32_t first_;
  std::int32_t count_;
  bool held_ = true;
};

}  // namespace zel
