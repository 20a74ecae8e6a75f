// The POSIX side of DirectoryHold (held_directories.h), for the file operations
// of host_file.cpp: a path as the *at calls take it.
#pragma once

#include <string>

namespace zel {

struct NameInDirectory {
  int directory;     // a held directory's descriptor, or AT_FDCWD
  const char* name;  // the last name in it, or the whole path with AT_FDCWD
};

// The path's directory held (opened the first time), with its last name; the
// whole path with AT_FDCWD where no hold is on, where the path ends in a slash,
// "." or "..", or where its directory cannot be opened, so that the call on the
// path then fails as it would have. `path` must outlive the result.
NameInDirectory nameInHeldDirectory(const std::string& path);

// The held descriptor of `directory` itself, or -1 where it is not held.
int heldDirectory(const std::string& directory);

// Lets go of a held descriptor the file server no longer knows (ESTALE), so that
// the next look takes the path again. Keeps errno.
void dropHeldDirectory(int descriptor);

}  // namespace zel
