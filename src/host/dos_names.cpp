#include "host/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <utility>

#include "host/host_file.h"

namespace zel {
namespace {

char foldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameWithoutCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (foldCase(a[i]) != foldCase(b[i])) return false;
  }
  return true;
}

bool entryExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

std::string joinPath(const std::string& directory, const std::string& name) {
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

// The entry of `directory` equal to `name` without regard to case; of several,
// the first in byte order, so every run picks the same one.
std::optional<std::string> findEntry(const std::string& directory, const std::string& name) {
  DIR* listing = ::opendir(directory.c_str());
  if (listing == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string candidate = entry->d_name;
    if (sameWithoutCase(candidate, name) && (!found || candidate < *found)) found = candidate;
  }
  ::closedir(listing);
  return found;
}

// The entry kept for `component` of `directory`, if any. The last component of a
// name is a file the run may have removed since: it is kept only while it exists.
std::optional<std::string> keptEntry(MatchedEntries* known, const std::string& directory,
                                     const std::string& component, bool last) {
  if (known == nullptr) return std::nullopt;
  const auto kept = known->chosen.find({directory, component});
  if (kept == known->chosen.end()) return std::nullopt;
  if (last && !entryExists(joinPath(directory, kept->second))) {
    known->chosen.erase(kept);
    return std::nullopt;
  }
  return kept->second;
}

void keepEntry(MatchedEntries* known, const std::string& directory, const std::string& component,
               const std::string& chosen) {
  if (known != nullptr) known->chosen.emplace(std::pair{directory, component}, chosen);
}

}  // namespace

std::optional<std::string> driveDirectory(char letter) {
  const std::string variable = std::string("ZEL_DRIVE_") + foldCase(letter);
  const char* mapped = std::getenv(variable.c_str());
  // Every name of a run is on one or two drives: each mapping is looked at once.
  struct Found {
    std::string mapping;
    std::string directory;
  };
  static std::map<char, Found> found;
  const std::string mapping = mapped != nullptr ? mapped : "";
  const auto known = found.find(foldCase(letter));
  if (known != found.end() && known->second.mapping == mapping) return known->second.directory;
  std::string directory;
  if (mapped != nullptr && *mapped != '\0') {
    directory = mapped;
  } else if (foldCase(letter) == 'C') {
    directory = "/";
  } else {
    return std::nullopt;
  }
  if (directory.front() != '/') {
    std::string working;
    if (workingDirectory(working) != 0) return std::nullopt;
    directory = joinPath(working, directory);
  }
  if (pathKind(directory) != PathKind::kDirectory) return std::nullopt;
  found[foldCase(letter)] = {mapping, directory};
  return directory;
}

DriveRoot currentDriveRoot() { return DriveRoot{}; }

int workingDirectory(std::string& path) {
  std::string buffer(256, '\0');
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return errno;
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(buffer.find('\0'));  // getcwd ends the name with a NUL
  path = std::move(buffer);
  return 0;
}

std::string matchComponents(const std::string& base, const std::vector<std::string>& components,
                            MatchedEntries* known) {
  std::string path = base;
  // A name that exists as written needs one look, however deep it lies; every
  // component of it then exists as written too.
  for (const std::string& component : components) path = joinPath(path, component);
  if (components.empty() || entryExists(path)) return path;
  path = base;
  bool matching = true;
  for (std::size_t i = 0; i < components.size(); ++i) {
    const std::string& component = components[i];
    std::string chosen = component;
    if (matching) {
      if (std::optional<std::string> kept =
              keptEntry(known, path, component, i + 1 == components.size())) {
        chosen = std::move(*kept);
      } else if (entryExists(joinPath(path, component))) {
        keepEntry(known, path, component, component);
      } else if (const std::optional<std::string> found = findEntry(path, component)) {
        chosen = *found;
        keepEntry(known, path, component, chosen);
      } else {
        // Nothing below a missing entry can exist either.
        matching = false;
      }
    }
    path = joinPath(path, chosen);
  }
  return path;
}

}  // namespace zel
