#include "host/held_directories.h"

namespace zel {

// Windows opens a file by its path alone; there is nothing to hold.
DirectoryHold::DirectoryHold() = default;
DirectoryHold::~DirectoryHold() = default;

}  // namespace zel
