// Where the DOS names of a BBS tree lie on the host.
//
// On Windows (dos_names_windows.cpp) drive letters are the machine's own drives,
// and the file system itself matches names without regard to case. On POSIX
// hosts (dos_names.cpp) the rules, as a sysop sees them, are:
// - "/" and "\" both separate components. A name without a drive letter is a host
//   path: from the root when it begins with a separator, else from the working
//   directory.
// - C: is the host root. Any letter X, C included, can be put on a host directory
//   with the environment variable ZEL_DRIVE_X=<directory> (ZEL_DRIVE_D=/srv/bbs/d),
//   for a BBS tree moved from an old machine. Every other letter names no drive,
//   and neither does a mapping to a directory that does not exist. "D:NAME" is
//   read as "D:\NAME": a drive has no working directory of its own.
// - Each component is matched without regard to case against the entries that
//   exist, an exact match preferred, because BBS command lines arrive upper-cased:
//   «/SRV/BBS/ZEL» finds /srv/bbs/zel. A component that matches nothing stays as
//   written, so a file that has to be created gets the name it was given.
// - A name from ZEL's own command line, which the run upper-cases, is written as
//   the command line had it before that: «/srv/bbs/zel» given there names
//   /srv/bbs/zel, even beside a /srv/bbs/ZEL.
// - Names are never shortened to 8.3.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zel {

// The host directory of drive `letter` (A-Z), or nothing when there is no such
// drive.
std::optional<std::string> driveDirectory(char letter);

// The drive that a name without a drive letter is on, and the host directory of
// that drive's root: C: and "/" on POSIX hosts, the working directory's drive on
// Windows.
struct DriveRoot {
  char letter = 'C';
  std::string directory = "/";
};
DriveRoot currentDriveRoot();

// The working directory of the process below the root of currentDriveRoot(),
// with "/" separators; the host's error number on failure.
[[nodiscard]] int workingDirectory(std::string& path);

// The entries matchComponents found, kept for the names of one run (WrittenNames),
// so that each directory is listed at most once a run for each component: on a
// network mount a listing is a round trip per batch of entries. Only entries that
// exist are kept, so a file the run creates is found by the next look; a kept
// file, not a directory (a run removes files only), is looked at again before use.
struct MatchedEntries {
  // (directory, component as written) -> the entry chosen for it
  std::map<std::pair<std::string, std::string>, std::string> chosen;
};

// The host path of `components` (no "." or ".." among them) under the existing
// directory `base`, each matched as above. A directory is listed only for a
// component that does not exist as written and is not in `known`, where what is
// found is kept.
std::string matchComponents(const std::string& base, const std::vector<std::string>& components,
                            MatchedEntries* known = nullptr);

}  // namespace zel
