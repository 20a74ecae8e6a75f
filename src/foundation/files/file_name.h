// DOS file names: the checks every name passes before use, its absolute form and
// the host file it names (host/dos_names.h has the host rules).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/files/written_names.h"
#include "foundation/text/text.h"
#include "host/host_file.h"

namespace zel {

struct FileName {
  // Drive letter, colon and backslash-separated components, "." and ".." still in
  // it: «C:\SRV\BBS\ZEL\ZEL.CFG» for /srv/bbs/zel/ZEL.CFG.
  Text absolute;
  // The host path, "." and ".." resolved, each component as the name spells it
  // until matchOnHost has matched them on the disk.
  std::string hostPath;
  // Upper-cased from the host path: two names of one file in the run compare equal.
  Text comparisonKey;
  // What matchOnHost needs: the drive's directory and the resolved components.
  std::string base;
  std::vector<std::string> components;
  // What the run's names found on the host so far (WrittenNames), or none.
  std::shared_ptr<MatchedEntries> matchedEntries;
  bool namesDirectory = false;  // the name ended in a separator
  bool matched = false;
};

// The longest absolute name.
inline constexpr std::size_t kMaxAbsoluteNameLength = 129;

// Checks `name` and finds its file, looked for as `writtenNames` spell it where it
// begins with one of them. Blanks and NUL bytes at its end are ignored.
// Throws RunError, in this order: 52 for an empty name; 68 for a drive letter that
// names no drive; 64 for a byte below 0x20, '"' or one of "+,:;<=>[]|" after the
// drive, a component that begins with a blank, or with a dot but is not "." or
// "..", a second dot in a component, a ".." above the root, an absolute name
// longer than 129 characters, and "*" or "?" in the last component; 76 when the
// working directory is gone.
//
// Nothing is looked up on the disk but the drive's directory: a name as written
// is what the host is asked for first, and only where that names nothing is each
// component matched without regard to case (matchOnHost), so that a name that
// exists as written costs no look of its own.
FileName resolveFileName(const Text& name, const WrittenNames& writtenNames = {});

// Matches the components of `name` against the entries that exist (host/dos_names.h)
// and puts the result in hostPath. True when that changed hostPath; at most once a
// name, false after.
bool matchOnHost(FileName& name);

// Opens the existing file of `name` (HostFile::open with kExisting), matching the
// name on the disk where it names nothing as written. The host's error number, 0
// for success.
[[nodiscard]] int openExistingFile(HostFile& file, FileName& name, HostFile::Access access);

}  // namespace zel
