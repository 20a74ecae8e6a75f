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

// Whether `key` could be one of ZEL's own files of the directory `directory`: a
// file with a second name, or one whose links end in the directory under one of
// ZEL's names. A file of one name that ends elsewhere is none of them, and neither
// is a file not there yet that would be made elsewhere.
bool mayBeOwnFile(const HostKey& key, const std::optional<HostKey>& directory) {
  if (!directory || (key.found && key.identity.links > 1)) return true;
  const std::size_t separator = key.folded.find_last_of('/');
  if (separator == std::string::npos) return true;
  const std::string_view path(key.folded);
  if (path.substr(0, separator == 0 ? 1 : separator) != directory->folded) return false;
  const std::string_view name = path.substr(separator + 1);
  for (const std::string_view own : kOwnFileNames)
    for (const char* suffix : kSideSuffixes)
      if (name == folded(std::string(own) + suffix)) return true;
  return false;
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
    : zelDirectory_(zelDirectory),
      directoryPath_(hostPathOf(zelDirectory, written)),
      targets_(displayTargets(configuration)),
      written_(written) {
  if (directoryPath_) directory_ = keyOfHostPath(*directoryPath_);
}

std::optional<HostKey> DisplayTargets::keyOfTarget(std::size_t index) const {
  return keyOf(targets_[index].path, written_);
}

// One listing of the ZEL directory tells which entries are links, whatever the
// case of their names, so that no own file is resolved for the question.
bool DisplayTargets::anyOwnFileIsLink() const {
  if (ownLink_) return *ownLink_;
  ownLink_ = false;
  if (!directoryPath_) return false;
  for (const std::string& link : symbolicLinksIn(*directoryPath_))
    for (const std::string_view own : kOwnFileNames)
      if (folded(link) == folded(std::string(own))) ownLink_ = true;
  return *ownLink_;
}

const std::vector<DisplayTargets::Known>& DisplayTargets::ownFiles() const {
  if (own_) return *own_;
  own_.emplace();
  // A side file's name has two dots, which no DOS name may: it is the host's
  // name of its file with the suffix, as the writers make it.
  for (const std::string_view own : kOwnFileNames) {
    const Text name(own);
    const std::optional<std::string> hostPath = hostPathOf(zelDirectory_ + "\\" + name, written_);
    if (!hostPath) continue;
    own_->push_back({name, keyOfHostPath(*hostPath)});
    // Side files are there only while a writer works: one that is not there
    // would be made in the ZEL directory, found once, under its own name.
    const std::size_t separator = hostPath->find_last_of(hostPathSeparators());
    const std::string baseName =
        separator == std::string::npos ? *hostPath : hostPath->substr(separator + 1);
    for (const char* suffix : kSideSuffixes) {
      if (*suffix == '\0') continue;
      const std::string side = *hostPath + suffix;
      HostKey key;
      if (fileIdentity(side, key.identity) == 0 || !directory_) {
        key = keyOfHostPath(side);
      } else {
        key.folded = directory_->folded + "/" + folded(baseName + suffix);
      }
      own_->push_back({name + suffix, key});
    }
  }
  return *own_;
}

std::optional<Text> DisplayTargets::clash(const DisplayTarget& target) const {
  std::size_t index = 0;
  while (index < targets_.size() &&
         (targets_[index].setting != target.setting || targets_[index].twin != target.twin ||
          targets_[index].path != target.path))
    ++index;
  const std::optional<HostKey> key =
      index < targets_.size() ? keyOfTarget(index) : keyOf(target.path, written_);
  if (!key) return std::nullopt;
  if (directory_ && same(*key, *directory_)) return Text("the ZEL directory");
  // Nothing in ZEL's own directories, nor they themselves.
  if (directory_)
    for (const std::string_view own : kOwnDirectoryNames) {
      const std::string ownPath = directory_->folded + "/" + folded(std::string(own));
      if (key->folded == ownPath || key->folded.starts_with(ownPath + "/")) return Text(own);
    }
  // An own file that is a link may end anywhere, so then each is compared.
  if (mayBeOwnFile(*key, directory_) || anyOwnFileIsLink())
    for (const Known& known : ownFiles())
      if (same(*key, known.key)) return known.what;
  // Of two that name one file the first keeps it: the menu before any other.
  for (std::size_t other = 0; other < targets_.size(); ++other) {
    if (targets_[other].setting == target.setting && targets_[other].twin == target.twin) break;
    const std::optional<HostKey> otherKey = keyOfTarget(other);
    if (otherKey && same(*key, *otherKey)) return describe(targets_[other]);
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
  if (kept_) throw RunError(*kept_);
  if (turnedDown_) throwRefusal(*turnedDown_);
}

void DisplayTargets::keep(const RunError& failure) const {
  if (!kept_) kept_ = failure;
}

Text refusedTargetText(const Text& setting, const Text& fileName) {
  return setting + ": " + fileName +
         " is one of ZEL's own files or another display file, so ZEL does not write it";
}

}  // namespace zel
