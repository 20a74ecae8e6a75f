/*
 * Turns a DOS-style name into a checked absolute name and a host path, and opens the file behind
 * it. resolveFileName carries two component lists side by side: the name as given, for the checks
 * and the absolute form, and the same name in the command line's spelling, for the host path. The
 * disk's entries are consulted only later, when openExistingFile finds nothing under that path and
 * calls matchOnHost, which may replace hostPath. A caller that keeps a copy of hostPath from
 * before the open may hold the old spelling.
 */
#include "foundation/files/file_name.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/run_error.h"
#include "host/dos_names.h"
#include "host/host_error.h"

namespace zel {
namespace {

// The colon can be listed because the drive's own colon is cut off before the bytes are checked.
constexpr std::string_view kForbiddenBytes = "\"+,:;<=>[]|";
constexpr char kSpace = ' ';
constexpr char kDot = '.';

bool isSeparator(char c) { return c == '/' || c == '\\'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

Text withoutTrailingBlanks(const Text& name) {
  std::size_t end = name.size();
  while (end > 0 && (name[end - 1] == kSpace || name[end - 1] == '\0')) --end;
  return name.substr(0, end);
}

// Empty pieces are dropped, so "/zel//menu.txt" gives "zel" and "menu.txt". No component is ever
// empty, which checkComponent relies on when it calls front().
std::vector<std::string> splitComponents(std::string_view path) {
  std::vector<std::string> components;
  std::string current;
  for (const char c : path) {
    if (isSeparator(c)) {
      if (!current.empty()) components.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) components.push_back(current);
  return components;
}

void checkBytes(std::string_view path) {
  for (const char c : path) {
    // Without the cast, bytes above 0x7F could be negative where char is signed, and would be
    // refused as control bytes.
    if (static_cast<unsigned char>(c) < 0x20 || kForbiddenBytes.find(c) != std::string_view::npos) {
      throw RunError(errc::kBadFileName);
    }
  }
}

void checkComponent(const std::string& component) {
  if (component == "." || component == "..") return;
  if (component.front() == kSpace || component.front() == kDot) throw RunError(errc::kBadFileName);
  // The first and last dot coincide when there is one, and both searches give npos when there is
  // none. In MENU.TXT.BAK they are at 4 and 8, so the name is refused.
  if (component.find(kDot) != component.rfind(kDot)) throw RunError(errc::kBadFileName);
}

// "." and ".." taken out; a ".." above the root is a bad name.
std::vector<std::string> resolveDots(const std::vector<std::string>& components) {
  std::vector<std::string> resolved;
  for (const std::string& component : components) {
    if (component == ".") continue;
    if (component == "..") {
      if (resolved.empty()) throw RunError(errc::kBadFileName);
      resolved.pop_back();
    } else {
      resolved.push_back(component);
    }
  }
  return resolved;
}

Text joinedAbsolute(char drive, const std::vector<std::string>& components) {
  Text absolute{drive, ':', '\\'};
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (i > 0) absolute += '\\';
    absolute += components[i];
  }
  return absolute;
}

Text upperCased(std::string_view text) {
  Text upperText(text);
  for (char& c : upperText) c = upper(c);
  return upperText;
}

// `name` in the case the command line wrote it in, where it begins with one of
// the command line's names; else `name` itself. Only the case of letters differs.
Text asWritten(const Text& name, const WrittenNames& writtenNames) {
  // The first name in the list that fits wins. Only the command line's name is upper-cased for the
  // comparison, so a name given in lower case does not match.
  for (const Text& written : writtenNames.names) {
    if (written.empty()) continue;
    if (name.size() >= written.size() &&
        std::string_view(name).substr(0, written.size()) == upperCased(written)) {
      // The length and the separators stay as they were, so this splits into as many components as
      // the original name.
      return written + name.substr(written.size());
    }
  }
  return name;
}

// `base` and the components joined as they are, with "/" between.
std::string joinedHostPath(const std::string& base, const std::vector<std::string>& components,
                           bool namesDirectory) {
  std::string path = base;
  for (const std::string& component : components) {
    // A base that is the root already ends in "/" and must not get a second one.
    if (path.empty() || path.back() != '/') path += '/';
    path += component;
  }
  // "NAME\" names a directory; keep the separator so the host treats it as one.
  if (namesDirectory) path += '/';
  return path;
}

}  // namespace

FileName resolveFileName(const Text& name, const WrittenNames& writtenNames) {
  const Text trimmed = withoutTrailingBlanks(name);
  if (trimmed.empty()) throw RunError(errc::kBadFileNameOrNumber);

  // "1:\ZEL" has no drive by this test, so its colon stays in the rest and fails checkBytes with
  // 64.
  const bool hasDrive = trimmed.size() >= 2 && isLetter(trimmed[0]) && trimmed[1] == ':';
  std::string base;
  char drive = 0;
  if (hasDrive) {
    drive = upper(trimmed[0]);
    // Looked up before the rest is checked, so an unknown drive gives 68 even when the remainder
    // is bad too.
    const std::optional<std::string> directory = driveDirectory(drive);
    if (!directory) throw RunError(errc::kDeviceUnavailable);
    base = *directory;
  } else {
    DriveRoot root = currentDriveRoot();
    drive = root.letter;
    base = std::move(root.directory);
  }

  const std::string_view rest = std::string_view(trimmed).substr(hasDrive ? 2 : 0);
  checkBytes(rest);
  const std::vector<std::string> written = splitComponents(rest);
  // Only the name's own components are checked; those of the working directory, added below, may
  // break these rules, for instance by beginning with a dot.
  for (const std::string& component : written) checkComponent(component);

  // A host path that does not begin at the root begins at the working directory.
  std::vector<std::string> components;
  // A name with a drive never takes in the working directory: "q:zel" means "Q:\zel".
  if (!hasDrive && (rest.empty() || !isSeparator(rest.front()))) {
    std::string working;
    if (workingDirectory(working) != 0) throw RunError(errc::kPathNotFound);
    components = splitComponents(working);
  }
  // The host is searched for the name as the sysop wrote it, where the command
  // line held it: the same components, letters perhaps in another case.
  std::vector<std::string> hostComponents = components;
  const std::vector<std::string> spelled =
      splitComponents(std::string_view(asWritten(trimmed, writtenNames)).substr(hasDrive ? 2 : 0));
  hostComponents.insert(hostComponents.end(), spelled.begin(), spelled.end());
  components.insert(components.end(), written.begin(), written.end());

  // Dots are resolved for the host path only. The absolute name keeps them, so they count towards
  // its length limit: "C:\" and 126 letters make 129 and pass, 127 letters fail.
  const std::vector<std::string> resolved = resolveDots(hostComponents);
  FileName result;
  result.absolute = joinedAbsolute(drive, components);
  if (result.absolute.size() > kMaxAbsoluteNameLength) throw RunError(errc::kBadFileName);
  // A wildcard in an earlier component passes, as in "C:\Z*\MENU.TXT".
  if (!written.empty() && written.back().find_first_of("*?") != std::string::npos) {
    throw RunError(errc::kBadFileName);
  }

  // For a bare "C:" the rest is empty, but so is the resolved list, and the first test keeps
  // back() from being called.
  result.namesDirectory = !resolved.empty() && isSeparator(rest.back());
  result.hostPath = joinedHostPath(base, resolved, result.namesDirectory);
  // Upper-cased before any matching on the disk; matchOnHost leaves the key alone.
  for (const char c : result.hostPath) result.comparisonKey += upper(c);
  // Moved only now, since joinedHostPath above still needed it.
  result.base = std::move(base);
  result.components = resolved;
  result.matchedEntries = writtenNames.matched;
  return result;
}

int openExistingFile(HostFile& file, FileName& name, HostFile::Access access) {
  int error = file.open(name.hostPath, access, HostFile::Creation::kExisting);
  // Any other error is returned at once. When matching leaves the path unchanged, a second open
  // would ask for the same file, so the first error stands.
  if (hostErrorKind(error) == HostErrorKind::kNoEntry && matchOnHost(name)) {
    error = file.open(name.hostPath, access, HostFile::Creation::kExisting);
  }
  return error;
}

bool matchOnHost(FileName& name) {
  if (name.matched) return false;
  // Set before the search, so later calls return false whatever this one finds.
  name.matched = true;
  std::string matched = matchComponents(name.base, name.components, name.matchedEntries.get());
  // hostPath carries this separator for a directory name, so the comparison below needs it on both
  // sides.
  if (name.namesDirectory) matched += '/';
  if (matched == name.hostPath) return false;
  name.hostPath = std::move(matched);
  return true;
}

}  // namespace zel
