/*
 * Keeps a record write that spans disk blocks recoverable by storing its old and new bytes in a
 * side file first. A writer calls begin, writes the record, then calls finish, or abandon when the
 * write failed and was undone. An opening for writing calls replay, which parses a leftover
 * journal, compares it with the record file and rewrites the new bytes where they are incomplete.
 * One lock byte in the record file keeps these steps from overlapping between users of the same
 * file. The members locked_ and begun_ record what is still to be released or removed.
 */
#include "foundation/files/record_journal.h"

#include <algorithm>

#include "foundation/zel_files.h"
#include "host/host_error.h"

namespace zel {
namespace {

constexpr char kMagic[] = "ZELJ";
// Given separately because the array also holds a terminating zero, which is not part of the
// journal.
constexpr std::size_t kMagicBytes = 4;
constexpr std::size_t kHeadBytes = 14;  // magic, offset, count
constexpr std::size_t kChecksumBytes = 4;
// No record file reaches a terabyte, so no record lock ever meets this one.
constexpr std::uint64_t kJournalLockOffset = std::uint64_t{1} << 40;

// Least significant byte first, whatever the host's order: 300 in two bytes is 2C 01. Bits above
// the given width are dropped.
void putNumber(std::string& out, std::uint64_t value, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Does not check the range itself; callers make sure that at + bytes lies within the string. The
// cast to unsigned char keeps a byte such as 0xFF from spreading its sign over the higher bits.
std::uint64_t numberAt(const std::string& in, std::size_t at, std::size_t bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < bytes; ++i)
    value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return value;
}

std::uint32_t checksum(const char* data, std::size_t size) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= static_cast<unsigned char>(data[i]);
    // Unsigned arithmetic wraps modulo 2 to the 32nd, which the hash relies on.
    hash *= 16777619u;
  }
  return hash;
}

// "data/ZEL.DAT" gives "data", a bare "ZEL.DAT" gives ".", and "/ZEL.DAT" keeps its slash, since
// an empty name would not stand for the root.
std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

// What a journal holds, read back; `valid` false for one cut short.
struct JournalContents {
  bool valid = false;
  std::uint64_t offset = 0;
  std::string oldBytes;
  std::string newBytes;
};

JournalContents parsed(const std::string& bytes) {
  JournalContents contents;
  // At least 18 bytes must be there before the count at offset 12 may be read.
  if (bytes.size() < kHeadBytes + kChecksumBytes || bytes.compare(0, kMagicBytes, kMagic) != 0)
    return contents;
  const auto count = static_cast<std::size_t>(numberAt(bytes, 12, 2));
  const std::size_t end = kHeadBytes + 2 * count;
  // The size must match exactly: a count of 56 asks for 14 + 112 + 4 = 130 bytes. This test comes
  // first so that the checksum is read within the string.
  if (bytes.size() != end + kChecksumBytes ||
      numberAt(bytes, end, kChecksumBytes) != checksum(bytes.data(), end))
    return contents;
  contents.valid = true;
  contents.offset = numberAt(bytes, 4, 8);
  contents.oldBytes = bytes.substr(kHeadBytes, count);
  contents.newBytes = bytes.substr(kHeadBytes + count, count);
  return contents;
}

// Whether each block's part of `current` is that part of `oldBytes` or of `newBytes`.
bool blockwiseOldOrNew(std::uint64_t offset, const std::string& current,
                       const std::string& oldBytes, const std::string& newBytes) {
  std::size_t at = 0;
  while (at < current.size()) {
    // The end of the block that holds the current byte. With offset 4088 and 56 bytes, the first
    // part runs to 4096 and has 8 bytes, the second has 48.
    const std::uint64_t blockEnd = (offset + at) / kDiskBlock * kDiskBlock + kDiskBlock;
    const std::size_t length = std::min<std::size_t>(
        current.size() - at, static_cast<std::size_t>(blockEnd - offset - at));
    // Each part is judged by itself, because a power cut can leave one block new and the next old.
    if (current.compare(at, length, oldBytes, at, length) != 0 &&
        current.compare(at, length, newBytes, at, length) != 0)
      return false;
    at += length;
  }
  return true;
}

}  // namespace

bool crossesDiskBlock(std::uint64_t offset, std::size_t size) {
  // The size is tested first: 0 bytes at offset 4096 would otherwise compare block 1 with block 0
  // and count as a crossing.
  return size > 0 && offset / kDiskBlock != (offset + size - 1) / kDiskBlock;
}

std::string journalPathFor(const std::string& recordFilePath) {
  return recordFilePath + kJournalSuffix;
}

// Keeps a reference to the file, which must outlive this object.
RecordJournal::RecordJournal(HostFile& file, const std::string& hostPath)
    : file_(file), hostPath_(hostPath), journalPath_(journalPathFor(hostPath)) {}

