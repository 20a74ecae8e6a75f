/*
 * Builds the example paths and commands shown in hints, each function choosing between a Windows
 * and a POSIX form by hostIsWindows. The functions only return text; no command is run here.
 */
#include "setup/host_hints.h"

#include "host/host_file.h"

namespace zel {

Text exampleDropFile(const Text& fileName) {
  return (hostIsWindows() ? "C:\\BBS\\NODE1\\" : "/path/to/") + fileName;
}

Text exampleLinkPath() { return hostIsWindows() ? "C:\\ZEL-LINK" : "/path/to/link-without-blanks"; }

// A junction needs no administrator, unlike a symbolic link.
Text linkCommand(const std::string& directory) {
  // mklink takes the new link first and ln the existing directory first. The quotes keep a
  // directory with blanks in one argument.
  return hostIsWindows() ? "mklink /J " + exampleLinkPath() + " \"" + directory + "\""
                         : "ln -s '" + directory + "' /srv/bbs/zel";
}

Text linkCommandName() { return hostIsWindows() ? "mklink /J" : "ln -s"; }

// The sed command replaces any run of CRs at a line's end by a single one, so lines that already
// end in CR LF are not given a second CR.
Text crLfHint(const std::string& path) {
  return hostIsWindows()
             ? "(Windows line ends, as an editor offers them when it saves " + path + ")"
             : "for example: sed -i 's/\\r*$/\\r/' " + path;
}

Text truncateCommand(const std::string& path, unsigned long size) {
  return hostIsWindows() ? "fsutil file seteof " + path + " " + std::to_string(size)
                         : "truncate -s " + std::to_string(size) + " " + path;
}

}  // namespace zel
