/*
 * Turns a menu file's name into an absolute one, from a directory and a file name or from a name
 * the sysop gave, and checks the sysop's against the disk.
 */
#include "setup/config/menu_file_name.h"

#include <cctype>

#include "host/host_file.h"
#include "setup/setup_failure.h"
#include "setup/whole_file.h"

namespace zel {
namespace {

bool hasDrive(const Text& name) {
  return name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

bool isAbsolute(const Text& name) {
  return hasDrive(name) || (!name.empty() && (name[0] == '/' || name[0] == '\\'));
}

Text absoluteName(const Text& name) { return isAbsolute(name) ? name : Text(hostPathOf(name)); }

// A separator at position 0 makes the root the parent: "/MENU" gives "/", where the substring
// alone would be empty.
Text parentOf(const std::string& hostPath) {
  const std::size_t slash = hostPath.find_last_of(hostPathSeparators());
  return slash == 0 ? Text("/") : Text(hostPath.substr(0, slash));
}

}  // namespace

Text defaultMenuFile(const Text& zelDirectory, const Text& fileName) {
  const Text base = absoluteName(zelDirectory);
  // The directory's own separator: a DOS name keeps its "\\", a host path (on
  // Windows too, «C:/BBS/ZEL») its "/".
  const bool dosName = hasDrive(base) && base.find('/') == Text::npos;
  return base + (dosName ? "\\" : "/") + fileName;
}

Text checkedMenuFile(const Text& given, const Text& what) {
  Text menuFile = absoluteName(given);
  const std::string hostPath = hostPathOf(menuFile);
  if (pathKind(hostPath) == PathKind::kDirectory)
    refuse(what + " " + hostPath + " is a directory; give the file zel is to write");
  if (pathKind(parentOf(hostPath)) != PathKind::kDirectory)
    refuse(what + "'s directory " + parentOf(hostPath) + " does not exist; create it first");
  // The absolute name goes back as the sysop's spelling has it; the host path served the checks
  // and the messages.
  return menuFile;
}

}  // namespace zel
