#include "host/held_directories.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "host/held_directory_names.h"

namespace zel {
namespace {

// A run reaches three or four directories; a path list of a hundred would not
// hold a hundred descriptors.
constexpr std::size_t kMostHeld = 8;

struct Held {
  std::string directory;
  int descriptor;
};

struct Holds {
  int depth = 0;
  std::vector<Held> held;
};

Holds& holds() {
  static Holds all;
  return all;
}

void closeKeepingErrno(int descriptor) {
  const int error = errno;
  ::close(descriptor);
  errno = error;
}

// The descriptor held for `directory`, or -1.
int heldDescriptor(std::string_view directory) {
  for (const Held& held : holds().held) {
    if (held.directory == directory) return held.descriptor;
  }
  return -1;
}

int descriptorOf(std::string_view directory) {
  if (const int held = heldDescriptor(directory); held >= 0) return held;
  Holds& all = holds();
  if (all.held.size() >= kMostHeld) return AT_FDCWD;
  std::string name(directory);
  // O_PATH: no read right needed and, on a network, no open of the directory on
  // the server, only the look-up of its name that the first path would make.
  const int error = errno;
  int descriptor = -1;
  do {
    descriptor = ::open(name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  } while (descriptor < 0 && errno == EINTR);
  errno = error;
  if (descriptor < 0) return AT_FDCWD;
  all.held.push_back({std::move(name), descriptor});
  return descriptor;
}

}  // namespace

DirectoryHold::DirectoryHold() { ++holds().depth; }

DirectoryHold::~DirectoryHold() {
  Holds& all = holds();
  if (--all.depth > 0) return;
  for (const Held& held : all.held) closeKeepingErrno(held.descriptor);
  all.held.clear();
}

NameInDirectory nameInHeldDirectory(const std::string& path) {
  const NameInDirectory whole{AT_FDCWD, path.c_str()};
  if (holds().depth == 0) return whole;
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash + 1 == path.size()) return whole;
  const std::string_view name = std::string_view(path).substr(slash + 1);
  if (name == "." || name == "..") return whole;
  const int directory =
      descriptorOf(slash == 0 ? std::string_view("/") : std::string_view(path).substr(0, slash));
  return directory == AT_FDCWD ? whole : NameInDirectory{directory, path.c_str() + slash + 1};
}

int heldDirectory(const std::string& directory) { return heldDescriptor(directory); }

void dropHeldDirectory(int descriptor) {
  std::vector<Held>& held = holds().held;
  for (auto at = held.begin(); at != held.end(); ++at) {
    if (at->descriptor != descriptor) continue;
    closeKeepingErrno(descriptor);
    held.erase(at);
    return;
  }
}

}  // namespace zel
