#include "foundation/files/text_file_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/files/file_name.h"
#include "foundation/files/host_failure.h"
#include "foundation/files/open_file_registry.h"
#include "foundation/run_error.h"
#include "foundation/zel_files.h"
#include "host/host_file.h"

namespace zel {
namespace {

// A small file goes out in one write and a large one in few. The buffer is taken
// whole at the first write but never cleared, so only the part the text reaches
// is ever touched: a small file costs a page or two of memory, not 64 KiB.
constexpr std::size_t kBufferSize = 64 * 1024;
// The append position is looked for in this many bytes at the end of the file.
constexpr std::uint64_t kAppendSearchLength = 128;
constexpr std::string_view kLineEnd = "\x0D\x0A";

std::string directoryOf(const std::string& hostPath) {
  const std::size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

// A rename refused because of the file it would replace.
bool refusesReplacement(int error) {
  const HostErrorKind kind = hostErrorKind(error);
  return kind == HostErrorKind::kAccessDenied || kind == HostErrorKind::kInUse ||
         kind == HostErrorKind::kHeldByAnother;
}

bool refusesNewFile(int error) {
  const HostErrorKind kind = hostErrorKind(error);
  return kind == HostErrorKind::kAccessDenied || kind == HostErrorKind::kWriteProtected;
}

// The directories whose sync a SharedDirectorySync has taken on, and how many
// are alive; one process writes its files from one thread.
std::vector<std::string> sharedSyncDirectories;
int sharedSyncDepth = 0;

void syncDirectoryOfReplacement(const std::string& directory) {
  if (sharedSyncDepth == 0) {
    syncDirectory(directory);
    return;
  }
  if (std::find(sharedSyncDirectories.begin(), sharedSyncDirectories.end(), directory) ==
      sharedSyncDirectories.end())
    sharedSyncDirectories.push_back(directory);
}

}  // namespace

SharedDirectorySync::SharedDirectorySync() { ++sharedSyncDepth; }

SharedDirectorySync::~SharedDirectorySync() {
  if (--sharedSyncDepth > 0) return;
  for (const std::string& directory : sharedSyncDirectories) syncDirectory(directory);
  sharedSyncDirectories.clear();
}

struct TextFileWriter::State {
  HostFile file;
  std::string hostPath;       // the file the text is meant for
  std::string temporaryPath;  // where a replacement is written; empty when in place
  std::unique_ptr<char[]> buffer;
  std::size_t capacity = 0;  // 0 until the first write, then kBufferSize
  std::size_t buffered = 0;  // bytes of the buffer in use
  std::uint64_t offset = 0;  // where the buffer goes in the file
  // A replacement rewritten in place gathers the whole new text before any of it
  // is written, and keeps the old contents to put back should writing fail.
  bool inPlace = false;
  bool inPlaceAllowed = true;  // for a replacement whose rename is refused
  std::string newContents;
  std::string oldContents;
  // A replacement's target as the opening found it, for the new file to match.
  bool targetExists = false;
  FileMode targetMode = 0;
  UserId targetOwner = 0;
  GroupId targetGroup = 0;

