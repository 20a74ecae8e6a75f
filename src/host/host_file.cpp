#include "host/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <limits>

namespace zel {
namespace {

int accessFlags(HostFile::Access access) {
  switch (access) {
    case HostFile::Access::kRead:
      return O_RDONLY;
    case HostFile::Access::kWrite:
      return O_WRONLY;
    case HostFile::Access::kReadWrite:
      return O_RDWR;
  }
  return O_RDONLY;
}

int creationFlags(HostFile::Creation creation) {
  switch (creation) {
    case HostFile::Creation::kExisting:
      return 0;
    case HostFile::Creation::kCreate:
      return O_CREAT;
    case HostFile::Creation::kCreateOrTruncate:
      return O_CREAT | O_TRUNC;
  }
  return 0;
}

// Kernels before open-file-description locks answer EINVAL; from then on the run
// uses classic process locks, which a run of one thread can live with.
bool descriptionLocksMissing = false;

int setLock(int descriptor, short type, std::uint64_t offset, std::uint64_t length) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = static_cast<off_t>(offset);
  range.l_len = static_cast<off_t>(length);
  const bool waiting = type != F_UNLCK;
  while (true) {
    int command = 0;
    if (descriptionLocksMissing) {
      command = waiting ? F_SETLKW : F_SETLK;
    } else {
      command = waiting ? F_OFD_SETLKW : F_OFD_SETLK;
    }
    if (fcntl(descriptor, command, &range) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno == EINVAL && !descriptionLocksMissing) {
      descriptionLocksMissing = true;
      continue;
    }
    return errno;
  }
}

// Each attempt that finds the name taken over by another process starts again;
// another process finishing is what makes that happen, so this is never reached
// but by something that keeps replacing the name on purpose.
constexpr int kMostPrivateAttempts = 10000;

// Every handle this form stores is a file descriptor.
int descriptorOf(std::intptr_t handle) { return static_cast<int>(handle); }

bool fitsOffset(std::uint64_t value) {
  return value <= static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());
}

}  // namespace

HostFile::~HostFile() { close(); }

int HostFile::open(const std::string& path, Access access, Creation creation, FileMode mode) {
  close();
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a
  // writer; a FIFO or a device is then refused, since reading one may never end.
  const int flags = accessFlags(access) | creationFlags(creation) | O_CLOEXEC | O_NONBLOCK;
  int descriptor = -1;
  do {
    descriptor = ::open(path.c_str(), flags, static_cast<mode_t>(mode));
  } while (descriptor < 0 && errno == EINTR);
  struct stat info {};
  if (descriptor < 0) {
    // A FIFO without a reader refuses a non-blocking writer, a socket every open,
    // a device without its driver (or /dev/tty without a terminal) as if no drive
    // answered: each is no file, and is refused as any.
    const int error = errno;
    const bool noDevice = error == ENXIO || error == ENODEV || error == ENOMEDIUM;
    return noDevice && ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) &&
                   !S_ISDIR(info.st_mode)
               ? EACCES
               : error;
  }
  if (::fstat(descriptor, &info) != 0) {
    const int error = errno;
    ::close(descriptor);
    return error;
  }
  // Directories are left to the callers, which refuse them by name.
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    ::close(descriptor);
    return EACCES;
  }
  // The status flags are those the open set, so one call takes the one back.
  static_cast<void>(::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK));
  handle_ = descriptor;
  access_ = access;
  return 0;
}

int HostFile::openPrivateForWriting(const std::string& path) {
  close();
  for (int attempt = 0; attempt < kMostPrivateAttempts; ++attempt) {
    const int error = takePrivateFile(path);
    if (error != EAGAIN) return error;
  }
  return EBUSY;
}

