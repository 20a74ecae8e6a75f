// A text file of whole lines that runs on several BBS nodes append to, and that
// one program at a time may replace whole, each holding an exclusive lock on the
// file itself (a byte-range lock on one byte far past its data, which network
// file systems pass on between machines) for as long as it has the file open for
// changing. Readers take no lock and are never refused.
//
// Lines end in CR LF. A line is whole or absent: it reaches the file in one write
// and is made to last before the lock goes. A last line that a power cut left
// without its line end is ended by the next append before its own line, so every
// appended line begins a line of its own; NUL bytes the file ends in (where a
// power cut kept the length of an append and lost its bytes) are cut off first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/files/written_names.h"
#include "foundation/text/text.h"

namespace zel {

// Each object holds its own lock and takes no part in the run's sharing rule: two
// objects on one file, in one process or in two, wait for each other's lock, so a
// program has one of them open at a time (threads aside).
class LockedLineFile {
 public:
  LockedLineFile();
  // Closes the file; a replacement not finished is removed and the file stays.
  ~LockedLineFile();
  LockedLineFile(const LockedLineFile&) = delete;
  LockedLineFile& operator=(const LockedLineFile&) = delete;

  // Opens `path` for reading and writing, creating it when missing, and waits for
  // the lock on the whole file. A file that was renamed over or removed while this
  // waited is let go and the name opened again, so the lock held is always that of
  // the file the name points to. Throws RunError 52/64/68 (name), 76, 75, 70 and
  // the other open and lock codes.
  void open(const Text& path, const WrittenNames& written = {});
  // Opens an existing `path` for reading only and without a lock: a reader sees
  // the lines appended so far, and a last one being written may be cut short.
  // Throws the name codes, 53 (missing), 76 and the other open codes.
  void openForReading(const Text& path, const WrittenNames& written = {});

  std::uint64_t size();
  // Up to `size` bytes from `offset`; fewer only at the end of the file. Throws the
  // read codes.
  std::size_t read(std::uint64_t offset, char* data, std::size_t size);

  // Appends `line` and CR LF at the end; into an empty file `firstLine` and CR LF
  // go first, also into one that holds NUL bytes alone. A last line without its
  // line end is ended first, NUL bytes at its end cut off. The bytes are made
  // to last before this returns, and an empty file's directory too, so that its
  // new name lasts. Throws RunError 61 (the disk took only part: that part is cut
  // off again where the host lets it) and the other write codes.
  void appendLine(std::string_view line, std::string_view firstLine);

  // The whole file replaced under the lock: the new contents go to a temporary
  // file beside it, which finishReplacement makes last, gives the file's
  // permission bits and renames into its place, so that a reader and a power cut
  // find the old file or the new one. The file is closed then, and its lock goes
  // with it: a run that waited for it opens the new file. Throws the open and
  // write codes; a failure removes the temporary and leaves the file as it was.
  // A name that is a symbolic link stays one: the file it leads to is replaced,
  // its temporary beside it.
  void beginReplacement();
  void writeReplacement(std::string_view bytes);
  void finishReplacement();

  // Releases the file and its lock; does nothing when not open.
  void close();
  bool isOpen() const;

 private:
  std::uint64_t endOfData(std::uint64_t size, char& last);

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace zel
