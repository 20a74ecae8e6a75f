#include "foundation/files/locked_line_file.h"

#include <algorithm>
#include <string>

#include "foundation/files/file_name.h"
#include "foundation/files/host_failure.h"
#include "foundation/run_error.h"
#include "foundation/zel_files.h"
#include "host/host_file.h"

namespace zel {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// The lock is on one byte far past any data the file will hold: it keeps the
// writers apart, and a reader, whom Windows would refuse bytes under a lock,
// never meets it.
constexpr std::uint64_t kLockOffset = std::uint64_t{1} << 62;
constexpr std::uint64_t kLockLength = 1;
// Each attempt that finds the name pointing at another file starts again; only a
// program that keeps replacing the file as fast as it can would reach the last.
constexpr int kMostOpenAttempts = 1000;
constexpr std::size_t kReplacementBuffer = 64 * 1024;

constexpr std::size_t kBackwardRead = 4096;

std::string directoryOf(const std::string& hostPath) {
  const std::size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

}  // namespace

struct LockedLineFile::State {
  HostFile file;
  std::string hostPath;
  HostFile replacement;
  std::string replacementPath;
  std::string replacedPath;  // the file the replacement takes the place of
  std::string buffered;      // replacement bytes not yet written
  std::uint64_t replacementOffset = 0;

  void openLocked();
  void flushReplacement();
  void abandonReplacement() noexcept;
  void closeAll() noexcept;
};

LockedLineFile::LockedLineFile() : state_(std::make_unique<State>()) {}

LockedLineFile::~LockedLineFile() { close(); }

void LockedLineFile::open(const Text& path, const WrittenNames& written) {
  workingOnFile(path, [&] {
    if (isOpen()) throw RunError(errc::kFileAlreadyOpen);
    state_->hostPath = resolveFileName(path, written).hostPath;
    state_->openLocked();
  });
}

void LockedLineFile::State::openLocked() {
  for (int attempt = 0; attempt < kMostOpenAttempts; ++attempt) {
    int error = file.open(hostPath, HostFile::Access::kReadWrite, HostFile::Creation::kCreate);
    if (error != 0) raiseHostFailure(error, FileAction::kOpenAppend, hostPath);
    // Waits while another program appends or replaces the file.
    error = file.lock(kLockOffset, kLockLength);
    if (error != 0) {
      static_cast<void>(file.close());
      raiseHostFailure(error, FileAction::kLock, hostPath);
    }
    bool named = false;
    error = file.isNamedBy(hostPath, named);
    if (error != 0) {
      static_cast<void>(file.close());
      raiseHostFailure(error, FileAction::kOpenAppend, hostPath);
    }
    if (named) return;
    // Replaced (or removed) by the program that held the lock: its lock was on a
    // file nobody will read again.
    static_cast<void>(file.close());
  }
  raiseHostFailure(HostErrorKind::kInUse, FileAction::kOpenAppend, hostPath);
}

void LockedLineFile::openForReading(const Text& path, const WrittenNames& written) {
  workingOnFile(path, [&] {
    if (isOpen()) throw RunError(errc::kFileAlreadyOpen);
    state_->hostPath = resolveFileName(path, written).hostPath;
    const int error =
        state_->file.open(state_->hostPath, HostFile::Access::kRead, HostFile::Creation::kExisting);
    if (error != 0) raiseHostFailure(error, FileAction::kOpenReader, state_->hostPath);
  });
}

std::uint64_t LockedLineFile::size() {
  if (!isOpen()) throw RunError(errc::kBadFileNameOrNumber);
  std::uint64_t bytes = 0;
  const int error = state_->file.size(bytes);
  if (error != 0) raiseHostFailure(error, FileAction::kRead, state_->hostPath);
  return bytes;
}

std::size_t LockedLineFile::read(std::uint64_t offset, char* data, std::size_t size) {
  if (!isOpen()) throw RunError(errc::kBadFileNameOrNumber);
  std::size_t got = 0;
  const int error = state_->file.readAt(offset, data, size, got);
  if (error != 0) raiseHostFailure(error, FileAction::kRead, state_->hostPath);
  return got;
}

// Where the data ends: before the NUL bytes the file ends in. A power cut leaves
// them where an append's length reached the disk and its bytes did not; they are
// no line, and a file of nothing else holds no first line either. `last` is the
// byte before that end, read on the way (NUL when the file holds no data).
std::uint64_t LockedLineFile::endOfData(std::uint64_t size, char& last) {
  std::uint64_t end = size;
  last = '\0';
  char block[kBackwardRead];
  while (end > 0) {
    const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(end, sizeof block));
    const std::size_t got = read(end - length, block, length);
    if (got != length) {
      // Shorter than its size a moment ago: the last byte as it stands now.
      read(end - 1, &last, 1);
      return end;
    }
    std::size_t kept = length;
    while (kept > 0 && block[kept - 1] == '\0') --kept;
    end -= length - kept;
    if (kept > 0) {
      last = block[kept - 1];
      break;
    }
  }
  return end;
}

