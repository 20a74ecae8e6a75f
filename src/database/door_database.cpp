#include "database/door_database.h"

#include <algorithm>

#include "database/digit_bytes.h"
#include "database/door_layout.h"
#include "foundation/run_error.h"
#include "foundation/text/number_text.h"
#include "foundation/text/text_parts.h"

namespace zel {

// Record 1 is the header, so door 1 is record 2. A door number of 1.5 makes 2.5, a tie, and gives
// record 2.
std::int32_t doorRecordNumber(double doorNumber) { return roundToInt32(doorNumber + 1.0); }

void DoorDatabase::open(const Text& path, RecordFile::Missing missing,
                        const WrittenNames& written) {
  file_.open(path, door_layout::kRecordLength, missing, written);
  recordsAtOpen_ = static_cast<std::int32_t>(
      std::min<std::uint32_t>(file_.sizeInBytes() / door_layout::kRecordLength, 1U << 24));
}

std::uint32_t DoorDatabase::sizeInBytes() { return file_.sizeInBytes(); }

Text DoorDatabase::readText(std::int32_t recordNumber) { return file_.readText(recordNumber); }

std::string_view DoorDatabase::readTextInBlock(std::int32_t recordNumber, std::int32_t lastRecord) {
  return file_.readTextInBlock(recordNumber, lastRecord);
}

void DoorDatabase::writeText(std::int32_t recordNumber, const Text& text) {
  file_.writeText(recordNumber, text);
}

void DoorDatabase::sync() { file_.sync(); }

// Asks for the header record at each call and keeps no copy of the count.
double DoorDatabase::recordCount() {
  return headerRecordCount(file_.readText(door_layout::kHeaderRecordNumber));
}

Text DoorDatabase::readDoorRecord(std::int32_t recordNumber) {
  RecordLock held(*this, recordNumber);
  Text text = readText(recordNumber);
  held.release();
  return text;
}

void DoorDatabase::rewriteDoorRecord(std::int32_t recordNumber,
                                     const std::function<Text(const Text&)>& edit) {
  RecordLock held(*this, recordNumber);
  const Text text = edit(readText(recordNumber));
  writeText(recordNumber, text);
  held.release();
}

void DoorDatabase::writeNewDoorRecord(std::int32_t recordNumber, const Text& text) {
  RecordLock held(*this, recordNumber);
  writeText(recordNumber, text);
  sync();
  held.release();
}

RecordLock::RecordLock(DoorDatabase& database, std::int32_t first, std::int32_t count)
    : database_(database), first_(first), count_(count) {
  database_.file_.lockRecords(first_, count_);
}

RecordLock::~RecordLock() {
  if (!held_ || !database_.isOpen()) return;
  // On the way out of a failure: the failure is the one to report, and closing
  // the file would release the records all the same.
  try {
    database_.file_.unlockRecords(first_, count_);
  } catch (const RunError&) {
  }
}

void RecordLock::release() {
  held_ = false;
  database_.file_.unlockRecords(first_, count_);
}

void DoorDatabase::lockAll() { file_.lockWholeFile(); }

std::string_view DoorDatabase::lockWholeAndReadRecord(std::int32_t recordNumber) {
  lockAll();
  return readRecordText(recordNumber);
}

void DoorDatabase::openLockedWhole(const Text& path) {
  open(path, RecordFile::Missing::kRefuse);
  lockAll();
}

std::string_view DoorDatabase::readRecordText(std::int32_t recordNumber) {
  // The records the file had when it was opened, and one more for a door added
  // since: the block is cut to 64 KiB, and a record past it gets a block of its own.
  const std::int32_t last = std::max(recordNumber, recordsAtOpen_ + 1);
  // With 10 records at open, record 3 asks for records 1 to 11, and record 15 for 1 to 15.
  file_.readBlock(door_layout::kHeaderRecordNumber, last);
  return file_.readTextInBlock(recordNumber, last);
}

void DoorDatabase::close() { file_.close(); }

bool DoorDatabase::isOpen() const { return file_.isOpen(); }

}  // namespace zel
