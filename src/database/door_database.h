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
#pragma once

#include <cstdint>

#include "foundation/record_file.h"
#include "foundation/text.h"

namespace zel {

// zelDirectory + "\ZEL.DAT", joined as they are.
Text databasePath(const Text& zelDirectory);

// The record of door number d is record d + 1, rounded to the nearest integer (a
// tie going to the even one). Throws RunError 6 beyond the 32-bit range; no other
// check is made here.
std::int32_t doorRecordNumber(double doorNumber);

class DoorDatabase {
 public:
  // Opens `path` with record length 56. A missing file is created empty
  // (kCreate; the caller checks the size) or refused with RunError 53 (kRefuse).
  // Throws the record-file open codes.
  void open(const Text& path, RecordFile::Missing missing = RecordFile::Missing::kCreate);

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

  // The text of a record of a database locked whole (lockAll), out of one block
  // read from the header on: the first call reads up to 64 KiB, and the menu's
  // pass finds the header and its records in it. A record past the end is empty.
  // Throws as readText.
  std::string_view readRecordText(std::int32_t recordNumber);

  // Exclusive lock on one record (door or header), waiting until it is free;
  // released by unlockRecord or close. Throws RunError 63 for a number below 1.
  void lockRecord(std::int32_t recordNumber);
  void unlockRecord(std::int32_t recordNumber);
  // The same for `count` records from `first` at once (none when count < 1).
  void lockRecords(std::int32_t first, std::int32_t count);
  // The same for the header and every record there is or may be: what a run
  // holds from its usage update to the end of its menu.
  void lockAll();

  // Releases the file and every lock; does nothing when not open.
  void close();
  bool isOpen() const;

 private:
  RecordFile file_;
  std::int32_t recordsAtOpen_ = 0;
};

}  // namespace zel