RecordJournal::~RecordJournal() {
  if (begun_) abandon();
  release();
}

int RecordJournal::begin(std::uint64_t offset, const std::string& oldBytes,
                         const std::string& newBytes) {
  int error = file_.lock(kJournalLockOffset, 1);
  if (error != 0) return error;
  // Set once the lock is really held, so that release() never unlocks a byte this object did not
  // lock.
  locked_ = true;
  std::string journal(kMagic, kMagicBytes);
  putNumber(journal, offset, 8);
  // The count has two bytes, so a write must not exceed 65535 bytes.
  putNumber(journal, newBytes.size(), 2);
  journal += oldBytes;
  // The old bytes are shorter when the file ended inside the record. Zeros fill them up to the
  // length of the new ones, as the layout gives both the same count.
  journal.resize(kHeadBytes + newBytes.size(), '\0');
  journal += newBytes;
  putNumber(journal, checksum(journal.data(), journal.size()), kChecksumBytes);

  HostFile out;
  error = out.open(journalPath_, HostFile::Access::kWrite, HostFile::Creation::kCreateOrTruncate);
  if (error == 0) error = out.writeAt(0, journal.data(), journal.size());
  if (error == 0) error = out.sync();
  // Closed even after an error, and the first error is the one returned.
  const int closed = out.close();
  if (error == 0) error = closed;
  if (error != 0) {
    static_cast<void>(unlinkPath(journalPath_));
    release();
    return error;
  }
  // The journal's name lasts before any byte of the record may reach the disk.
  syncDirectory(directoryOf(journalPath_));
  begun_ = true;
  return 0;
}

int RecordJournal::finish() {
  // The record must be on the disk before its journal goes; in the other order a power cut could
  // leave a torn record with nothing to mend it.
  const int error = file_.sync();
  if (error != 0) return error;  // the journal stays: the next opening completes the write
  begun_ = false;
  // Should the removal be lost, the journal only repeats what the record holds.
  static_cast<void>(unlinkPath(journalPath_));
  release();
  return 0;
}

void RecordJournal::abandon() {
  begun_ = false;
  static_cast<void>(unlinkPath(journalPath_));
  // The removal itself must last here. Were the journal to come back after the write was undone,
  // replay() would find the old bytes and write the new ones over them.
  syncDirectory(directoryOf(journalPath_));
  release();
}

int RecordJournal::replay() {
  if (pathKind(journalPath_) == PathKind::kMissing) return 0;
  int error = file_.lock(kJournalLockOffset, 1);
  if (error != 0) return error;
  locked_ = true;
  // Read under the lock: a writer that held it has removed its journal by now.
  HostFile in;
  std::string bytes;
  error = in.open(journalPath_, HostFile::Access::kRead, HostFile::Creation::kExisting);
  // Another process may have finished its write and removed the journal between the look above and
  // the lock; then nothing is left to do.
  if (hostErrorKind(error) == HostErrorKind::kNoEntry) {
    release();
    return 0;
  }
  std::uint64_t size = 0;
  if (error == 0) error = in.size(size);
  if (error == 0) {
    // The largest journal the count allows is 14 + 2 * 65535 + 4 = 131088 bytes, so the cap of 1
    // MiB never cuts a valid one, yet bounds the memory a stray file can take.
    bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, 1 << 20)));
    std::size_t got = 0;
    error = in.readAt(0, bytes.data(), bytes.size(), got);
    bytes.resize(got);
  }
  static_cast<void>(in.close());
  const JournalContents journal = parsed(bytes);
  if (error == 0 && journal.valid) {
    // Starts as zeros, so bytes past the end of the record file compare equal to the zeros begin()
    // stored for them.
    std::string current(journal.newBytes.size(), '\0');
    std::size_t got = 0;
    error = file_.readAt(journal.offset, current.data(), current.size(), got);
    if (error == 0 && current != journal.newBytes &&
        blockwiseOldOrNew(journal.offset, current, journal.oldBytes, journal.newBytes)) {
      // Set before the write, since even one that fails may have changed the file's size.
      replayWrote_ = true;
      error = file_.writeAt(journal.offset, journal.newBytes.data(), journal.newBytes.size());
      if (error == 0) error = file_.sync();
    }
  }
  // Reached for an invalid journal and for foreign bytes too, which are dropped without a write.
  // After an error the journal stays for another try.
  if (error == 0) error = unlinkPath(journalPath_);
  release();
  return error;
}

// May be called again without harm: once the lock is given back, further calls do nothing.
void RecordJournal::release() {
  if (!locked_) return;
  static_cast<void>(file_.unlock(kJournalLockOffset, 1));
  locked_ = false;
}

}  // namespace zel