  bool isOpen() const { return file.isOpen(); }
  bool replacing() const { return !temporaryPath.empty() || inPlace; }
  FileName prepareOpening(const Text& path, const WrittenNames& written,
                          OpenKind kind = OpenKind::kWriter);
  void finishOpening(const FileName& name, std::uint64_t startOffset, const std::string& temporary);
  void openInPlace(const FileName& name);
  // Opens hostPath for rewriting in place, its old contents read; the host's
  // error and what was being done when it failed.
  int takeInPlace(FileAction& action);
  // Most pieces fit in what is left of the buffer: one copy, inline.
  void append(std::string_view bytes) {
    if (bytes.size() < capacity - buffered) {
      std::memcpy(buffer.get() + buffered, bytes.data(), bytes.size());
      buffered += bytes.size();
      return;
    }
    appendFilling(bytes);
  }
  void appendFilling(std::string_view bytes);
  void flush();
  void close();
  void putReplacementInPlace();
  bool rewriteInsteadOfRename();
  void rewriteInPlace();
  void abandon() noexcept;
};

TextFileWriter::TextFileWriter() : state_(std::make_unique<State>()) {}

TextFileWriter::~TextFileWriter() {
  if (!isOpen()) return;
  if (state_->replacing()) {
    state_->abandon();
    return;
  }
  try {
    state_->close();
  } catch (...) {
    // Nothing can be reported from here; what was not written is lost.
  }
}

void TextFileWriter::openForOutput(const Text& path, const WrittenNames& written) {
  workingOnFile(path, [&] {
    State& state = *state_;
    FileName name = state.prepareOpening(path, written);
    // A file made anew takes the name of another spelling of it that is there.
    matchOnHost(name);
    const int error = state.file.open(name.hostPath, HostFile::Access::kWrite,
                                      HostFile::Creation::kCreateOrTruncate);
    if (error != 0) raiseHostFailure(error, FileAction::kOpenOutput, name.hostPath);
    state.finishOpening(name, 0, {});
  });
}

void TextFileWriter::openForAppend(const Text& path, const WrittenNames& written) {
  workingOnFile(path, [&] {
    State& state = *state_;
    FileName name = state.prepareOpening(path, written);
    HostFile& file = state.file;
    int error = openExistingFile(file, name, HostFile::Access::kReadWrite);
    if (hostErrorKind(error) == HostErrorKind::kNoEntry) {
      error = file.open(name.hostPath, HostFile::Access::kReadWrite, HostFile::Creation::kCreate);
    }
    if (error != 0) raiseHostFailure(error, FileAction::kOpenAppend, name.hostPath);

    // Held until close: another run appending to the same log waits here, and so
    // finds the append position after this run's text.
    FileAction action = FileAction::kLock;
    error = file.lock(0, 0);
    std::uint64_t size = 0;
    std::uint64_t position = 0;
    if (error == 0) {
      action = FileAction::kRead;
      error = file.size(size);
    }
    if (error == 0) {
      position = size;
      const std::uint64_t searched = std::min(size, kAppendSearchLength);
      std::string tail(static_cast<std::size_t>(searched), '\0');
      std::size_t got = 0;
      error = file.readAt(size - searched, tail.data(), tail.size(), got);
      const std::size_t endOfData = tail.substr(0, got).find(kEndOfData);
      if (endOfData != std::string::npos) position = size - searched + endOfData;
    }
    if (error != 0) {
      static_cast<void>(file.close());
      raiseHostFailure(error, action, name.hostPath);
    }
    state.finishOpening(name, position, {});
  });
}

namespace {

// The file a replacement of `hostPath` (of kind `target`) puts in place: a menu
// linked into the BBS's own tree is replaced where the link points, and the link
// stays; a link to a file not yet there is kept too, the file made where it
// points. The temporary's name comes from this one true path, so that every run
// writing the file, whatever name it knows it by, takes turns on one temporary.
int replacedPath(const std::string& hostPath, PathKind target, std::string& replaced) {
  if (target != PathKind::kMissing) return followLinks(hostPath, replaced);
  std::string created;
  if (const int error = followLinksToNewFile(hostPath, created)) return error;
  std::string directory;
  if (followLinks(directoryOf(created), directory) == 0) {
    replaced = directory + "/" + created.substr(created.find_last_of('/') + 1);
  } else {
    replaced = created;
  }
  return 0;
}

}  // namespace

std::string replacedFileOf(const Text& path, const WrittenNames& written) {
  const std::string hostPath = resolveFileName(path, written).hostPath;
  std::string replaced = hostPath;
  if (replacedPath(hostPath, pathKind(hostPath), replaced) != 0) replaced = hostPath;
  return replaced;
}

std::string replacementTemporaryOf(const Text& path) {
  return replacedFileOf(path) + kReplacementSuffix;
}

bool holdsAlready(const Text& path, std::string_view bytes, const WrittenNames& written) {
  std::string hostPath;
  try {
    hostPath = replacedFileOf(path, written);
  } catch (const RunError&) {
    return false;  // the replacement names the failure
  }
  HostFile file;
  // Open for writing: only a file this process may write can be synced.
  if (file.open(hostPath, HostFile::Access::kReadWrite, HostFile::Creation::kExisting) != 0)
    return false;
  bool same = file.opened().kind == PathKind::kRegularFile && file.opened().size == bytes.size();
  if (same) {
    std::string old(bytes.size(), '\0');
    std::size_t got = 0;
    same = file.readAt(0, old.data(), old.size(), got) == 0 && got == old.size() && old == bytes;
  }
  // What another run wrote may not be on the disk yet.
  if (same) same = file.sync() == 0;
  static_cast<void>(file.close());
  if (same) syncDirectoryOfReplacement(directoryOf(hostPath));
  return same;
}

void TextFileWriter::openForReplacement(const Text& path, InPlace inPlace,
                                        const WrittenNames& written) {
  workingOnFile(path, [&] {
    State& state = *state_;
    FileName name = state.prepareOpening(path, written, OpenKind::kReplacement);
    ReplacementTarget target;
    int error = inspectReplacement(name.hostPath, target);
    if (error == 0 && target.kind == PathKind::kMissing && matchOnHost(name)) {
      error = inspectReplacement(name.hostPath, target);
    }
    if (error != 0) raiseHostFailure(error, FileAction::kOpenOutput, name.hostPath);
    // Refused where openForOutput would refuse, though the rename would not be.
    if (target.kind == PathKind::kDirectory) {
      raiseHostFailure(HostErrorKind::kAccessDenied, FileAction::kOpenOutput, name.hostPath);
    }
    // A FIFO, a device or a socket is no menu: the rename would take it from whoever
    // uses it (run as root, even a system device), and writing to it may never end.
    if (target.kind == PathKind::kOther) {
      raiseHostFailure(HostErrorKind::kAccessDenied, FileAction::kOpenOutput, name.hostPath);
    }
    if (target.writeError != 0) {
      raiseHostFailure(target.writeError, FileAction::kOpenOutput, name.hostPath);
    }
    // A menu linked into the BBS's own tree is replaced where the link points, and
    // the link stays. The temporary lies beside the file itself, so that every run
    // writing that file, whatever name it knows it by, takes turns on the same
    // temporary.
    FileName replaced = name;
    replaced.hostPath = target.path;
    const bool targetExists = target.kind == PathKind::kRegularFile;
    const bool inPlaceAllowed = inPlace == InPlace::kAllowed && targetExists;
    // Root's or the owner's right to write the file comes from its bits alone; a
    // refusal still names the file itself where the medium takes no write at all (a
    // read-only mount), as a look at the file first would have.
    const auto refuseUnwritableTarget = [&] {
      if (!targetExists) return;
      if (const int unwritable = checkWritable(name.hostPath)) {
        raiseHostFailure(unwritable, FileAction::kOpenOutput, name.hostPath);
      }
    };

    // A temporary that could never be renamed over the file (a temporary left in a
    // directory since closed, a sticky directory and another user's file) would fail
    // every run; the file itself is still writable.
    if (targetExists && !target.replaceable) {
      if (!inPlaceAllowed) {
        refuseUnwritableTarget();
        raiseHostFailure(HostErrorKind::kAccessDenied, FileAction::kOpenOutput, name.hostPath);
      }
      state.openInPlace(name);
      return;
    }
    const std::string temporaryPath = replaced.hostPath + kReplacementSuffix;
    error = state.file.openPrivateForWriting(temporaryPath);
    if (error == 0) {
      state.finishOpening(replaced, 0, temporaryPath);
      state.inPlaceAllowed = inPlace == InPlace::kAllowed;
      state.targetExists = targetExists;
      state.targetMode = targetExists ? target.mode : defaultFileMode();
      state.targetOwner = target.owner;
      state.targetGroup = target.group;
      return;
    }
    if (!refusesNewFile(error) || !inPlaceAllowed) {
      refuseUnwritableTarget();
      raiseHostFailure(error, FileAction::kOpenOutput, temporaryPath);
    }
    // A directory that takes no new file still lets a writable file be rewritten.
    state.openInPlace(name);
  });
}

void TextFileWriter::write(const Text& text) {
  State& state = *state_;
  if (!state.isOpen()) throw RunError(errc::kBadFileNameOrNumber);
  state.append(text);
}

void TextFileWriter::writeLine(const Text& text) {
  State& state = *state_;
  if (!state.isOpen()) throw RunError(errc::kBadFileNameOrNumber);
  state.append(text);
  state.append(kLineEnd);
}

void TextFileWriter::close() { state_->close(); }

bool TextFileWriter::isOpen() const { return state_->isOpen(); }

FileName TextFileWriter::State::prepareOpening(const Text& path, const WrittenNames& written,
                                               OpenKind kind) {
  if (isOpen()) throw RunError(errc::kFileAlreadyOpen);
  FileName name = resolveFileName(path, written);
  checkSharing(name.comparisonKey, kind);
  return name;
}

void TextFileWriter::State::finishOpening(const FileName& name, std::uint64_t startOffset,
                                          const std::string& temporary) {
  hostPath = name.hostPath;
  temporaryPath = temporary;
  buffered = 0;
  offset = startOffset;
  inPlace = false;
  // At the end of the run a replacement still open was never finished: it goes.
  const OpenKind kind = temporary.empty() ? OpenKind::kWriter : OpenKind::kReplacement;
  rememberOpenFile(this, name.comparisonKey, kind, [this] {
    if (replacing()) {
      abandon();
    } else {
      close();
    }
  });
}

// Rewriting in place cannot be atomic: readers may meet old and new bytes mixed
// while the one write lasts. It is kept as short as can be, and a failure leaves
// the old contents whole.
void TextFileWriter::State::openInPlace(const FileName& name) {
  // Written in place, the file is no longer one that a reader may share.
  checkSharing(name.comparisonKey, OpenKind::kWriter);
  hostPath = name.hostPath;
  FileAction action = FileAction::kOpenOutput;
  const int error = takeInPlace(action);
  if (error != 0) raiseHostFailure(error, action, name.hostPath);
  std::string old = std::move(oldContents);
  finishOpening(name, 0, {});
  inPlace = true;
  newContents.clear();
  oldContents = std::move(old);
}

int TextFileWriter::State::takeInPlace(FileAction& action) {
  action = FileAction::kOpenOutput;
  int error = file.open(hostPath, HostFile::Access::kReadWrite, HostFile::Creation::kExisting);
  if (error != 0) return error;
  // Runs rewriting one file in place take turns on the file itself, which keeps
  // its identity in this mode.
  action = FileAction::kLock;
  error = file.lock(0, 0);
  std::uint64_t size = 0;
  std::string old;
  if (error == 0) {
    action = FileAction::kRead;
    error = file.size(size);
  }
  if (error == 0) {
    old.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    error = file.readAt(0, old.data(), old.size(), got);
    old.resize(got);
  }
  if (error != 0) {
    static_cast<void>(file.close());
    return error;
  }
  oldContents = std::move(old);
  return 0;
}

// Every write goes out in whole buffers of kBufferSize, the last one excepted.
void TextFileWriter::State::appendFilling(std::string_view bytes) {
  if (capacity == 0 && !bytes.empty()) {
    buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
    capacity = kBufferSize;
  }
  while (!bytes.empty()) {
    const std::size_t piece = std::min(bytes.size(), capacity - buffered);
    std::memcpy(buffer.get() + buffered, bytes.data(), piece);
    buffered += piece;
    bytes.remove_prefix(piece);
    if (buffered == kBufferSize) flush();
  }
}

void TextFileWriter::State::flush() {
  if (buffered == 0) return;
  if (inPlace) {
    newContents.append(buffer.get(), buffered);
    buffered = 0;
    return;
  }
  const int error = file.writeAt(offset, buffer.get(), buffered);
  if (error != 0) {
    // Closed before the failure is raised: nothing more goes to this file.
    abandon();
    raiseHostFailure(error, FileAction::kWrite, hostPath);
  }
  offset += buffered;
  buffered = 0;
}

void TextFileWriter::State::close() {
  if (!isOpen()) return;
  flush();
  if (inPlace) {
    rewriteInPlace();
    return;
  }
  if (!temporaryPath.empty()) {
    putReplacementInPlace();
    return;
  }
  forgetOpenFile(this);
  const int error = file.close();
  if (error != 0) raiseHostFailure(error, FileAction::kWrite, hostPath);
}

void TextFileWriter::State::putReplacementInPlace() {
  // The new file takes the old one's permission bits and, where the host lets it,
  // its owner, as the opening found them; a new target gets what any new file
  // would. Set before the data is made to last, so that the one sync covers them
  // too, and only where the new file differs: the usual replacement changes neither.
  const HostFile::Found& written = file.opened();
  int error = 0;
  if (written.mode != targetMode) error = file.setMode(targetMode);
  if (error == 0 && targetExists &&
      (written.owner != targetOwner || written.group != targetGroup)) {
    static_cast<void>(file.setOwner(targetOwner, targetGroup));
  }
  if (error == 0) error = file.sync();
  // Renamed while its lock is held: once the lock goes, the next run may take
  // the name, and nothing of this run may touch it again.
  if (error == 0) error = file.unlessRenamedTo(renamePath(temporaryPath, hostPath), hostPath);
  if (error != 0 && targetExists && inPlaceAllowed && refusesReplacement(error) &&
      rewriteInsteadOfRename())
    return;
  if (error != 0) {
    abandon();
    raiseHostFailure(error, FileAction::kWrite, hostPath);
  }
  temporaryPath.clear();
  forgetOpenFile(this);
  error = file.close();
  syncDirectoryOfReplacement(directoryOf(hostPath));
  if (error != 0) raiseHostFailure(error, FileAction::kWrite, hostPath);
}

// A reader that holds the old file open without letting it be replaced (boards
// on Windows open their display files so) still lets it be rewritten in place:
// the new text, read back from the temporary, goes over the old. False, with
// nothing changed, when the temporary cannot be read back.
bool TextFileWriter::State::rewriteInsteadOfRename() {
  HostFile written;
  std::uint64_t size = 0;
  std::string contents;
  int error = written.open(temporaryPath, HostFile::Access::kRead, HostFile::Creation::kExisting);
  if (error == 0) error = written.size(size);
  if (error == 0) {
    contents.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    error = written.readAt(0, contents.data(), contents.size(), got);
    contents.resize(got);
  }
  static_cast<void>(written.close());
  if (error != 0) return false;
  // Removed while its lock is held, so that it is surely this run's own.
  static_cast<void>(unlinkPath(temporaryPath));
  temporaryPath.clear();
  static_cast<void>(file.close());
  FileAction action = FileAction::kOpenOutput;
  error = takeInPlace(action);
  if (error != 0) {
    abandon();
    raiseHostFailure(error, action, hostPath);
  }
  inPlace = true;
  newContents = std::move(contents);
  rewriteInPlace();
  return true;
}

// One write over the old contents where the host takes it whole, then the file
// is cut to the new length and synced: it is never empty or short meanwhile.
void TextFileWriter::State::rewriteInPlace() {
  std::size_t done = 0;
  int error = file.writeAt(0, newContents.data(), newContents.size(), done);
  if (error == 0 && newContents.size() < oldContents.size()) error = file.truncate(done);
  // Made to last before close returns, as a renamed replacement is.
  if (error == 0) error = file.sync();
  if (error != 0) {
    // Only the bytes written over need to go back, and they fit where they were.
    std::size_t restored = 0;
    static_cast<void>(
        file.writeAt(0, oldContents.data(), std::min(done, oldContents.size()), restored));
    static_cast<void>(file.truncate(oldContents.size()));
    abandon();
    raiseHostFailure(error, FileAction::kWrite, hostPath);
  }
  forgetOpenFile(this);
  inPlace = false;
  newContents = std::string();
  oldContents = std::string();
  error = file.close();
  if (error != 0) raiseHostFailure(error, FileAction::kWrite, hostPath);
}

void TextFileWriter::State::abandon() noexcept {
  forgetOpenFile(this);
  // Removed while its lock is held, so that it is surely this run's own.
  if (!temporaryPath.empty()) {
    static_cast<void>(unlinkPath(temporaryPath));
    temporaryPath.clear();
  }
  static_cast<void>(file.close());
  inPlace = false;
  newContents = std::string();
  oldContents = std::string();
  buffered = 0;
}

}  // namespace zel
