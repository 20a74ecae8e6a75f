// A ZEL directory as zel-setup finds it: the directory itself, and its ZEL.DAT
// opened and checked before any command reads or changes a record.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "database/door_database.h"
#include "foundation/text/text.h"
#include "foundation/zel_files.h"

namespace zel {

// The most doors a database holds: its header counts at most 9999 records.
inline constexpr long kMostDoors = 9998;

// The directory as given, without trailing separators (zel joins "\ZEL.DAT" to
// it as it is).
Text normalisedDirectory(const Text& given);

// Refuses a directory that does not exist or is not a directory.
void requireDirectory(const Text& zelDirectory);

// ZEL.DAT of a ZEL directory, open under the header lock for as long as the
// object lives, so no door is added and no menu is written meanwhile. Each door
// record is locked while it is read or rewritten, as zel's usage update does.
class CheckedDatabase {
 public:
  // Refuses a missing directory, a directory without ZEL.DAT, a ZEL.DAT whose
  // size is not a whole number of 56-byte records, whose header holds no record
  // count, or whose count is larger than the file. Its RunErrors, here and in the
  // operations below, name the database. With
  // `Tail::kAllow`, bytes after the last whole record are taken as zel takes
  // them: as nothing, so long as the counted records are whole before them.
  enum class Tail { kRefuse, kAllow };
  explicit CheckedDatabase(const Text& zelDirectory, Tail tail = Tail::kRefuse);
  // Closes ZEL.DAT, which lets the header go with every other lock.
  ~CheckedDatabase();
  CheckedDatabase(const CheckedDatabase&) = delete;
  CheckedDatabase& operator=(const CheckedDatabase&) = delete;

  // The header's record count: doors 1 to recordCount() - 1 exist.
  long recordCount() const { return recordCount_; }
  // The bytes after the last whole record (only with Tail::kAllow).
  long trailingBytes() const { return trailingBytes_; }
  // Where ZEL.DAT lies on the host, for messages.
  const Text& shownName() const { return shownName_; }

  // Refuses a door number outside 1 to recordCount() - 1.
  void requireDoor(long doorNumber) const;

  // Door `doorNumber`'s text, read under its record lock.
  Text readDoor(long doorNumber);
  // Rewrites the door's record: `edit` is given the text read under the lock and
  // returns the new one, written before the lock is released. `edit` may refuse,
  // which changes nothing. The record lasts a power cut from finishChanges on.
  void rewriteDoor(long doorNumber, const std::function<Text(const Text&)>& edit);

  // Appends a door after the last one, raising the header's count: the record
  // first, made to last before the count is raised, so that a reader of the count
  // always finds its door, also after a power cut; then the count, made to last
  // too. Refuses when the database holds 9998 doors. Returns the new door's number.
  long appendDoor(const Text& doorText);

  // Makes every record rewritten so far last on the disk, so that a command that
  // reports success has its change kept through a power cut. One sync for all of
  // a command's records; nothing to do when none was rewritten.
  void finishChanges();

 private:
  void openChecked(Tail tail);

  Text path_;
  DoorDatabase database_;
  // Taken once the file is open and held for the object's life.
  std::optional<RecordLock> headerLock_;
  Text shownName_;
  Text directory_;
  Text header_;
  long recordCount_ = 0;
  long trailingBytes_ = 0;
  bool unsynced_ = false;  // records rewritten since the last sync
};

}  // namespace zel
