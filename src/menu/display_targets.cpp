#include "menu/display_targets.h"

#include "bbsinput/dialect.h"
#include "bbsinput/display_settings.h"
#include "foundation/files/file_name.h"
#include "foundation/run_error.h"
#include "foundation/text/text_parts.h"
#include "foundation/zel_files.h"
#include "host/host_file.h"
#include "menu/bulletins.h"
#include "menu/dialect_table.h"
#include "menu/utf8_twin.h"

namespace zel {

using enum BulletinSource;
using enum BulletinList;

namespace {

using HostKey = DisplayTargets::HostKey;

// ZEL's own names in its directory, and the side files each may have.
constexpr const char* kSideSuffixes[] = {"", kReplacementSuffix, kJournalSuffix, kSetAsideSuffix};

bool same(const HostKey& a, const HostKey& b) {
  if (a.found && b.found) return a.identity == b.identity;
  return a.folded == b.folded;
}

std::string folded(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return path;
}

// Where a file not there yet would be made: the end of the links at `hostPath`,
// in its directory with every link of that followed.
std::string newFilePath(const std::string& hostPath) {
  std::string end;
  if (followLinksToNewFile(hostPath, end) != 0) end = hostPath;
  const std::size_t separator = end.find_last_of(hostPathSeparators());
  if (separator == std::string::npos) return end;
  std::string directory;
  if (followLinks(separator == 0 ? std::string("/") : end.substr(0, separator), directory) != 0)
    return end;
  if (directory.empty() || directory.back() != '/') directory += '/';
  return directory + end.substr(separator + 1);
}

// The host's name of `name`, through the DOS layer, or none where it names no file.
std::optional<std::string> hostPathOf(const Text& name, const WrittenNames& written) {
  try {
    FileName file = resolveFileName(name, written);
    if (pathKind(file.hostPath) == PathKind::kMissing) matchOnHost(file);
    return file.hostPath;
  } catch (const RunError&) {
    return std::nullopt;
  }
}

HostKey keyOfHostPath(const std::string& hostPath) {
  HostKey key;
  key.found = fileIdentity(hostPath, key.identity) == 0;
  std::string resolved;
  if (followLinks(hostPath, resolved) != 0) resolved = newFilePath(hostPath);
  key.folded = folded(resolved);
  return key;
}

std::optional<HostKey> keyOf(const Text& name, const WrittenNames& written) {
  const std::optional<std::string> hostPath = hostPathOf(name, written);
  if (!hostPath) return std::nullopt;
  return keyOfHostPath(*hostPath);
}

Text describe(const DisplayTarget& target) {
  const Text file = target.setting == "menu" ? Text("the menu") : "the file of " + target.setting;
  return target.twin ? "the UTF-8 twin of " + file : file;
}

RunError refusalOf(const DisplayTarget& target) {
  RunError failure(errc::kFileAlreadyOpen);
  failure.fileName = target.path;
  failure.setting = target.settingName();
  return failure;
}

[[noreturn]] void throwRefusal(const DisplayTarget& target) { throw refusalOf(target); }

}  // namespace

std::vector<DisplayTarget> displayTargets(const Configuration& configuration) {
  const BulletinFiles files = bulletinFiles(configuration.namedSettings);
  const Utf8Twin twin = displayWords(configuration.namedSettings).utf8Twin;
  const bool twins = dialectRow(dialectFor(configuration)).ansiArt && twin != Utf8Twin::kNone;
  std::vector<DisplayTarget> targets;
  const auto add = [&](std::string_view setting, const Text& path, bool hasTwin) {
    if (path.empty()) return;
    targets.push_back({Text(setting), path, false});
    if (twins && hasTwin) targets.push_back({Text(setting), utf8TwinPath(path, twin), true});
  };
  add("menu", configuration.menuFile, true);
  // The files that runs write first, then those of zel-setup bulletins alone.
  const bool history = historySettingIsOn(configuration.namedSettings);
  for (const bool byRuns : {true, false})
    for (const BulletinRow& row : kBulletinRows) {
      if (writtenByRuns(row, history) != byRuns) continue;
      const Text& path = files.path(row.bulletin);
      // The page is HTML, and each door's file is claimed by door 1's.
      if (row.list == kDoorPlayers && !path.empty())
        add(row.name, doorBulletinPath(path, 1), true);
      else if (row.list != kDoorPlayers)
        add(row.name, path, row.list != kPage);
    }
  return targets;
}

DisplayTargets::DisplayTargets(const Text& zelDirectory, const Configuration& configuration,
                               const WrittenNames& written)
    : targets_(displayTargets(configuration)), written_(written) {
  const std::optional<HostKey> directory = keyOf(zelDirectory, written_);
  if (directory) own_.push_back({"the ZEL directory", *directory});
  // A side file's name has two dots, which no DOS name may: it is the host's
  // name of its file with the suffix, as the writers make it.
  for (const std::string_view own : kOwnFileNames) {
    const Text name(own);
    Text path = zelDirectory;
    path += '\\';
    path += name;
    const std::optional<std::string> hostPath = hostPathOf(path, written_);
    if (!hostPath) continue;
    own_.push_back({name, keyOfHostPath(*hostPath)});
    // Side files are there only while a writer works: one that is not there
    // would be made in the ZEL directory, found once, under its own name.
    const std::size_t separator = hostPath->find_last_of(hostPathSeparators());
    const std::string baseName =
        separator == std::string::npos ? *hostPath : hostPath->substr(separator + 1);
    for (const char* suffix : kSideSuffixes) {
      if (*suffix == '\0') continue;
      const std::string side = *hostPath + suffix;
      HostKey key;
      if (fileIdentity(side, key.identity) == 0 || !directory) {
        key = keyOfHostPath(side);
      } else {
        key.folded = directory->folded + "/" + folded(baseName + suffix);
      }
      own_.push_back({name + suffix, key});
    }
  }
  for (const std::string_view own : kOwnDirectoryNames) {
    const Text name(own);
    Text path = zelDirectory;
    path += '\\';
    path += name;
    if (const std::optional<HostKey> key = keyOf(path, written_)) {
      own_.push_back({name, *key});
      ownDirectories_.push_back({name, *key});
    }
  }
}

std::optional<Text> DisplayTargets::clash(const DisplayTarget& target) const {
  const std::optional<HostKey> key = keyOf(target.path, written_);
  if (!key) return std::nullopt;
  for (const Known& known : own_)
    if (same(*key, known.key)) return known.what;
  for (const Known& known : ownDirectories_)
    if (key->folded.starts_with(known.key.folded + "/")) return known.what;
  // Of two that name one file the first keeps it: the menu before any other.
  for (const DisplayTarget& other : targets_) {
    if (other.setting == target.setting && other.twin == target.twin) break;
    const std::optional<HostKey> otherKey = keyOf(other.path, written_);
    if (otherKey && same(*key, *otherKey)) return describe(other);
  }
  return std::nullopt;
}

void DisplayTargets::refuse(const DisplayTarget& target) const {
  if (clash(target)) throwRefusal(target);
}

bool DisplayTargets::mayWrite(const DisplayTarget& target) const {
  if (!clash(target)) return true;
  if (!turnedDown_) turnedDown_ = target;
  return false;
}

void DisplayTargets::refuseKept() const {
  if (turnedDown_) throwRefusal(*turnedDown_);
}

Text refusedTargetText(const Text& setting, const Text& fileName) {
  return setting + ": " + fileName +
         " is one of ZEL's own files or another display file, so ZEL does not write it";
}

}  // namespace zel
