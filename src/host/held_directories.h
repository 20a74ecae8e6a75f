// Directories held open for a run. While a DirectoryHold lives, the host reaches
// each file from a descriptor of its directory, opened at the first file there
// and held until the hold ends: on a network file system every name of a path is
// a round trip, and a run goes back to the ZEL directory a dozen times. Nothing
// else changes: a directory that cannot be held is reached by its path as before.
// held_directories.cpp is the POSIX form; Windows has no such descriptors, and a
// hold there changes nothing (held_directories_windows.cpp).
#pragma once

namespace zel {

class DirectoryHold {
 public:
  DirectoryHold();
  ~DirectoryHold();
  DirectoryHold(const DirectoryHold&) = delete;
  DirectoryHold& operator=(const DirectoryHold&) = delete;
};

}  // namespace zel
