/*
 * Opens a directory's ZEL.DAT, checks it, and then reads, rewrites or appends door records. The
 * constructor does all the checking, so the other methods can rely on recordCount_, which
 * requireDoor tests door numbers against. Rewrites are only marked as unsynced and need
 * finishChanges, while appendDoor syncs by itself.
 */
#include "setup/zel_directory.h"

#include "database/digit_bytes.h"
#include "database/door_layout.h"
#include "foundation/run_error.h"
#include "foundation/text/text_parts.h"
#include "host/host_file.h"
#include "setup/setup_failure.h"
#include "setup/whole_file.h"

namespace zel {
namespace {

constexpr unsigned char kLargestDigitByte = 99;

bool isSeparator(char c) { return c == '/' || c == '\\'; }

Text startAfresh(const Text& directory) {
  return "; restore it from a backup, or start afresh with zel-setup init " + directory +
         " --force";
}

}  // namespace

// "C:\ZEL\" becomes "C:\ZEL"; "C:\" has just the three characters to keep and "/" just the one, so
// the loop leaves them alone.
Text normalisedDirectory(const Text& given) {
  Text directory = given;
  // "/" and "C:\" are roots and keep their separator.
  const std::size_t keep = directory.size() >= 2 && directory[1] == ':' ? 3 : 1;
  while (directory.size() > keep && isSeparator(directory.back())) directory.pop_back();
  return directory;
}

void requireDirectory(const Text& zelDirectory) {
  const std::string hostPath = hostPathOf(zelDirectory);
  switch (pathKind(hostPath)) {
    case PathKind::kDirectory:
      return;
    case PathKind::kMissing:
      refuse("directory " + hostPath + " does not exist; give the directory that holds (or is to " +
             "hold) ZEL.DAT and ZEL.CFG");
    default:
      refuse(hostPath + " is not a directory; give the directory that holds (or is to hold) " +
             "ZEL.DAT and ZEL.CFG");
  }
}

// The directory is tested first, so that its absence is reported as such and not as a missing
// database. path_ must be set before workingOnFile, which ties errors to it.
CheckedDatabase::CheckedDatabase(const Text& zelDirectory, Tail tail) : directory_(zelDirectory) {
  requireDirectory(zelDirectory);
  path_ = databasePath(zelDirectory);
  workingOnFile(path_, [&] { openChecked(tail); });
}

void CheckedDatabase::openChecked(Tail tail) {
  const Text& path = path_;
  const Text& zelDirectory = directory_;
  shownName_ = hostPathOf(path);
  if (pathKind(shownName_) == PathKind::kMissing)
    refuse(hostPathOf(zelDirectory) +
           " is not a ZEL directory: it has no ZEL.DAT (zel-setup init " + zelDirectory +
           " creates one)");
  database_.open(path, RecordFile::Missing::kRefuse);
  // Locked before the size and the count are read, so that no door is added between the two and
  // they can be compared.
  headerLock_.emplace(database_, door_layout::kHeaderRecordNumber);

  const std::uint32_t size = database_.sizeInBytes();
  const auto recordLength = static_cast<std::uint32_t>(door_layout::kRecordLength);
  // 180 bytes are three whole records of 56 and 12 trailing bytes.
  trailingBytes_ = static_cast<long>(size % recordLength);
  // A file shorter than one record has no header, so it is refused under Tail::kAllow too.
  if (size < recordLength || (trailingBytes_ != 0 && tail == Tail::kRefuse))
    refuse(shownName_ + " is damaged: its " + std::to_string(size) +
           " bytes are not a whole number of 56-byte records" + startAfresh(zelDirectory));
  header_ = database_.readText(door_layout::kHeaderRecordNumber);
  const Text& header = header_;
  // The length test has to come first, since the others index into the text. The casts matter
  // where char is signed: a byte of 200 would be negative there and pass as small enough.
  if (header.size() < static_cast<std::size_t>(door_layout::kRecordCountWidth) ||
      static_cast<unsigned char>(header[0]) > kLargestDigitByte ||
      static_cast<unsigned char>(header[1]) > kLargestDigitByte)
    refuse(shownName_ + " is damaged: its header record holds no record count" +
           startAfresh(zelDirectory));
  recordCount_ = static_cast<long>(headerRecordCount(header));
  const long records = static_cast<long>(size / recordLength);
  // The count includes the header record itself, so 1 is the least possible and means no doors.
  // Whole records beyond the count are accepted.
  if (recordCount_ < 1 || recordCount_ > records)
    refuse(shownName_ + " is damaged: its header counts " + std::to_string(recordCount_) +
           " records but the file holds " + std::to_string(records) + startAfresh(zelDirectory));
}

CheckedDatabase::~CheckedDatabase() { database_.close(); }

void CheckedDatabase::requireDoor(long doorNumber) const {
  // A count of 4 stands for the header and doors 1 to 3, so the count itself is already out of
  // range.
  if (doorNumber >= 1 && doorNumber < recordCount_) return;
  const Text doors = recordCount_ <= 1   ? Text("has no doors yet")
                     : recordCount_ == 2 ? Text("has door 1 only")
                                         : "has doors 1 to " + std::to_string(recordCount_ - 1);
  refuse("door " + std::to_string(doorNumber) + " is not a listed door: " + shownName_ + " " +
         doors + " (zel-setup list " + directory_ + " shows them)");
}

Text CheckedDatabase::readDoor(long doorNumber) {
  requireDoor(doorNumber);
  const std::int32_t record = doorRecordNumber(static_cast<double>(doorNumber));
  return workingOnFile(path_, [&] { return database_.readDoorRecord(record); });
}

void CheckedDatabase::rewriteDoor(long doorNumber, const std::function<Text(const Text&)>& edit) {
  // Tested before anything is locked or read, so edit never runs for a door that is not listed.
  requireDoor(doorNumber);
  const std::int32_t record = doorRecordNumber(static_cast<double>(doorNumber));
  workingOnFile(path_, [&] { database_.rewriteDoorRecord(record, edit); });
  // Reached only when the rewrite returned; one that throws leaves the mark as it was.
  unsynced_ = true;
}

void CheckedDatabase::finishChanges() {
  if (!unsynced_) return;
  workingOnFile(path_, [&] { database_.sync(); });
  // Cleared only after the sync succeeded, so after a failure another call tries again.
  unsynced_ = false;
}

long CheckedDatabase::appendDoor(const Text& doorText) {
  if (recordCount_ - 1 >= kMostDoors)
    refuse(shownName_ + " already holds " + std::to_string(kMostDoors) +
           " doors, as many as a ZEL database can; delete one and restore it instead");
  // Since the header is counted too, the old count is the next door's number: with 4 records the
  // doors end at 3, the new one is 4, and the count becomes 5.
  const long doorNumber = recordCount_;
  const std::int32_t record = doorRecordNumber(static_cast<double>(doorNumber));
  workingOnFile(path_, [&] {
    database_.writeNewDoorRecord(record, doorText);
    // Whatever another program keeps after the count stays.
    header_ = encodeRecordCount(static_cast<double>(recordCount_ + 1)) +
              header_.substr(static_cast<std::size_t>(door_layout::kRecordCountWidth));
    database_.writeText(door_layout::kHeaderRecordNumber, header_);
    database_.sync();
  });
  // Raised only once the file holds the new count, so a failed write leaves the range of
  // requireDoor unchanged.
  ++recordCount_;
  return doorNumber;
}

}  // namespace zel