int HostFile::takePrivateFile(const std::string& path) {
  // Non-blocking, so that a FIFO put at the name is never waited on.
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int descriptor = -1;
  do {
    descriptor = ::open(path.c_str(), flags, 0666);
  } while (descriptor < 0 && errno == EINTR);
  struct stat opened {};
  if (descriptor < 0 && errno != ELOOP && errno != ENXIO) return errno;
  if (descriptor < 0 || ::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    // A link, a FIFO or a device is nobody's unfinished file: the name is freed,
    // unless another process has just put its own file there.
    if (descriptor >= 0) ::close(descriptor);
    struct stat found {};
    if (::lstat(path.c_str(), &found) != 0 || S_ISREG(found.st_mode)) return EAGAIN;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT ? EAGAIN : errno;
  }
  // Waits while another process writes the file.
  int error = setLock(descriptor, F_WRLCK, 0, 0);
  struct stat named {};
  if (error == 0 && ::lstat(path.c_str(), &named) != 0) error = errno == ENOENT ? EAGAIN : errno;
  if (error == 0 && (named.st_dev != opened.st_dev || named.st_ino != opened.st_ino)) {
    error = EAGAIN;  // put in place or removed by the process that had it
  }
  if (error == 0 && opened.st_nlink != 1) {
    // A second name may be someone else's file: this name is freed, the file left.
    error = ::unlink(path.c_str()) == 0 || errno == ENOENT ? EAGAIN : errno;
  }
  if (error == 0 && ::ftruncate(descriptor, 0) != 0) error = errno;
  if (error == 0) {
    error =
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) == 0 ? 0 : errno;
  }
  if (error != 0) {
    ::close(descriptor);
    return error;
  }
  handle_ = descriptor;
  access_ = Access::kWrite;
  countLocks(1);
  return 0;
}

