/*
 * Answers the drive and path questions of dos_names.h from the machine's own drive letters. A
 * drive root is a letter, a colon and a slash, and workingDirectory cuts the letter and colon off,
 * so its result lies below currentDriveRoot().directory. Both read the process's current directory
 * anew at each call through fullWorkingDirectory; nothing is cached here.
 */
#include <windows.h>

#include <string>

#include "host/dos_names.h"
#include "host/windows_text.h"

namespace zel {
namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The working directory as Windows gives it: «C:/BBS/NODE1».
int fullWorkingDirectory(std::string& path) {
  // Without a buffer the call returns the size needed, terminating NUL included; the second call
  // returns the length without it, so success is below `length`.
  const DWORD length = GetCurrentDirectoryW(0, nullptr);
  if (length == 0) return static_cast<int>(GetLastError());
  std::wstring wide(length, L'\0');
  const DWORD written = GetCurrentDirectoryW(length, wide.data());
  if (written == 0 || written >= length) return static_cast<int>(GetLastError());
  wide.resize(written);
  path = narrowName(wide);
  return 0;
}

bool hasDriveLetter(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' && upper(path[0]) >= 'A' && upper(path[0]) <= 'Z';
}

}  // namespace

std::optional<std::string> driveDirectory(char letter) {
  const char drive = upper(letter);
  if (drive < 'A' || drive > 'Z') return std::nullopt;
  // Bit 0 stands for A:, so D: is tested with 1 << 3.
  if ((GetLogicalDrives() & (DWORD{1} << (drive - 'A'))) == 0) return std::nullopt;
  return std::string{drive, ':', '/'};
}

DriveRoot currentDriveRoot() {
  std::string working;
  // A working directory on a share has no letter; names without one go to C:.
  if (fullWorkingDirectory(working) != 0 || !hasDriveLetter(working)) return {'C', "C:/"};
  const char drive = upper(working[0]);
  return {drive, std::string{drive, ':', '/'}};
}

int workingDirectory(std::string& path) {
  std::string working;
  if (const int error = fullWorkingDirectory(working)) return error;
  if (!hasDriveLetter(working)) return ERROR_BAD_PATHNAME;
  // «C:/BBS/NODE1» becomes «/BBS/NODE1».
  path = working.substr(2);
  if (path.empty()) path = "/";
  return 0;
}

// The file system matches names without regard to case itself.
std::string matchComponents(const std::string& base, const std::vector<std::string>& components,
                            MatchedEntries* /*known*/) {
  std::string path = base;
  for (const std::string& component : components) {
    // A base such as «C:/» already ends in a slash and gets no second one.
    if (!path.empty() && path.back() != '/') path += '/';
    path += component;
  }
  return path;
}

}  // namespace zel
