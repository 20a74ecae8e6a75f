// Writes a text file front to back through a 64 KiB buffer; no line width.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/files/written_names.h"
#include "foundation/text/text.h"

namespace zel {

// The host path of the file that openForReplacement replaces for `path` (every
// link followed), and of the temporary beside it that the new text goes to.
// Throws the name codes.
std::string replacedFileOf(const Text& path, const WrittenNames& written = {});
std::string replacementTemporaryOf(const Text& path);

// While one lives, the replacements this process puts in place leave the sync of
// their directory to it: when the outermost ends, each directory they were put in
// is synced once. Files replaced together in one directory so share one sync.
// Each replaced file's bytes are on the disk when its close returns, as always;
// its new name is sure to last once the scope has ended.
class SharedDirectorySync {
 public:
  SharedDirectorySync();
  ~SharedDirectorySync();
  SharedDirectorySync(const SharedDirectorySync&) = delete;
  SharedDirectorySync& operator=(const SharedDirectorySync&) = delete;
};

// Whether the file that openForReplacement would replace for `path` is a regular
// file that holds exactly `bytes`. If so it is made to last as a replacement
// would be (its data synced, and its directory, or that left to a
// SharedDirectorySync), and the caller may leave it as it is: a reader keeps
// its file and the disk is spared a new one. False where anything cannot be told
// (no such file, no right to sync it, a failing read): the caller replaces it.
bool holdsAlready(const Text& path, std::string_view bytes, const WrittenNames& written = {});

class TextFileWriter {
 public:
  TextFileWriter();
  // An object still open is closed as by close(), except a replacement, which is
  // abandoned: its temporary file is removed and the old file stays.
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // Creates the file, or empties it (at the latest at close).
  void openForOutput(const Text& path, const WrittenNames& written = {});
  // Creates the file when missing, else writes from the append position (the first
  // 0x1A among the last 128 bytes, or the end). Holds an exclusive lock on the
  // file until close, so simultaneous appends never mix.
  void openForAppend(const Text& path, const WrittenNames& written = {});
  // As openForOutput, but the bytes go to a temporary file beside `path` that
  // close() renames over it, keeping the old file's permission bits: a reader sees
  // the old file or the new one, never a part. Runs replacing one file take turns
  // on a lock of its temporary, whose name comes from the file's resolved path,
  // so also runs that know the file by different names; the wait is here.
  //
  // Where the directory refuses a new file (or holds a temporary this process
  // cannot take, another user's) but `path` itself is readable and writable, it
  // is rewritten in place instead, unless `inPlace` refuses that. No write can
  // make this atomic for a reader that takes no lock: the whole new text is kept
  // until close, then written over the old in one write and the file cut to its
  // length, so a reader may meet old and new bytes mixed while that write lasts,
  // and, where the new text is the longer, the file cut short, as the host
  // stores the write a page at a time (a kill then leaves it so); a failed write
  // puts the old contents back. Runs rewriting one file in place take turns on a
  // lock of the file itself. Either way the new file is on the disk when close
  // returns (its name too, unless a SharedDirectorySync takes that on): a power
  // cut before then may leave each block old or new. With
  // InPlace::kRefused the open fails instead (the code of what refused the
  // temporary, 75 where that is the directory's rule).
  //
  // A `path` that is a symbolic link keeps it: the file it points to is the one
  // replaced. A `path` that is there and is no regular file (a directory, a FIFO,
  // a device, a socket, also through a link) is refused with RunError 75 and left
  // as it is.
  enum class InPlace { kAllowed, kRefused };
  void openForReplacement(const Text& path, InPlace inPlace = InPlace::kAllowed,
                          const WrittenNames& written = {});

  // Appends the bytes exactly / the bytes and CR LF. Throws RunError 52 when not
  // open, 61 when the disk takes fewer bytes than asked (the object is closed first).
  void write(const Text& text);
  void writeLine(const Text& text);

  // Writes out what is buffered and releases the file (a replacement is put in
  // place). Does nothing when not open. Throws RunError 61 and the like.
  void close();
  bool isOpen() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace zel
