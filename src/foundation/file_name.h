// DOS file names: the checks every name passes before use, its absolute form and
// the host file it names (host/dos_names.h has the host rules).
#pragma once

#include <string>

#include "foundation/text.h"

namespace zel {

struct FileName {
  // Drive letter, colon and backslash-separated components, "." and ".." still in
  // it: «C:\SRV\BBS\ZEL\ZEL.CFG» for /srv/bbs/zel/ZEL.CFG.
  Text absolute;
  // The host path, "." and ".." resolved and each component matched on the disk.
  std::string hostPath;
  // Upper-cased from the host path: two names of one file in the run compare equal.
  Text comparisonKey;
};

// The longest absolute name.
inline constexpr std::size_t kMaxAbsoluteNameLength = 129;

// Remembers a name as the command line wrote it, before the run upper-cased its
// letters: a name that is that one upper-cased, or begins with it, is looked for
// on the host in the case it was written in. An empty name is ignored.
void rememberWrittenName(const Text& written);

// Checks `name` and finds its file. Blanks and NUL bytes at its end are ignored.
// Throws RunError, in this order: 52 for an empty name; 68 for a drive letter that
// names no drive; 64 for a byte below 0x20, '"' or one of "+,:;<=>[]|" after the
// drive, a component that begins with a blank, or with a dot but is not "." or
// "..", a second dot in a component, a ".." above the root, an absolute name
// longer than 129 characters, and "*" or "?" in the last component; 76 when the
// working directory is gone.
FileName resolveFileName(const Text& name);

}  // namespace zel
