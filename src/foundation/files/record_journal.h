// A record write that crosses a disk block boundary, kept whole through a power cut.
//
// The kernel writes a file back to the disk block by block, in no set order, so a
// record that lies across the boundary of two 4 KiB blocks can be left half old and
// half new by a power cut. Such a write goes through a journal beside the file
// (the file's name + kJournalSuffix, zel_files.h): the old and the new bytes are
// made to last there first, then the record is written and synced, then the
// journal removed.
// Whoever opens the file next for writing completes what a journal left behind
// says, before anything reads a record. Writes within one block need none of this.
//
// The journal (numbers least significant byte first):
//   offset     width  content
//   0          4      "ZELJ"
//   4          8      offset of the bytes in the record file
//   12         2      their count N
//   14         N      the bytes the file held there (zeros past its end)
//   14 + N     N      the bytes written
//   14 + 2N    4      FNV-1a checksum of everything before it
// A journal whose checksum fails was cut short before the record was touched.
//
// Every writer and the replay take turns on a lock of one byte of the record file,
// far past any record, held from the journal's writing to its removal.
#pragma once

#include <cstdint>
#include <string>

#include "host/host_file.h"

namespace zel {

inline constexpr std::uint64_t kDiskBlock = 4096;

// Whether bytes [offset, offset + size) lie in more than one disk block.
bool crossesDiskBlock(std::uint64_t offset, std::size_t size);

std::string journalPathFor(const std::string& recordFilePath);

class RecordJournal {
 public:
  // For `file`, open for reading and writing at `hostPath`.
  RecordJournal(HostFile& file, const std::string& hostPath);
  // Removes a journal still begun and releases the lock; failures are ignored.
  ~RecordJournal();
  RecordJournal(const RecordJournal&) = delete;
  RecordJournal& operator=(const RecordJournal&) = delete;

  // Makes the journal of a write of `newBytes` over `oldBytes` at `offset` last,
  // with its name; the record may be written from then on. Returns the host's
  // error (0 for success), with nothing left behind on a failure.
  [[nodiscard]] int begin(std::uint64_t offset, const std::string& oldBytes,
                          const std::string& newBytes);
  // After the record is written: syncs the record file and removes the journal.
  [[nodiscard]] int finish();
  // After a record write that failed and was undone: removes the journal for good.
  void abandon();

  // Completes or discards a journal that a power cut left beside the file: its
  // bytes are written where the file holds, block by block, the old or the new
  // ones but not yet all the new ones; bytes that are neither (the file was
  // replaced since) are left. Returns the host's error.
  [[nodiscard]] int replay();
  // Whether replay() wrote to the record file (its size may have changed).
  bool replayWrote() const { return replayWrote_; }

 private:
  void release();

  HostFile& file_;
  std::string hostPath_;
  std::string journalPath_;
  bool locked_ = false;
  bool begun_ = false;
  bool replayWrote_ = false;
};

}  // namespace zel