int HostFile::readAt(std::uint64_t offset, char* data, std::size_t size, std::size_t& done) {
  done = 0;
  while (done < size) {
    if (!fitsOffset(offset + done)) return EOVERFLOW;
    const ssize_t got =
        ::pread(descriptorOf(handle_), data + done, size - done, static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return 0;
}

int HostFile::writeAt(std::uint64_t offset, const char* data, std::size_t size) {
  std::size_t done = 0;
  return writeAt(offset, data, size, done);
}

int HostFile::writeAt(std::uint64_t offset, const char* data, std::size_t size, std::size_t& done) {
  done = 0;
  while (done < size) {
    if (!fitsOffset(offset + done)) return EFBIG;
    const ssize_t stored = ::pwrite(descriptorOf(handle_), data + done, size - done,
                                    static_cast<off_t>(offset + done));
    if (stored < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A device that takes nothing and names no reason is full.
    if (stored == 0) return ENOSPC;
    done += static_cast<std::size_t>(stored);
  }
  return 0;
}

int HostFile::size(std::uint64_t& bytes) const {
  struct stat info {};
  if (::fstat(descriptorOf(handle_), &info) != 0) return errno;
  bytes = static_cast<std::uint64_t>(info.st_size);
  return 0;
}

int HostFile::truncate(std::uint64_t size) {
  if (!fitsOffset(size)) return EFBIG;
  while (::ftruncate(descriptorOf(handle_), static_cast<off_t>(size)) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

int HostFile::sync() {
  while (::fsync(descriptorOf(handle_)) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

int HostFile::status(FileMode& mode, UserId& owner, GroupId& group) const {
  struct stat info {};
  if (::fstat(descriptorOf(handle_), &info) != 0) return errno;
  mode = info.st_mode & 07777;
  owner = info.st_uid;
  group = info.st_gid;
  return 0;
}

int HostFile::setMode(FileMode mode) {
  return ::fchmod(descriptorOf(handle_), static_cast<mode_t>(mode)) == 0 ? 0 : errno;
}

int HostFile::setOwner(UserId owner, GroupId group) {
  return ::fchown(descriptorOf(handle_), owner, group) == 0 ? 0 : errno;
}

int HostFile::isNamedBy(const std::string& path, bool& named) const {
  named = false;
  struct stat opened {};
  struct stat found {};
  if (::fstat(descriptorOf(handle_), &opened) != 0) return errno;
  if (::stat(path.c_str(), &found) != 0) return errno == ENOENT ? 0 : errno;
  named = opened.st_dev == found.st_dev && opened.st_ino == found.st_ino;
  return 0;
}

int HostFile::lock(std::uint64_t offset, std::uint64_t length) {
  if (!fitsOffset(offset) || !fitsOffset(length)) return EOVERFLOW;
  const short type = access_ == Access::kRead ? F_RDLCK : F_WRLCK;
  const int error = setLock(descriptorOf(handle_), type, offset, length);
  if (error == 0) countLocks(1);
  return error;
}

int HostFile::unlock(std::uint64_t offset, std::uint64_t length) {
  if (!fitsOffset(offset) || !fitsOffset(length)) return EOVERFLOW;
  const int error = setLock(descriptorOf(handle_), F_UNLCK, offset, length);
  if (error == 0 && locksHeld_ > 0) countLocks(-1);
  return error;
}

int HostFile::close() {
  if (!isOpen()) return 0;
  // The host releases every lock of the file with it.
  if (locksHeld_ > 0) countLocks(-locksHeld_);
  const int descriptor = descriptorOf(handle_);
  handle_ = kNoHandle;
  // The descriptor is gone even when close reports EINTR; never retry it.
  return ::close(descriptor) == 0 ? 0 : errno;
}

PathKind pathKind(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return PathKind::kMissing;
  if (S_ISREG(info.st_mode)) return PathKind::kRegularFile;
  if (S_ISDIR(info.st_mode)) return PathKind::kDirectory;
  return PathKind::kOther;
}

int pathStatus(const std::string& path, FileMode& mode, UserId& owner, GroupId& group) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno;
  mode = info.st_mode & 07777;
  owner = info.st_uid;
  group = info.st_gid;
  return 0;
}

int checkWritable(const std::string& path) {
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

int followLinks(const std::string& path, std::string& resolved) {
  char* const found = ::realpath(path.c_str(), nullptr);
  if (found == nullptr) return errno;
  resolved = found;
  std::free(found);
  return 0;
}

int followLinksToNewFile(const std::string& path, std::string& resolved) {
  // As many links as the host itself follows before it gives up with ELOOP.
  constexpr int kMostLinks = 40;
  std::string current = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      resolved = current;
      return 0;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
    if (length < 0) return errno;
    if (static_cast<std::size_t>(length) >= target.size()) return ENAMETOOLONG;
    target.resize(static_cast<std::size_t>(length));
    if (target.empty() || target.front() != '/') {
      const std::size_t slash = current.find_last_of('/');
      if (slash != std::string::npos) target.insert(0, current, 0, slash + 1);
    }
    current = target;
  }
  return ELOOP;
}

bool mayReplaceInDirectory(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string directory =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  if (::faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return false;
  struct stat folder {};
  struct stat file {};
  if (::stat(directory.c_str(), &folder) != 0 || ::stat(path.c_str(), &file) != 0) return true;
  if ((folder.st_mode & S_ISVTX) == 0) return true;
  const uid_t user = ::geteuid();
  return user == 0 || file.st_uid == user || folder.st_uid == user;
}

int renamePath(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int replaceFileInUse(const std::string& from, const std::string& to) {
  return renamePath(from, to);
}

int unlinkPath(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

void syncDirectory(const std::string& directory) {
  const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  static_cast<void>(::fsync(descriptor));
  ::close(descriptor);
}

FileMode defaultFileMode() {
  // The umask can only be read by setting it; one thread, so put it straight back.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return static_cast<FileMode>(0666 & ~mask);
}

const char* hostPathSeparators() { return "/"; }

std::string inHostSeparators(std::string path) { return path; }

bool hostIsWindows() { return false; }

}  // namespace zel