void LockedLineFile::appendLine(std::string_view line, std::string_view firstLine) {
  const std::uint64_t size = this->size();
  char last = '\0';
  const std::uint64_t end = endOfData(size, last);
  if (end != size) {
    const int error = state_->file.truncate(end);
    if (error != 0) raiseHostFailure(error, FileAction::kWrite, state_->hostPath);
  }
  // A first line for a file without one; the end of a line a cut left unended.
  std::string bytes;
  if (end == 0) {
    bytes.append(firstLine).append(kLineEnd);
  } else if (last == '\r') {
    bytes.push_back('\n');
  } else if (last != '\n') {
    bytes.append(kLineEnd);
  }
  bytes.append(line).append(kLineEnd);

  HostFile& file = state_->file;
  std::size_t stored = 0;
  int error = file.writeAt(end, bytes.data(), bytes.size(), stored);
  if (error != 0) {
    // What the disk took is no whole line.
    if (stored > 0) static_cast<void>(file.truncate(end));
    raiseHostFailure(error, FileAction::kWrite, state_->hostPath);
  }
  error = file.sync();
  if (error != 0) raiseHostFailure(error, FileAction::kWrite, state_->hostPath);
  if (end == 0) syncDirectory(directoryOf(state_->hostPath));
}

void LockedLineFile::beginReplacement() {
  State& state = *state_;
  if (!isOpen() || state.replacement.isOpen()) throw RunError(errc::kBadFileNameOrNumber);
  // A name that is a symbolic link keeps it: the file it leads to is replaced,
  // beside itself, so that whoever pointed the link there still finds the lines.
  std::string replaced;
  if (followLinks(state.hostPath, replaced) != 0) replaced = state.hostPath;
  const std::string temporary = replaced + kReplacementSuffix;
  const int error = state.replacement.openPrivateForWriting(temporary);
  if (error != 0) raiseHostFailure(error, FileAction::kOpenOutput, temporary);
  state.replacementPath = temporary;
  state.replacedPath = replaced;
  state.replacementOffset = 0;
  state.buffered.clear();
}

void LockedLineFile::writeReplacement(std::string_view bytes) {
  State& state = *state_;
  if (!state.replacement.isOpen()) throw RunError(errc::kBadFileNameOrNumber);
  state.buffered.append(bytes);
  if (state.buffered.size() >= kReplacementBuffer) state.flushReplacement();
}

void LockedLineFile::State::flushReplacement() {
  if (buffered.empty()) return;
  const int error = replacement.writeAt(replacementOffset, buffered.data(), buffered.size());
  if (error != 0) {
    abandonReplacement();
    raiseHostFailure(error, FileAction::kWrite, hostPath);
  }
  replacementOffset += buffered.size();
  buffered.clear();
}

void LockedLineFile::finishReplacement() {
  State& state = *state_;
  if (!state.replacement.isOpen()) throw RunError(errc::kBadFileNameOrNumber);
  state.flushReplacement();
  FileMode mode = 0;
  UserId owner = 0;
  GroupId group = 0;
  int error = state.file.status(mode, owner, group);
  if (error == 0) error = state.replacement.setMode(mode);
  if (error == 0) static_cast<void>(state.replacement.setOwner(owner, group));
  if (error == 0) error = state.replacement.sync();
  // Renamed while both locks are held: a run that opens the name from here on
  // finds the new file, and one that waits for the old file's lock lets it go.
  if (error == 0) {
    error = state.replacement.unlessRenamedTo(
        replaceFileInUse(state.replacementPath, state.replacedPath,
                         state.replacedPath + kSetAsideSuffix),
        state.replacedPath);
  }
  if (error != 0) {
    state.abandonReplacement();
    raiseHostFailure(error, FileAction::kWrite, state.hostPath);
  }
  state.replacementPath.clear();
  syncDirectory(directoryOf(state.replacedPath));
  close();
}

void LockedLineFile::State::abandonReplacement() noexcept {
  // Removed while its lock is held, so that it is surely this program's own.
  if (!replacementPath.empty()) static_cast<void>(unlinkPath(replacementPath));
  replacementPath.clear();
  static_cast<void>(replacement.close());
  buffered.clear();
}

void LockedLineFile::State::closeAll() noexcept {
  abandonReplacement();
  static_cast<void>(file.close());
}

void LockedLineFile::close() { state_->closeAll(); }

bool LockedLineFile::isOpen() const { return state_->file.isOpen(); }

}  // namespace zel
