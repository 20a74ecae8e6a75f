#include "host/host_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>
#include <utility>

#include "host/held_directory_names.h"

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

int setLock(int descriptor, short type, std::uint64_t offset, std::uint64_t length,
            bool waiting = true) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = static_cast<off_t>(offset);
  range.l_len = static_cast<off_t>(length);
  waiting = waiting && type != F_UNLCK;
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

// The f_type of a FUSE file system, and those of the network file systems whose
// clients may cache a file's contents: NFS, SMB (three), Ceph, 9P, AFS, Coda,
// Lustre, OrangeFS, GPFS.
constexpr unsigned long kFuseMagic = 0x65735546;
bool isNetworkFileSystem(unsigned long type) {
  switch (type) {
    case 0x6969:
    case 0x517B:
    case 0xFF534D42:
    case 0xFE534D42:
    case 0x00C36400:
    case 0x01021997:
    case 0x5346414F:
    case 0x73757245:
    case 0x0BD00BD0:
    case 0x20030528:
    case 0x47504653:
      return true;
    default:
      return false;
  }
}

// A network client that still knows a file which another machine has replaced
// answers ESTALE; the kernel asks the server once more by itself, and a busy
// client may need a few more asks before it lets the old file go.
constexpr int kStaleAttempts = 4;
template <typename Call>
int unlessStale(Call call) {
  int result = call();
  for (int attempt = 1; result < 0 && errno == ESTALE && attempt < kStaleAttempts; ++attempt) {
    result = call();
  }
  return result;
}

// How long a failed rename's target is watched for the renamed file on a shared
// file system: past a network client's usual second of cached names.
constexpr int kRenameLooks = 40;
constexpr std::chrono::milliseconds kRenameLookPause{50};

// `call(directory, name)` on the path as the held directories give it; once more
// on the whole path where a held directory has gone stale on the server.
template <typename Call>
int onPath(const std::string& path, Call call) {
  const NameInDirectory at = nameInHeldDirectory(path);
  const int result = call(at.directory, at.name);
  if (result >= 0 || errno != ESTALE || at.directory == AT_FDCWD) return result;
  dropHeldDirectory(at.directory);
  return call(AT_FDCWD, path.c_str());
}

int statAt(const std::string& path, struct stat& info, int flags = 0) {
  return onPath(path, [&](int directory, const char* name) {
    return ::fstatat(directory, name, &info, flags);
  });
}

int unlinkAt(const std::string& path) {
  return onPath(path,
                [](int directory, const char* name) { return ::unlinkat(directory, name, 0); });
}

// Every handle this form stores is a file descriptor.
int descriptorOf(std::intptr_t handle) { return static_cast<int>(handle); }

// A file system on a disk of this machine has a device number of its own; network
// and FUSE file systems (and a few local ones: tmpfs, btrfs, overlays) have none,
// and are looked at closer when it matters.
bool onLocalDisk(const struct stat& info) { return ::major(info.st_dev) != 0; }

PathKind kindOf(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return PathKind::kRegularFile;
  if (S_ISDIR(info.st_mode)) return PathKind::kDirectory;
  return PathKind::kOther;
}

HostFile::Found foundIn(const struct stat& info) {
  return {kindOf(info),
          static_cast<std::uint64_t>(info.st_size),
          info.st_mode & 07777U,
          info.st_uid,
          info.st_gid,
          static_cast<std::uint64_t>(info.st_dev),
          static_cast<std::uint64_t>(info.st_ino)};
}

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
    descriptor = unlessStale([&] {
      return onPath(path, [&](int directory, const char* name) {
        return ::openat(directory, name, flags, static_cast<mode_t>(mode));
      });
    });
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
  // O_NONBLOCK stays: on a regular file or a directory it changes nothing, and
  // taking it back would cost a call of every open.
  take(descriptor, access, foundIn(info), onLocalDisk(info) ? Sharing::kLocal : Sharing::kUnknown);
  return 0;
}

void HostFile::take(std::intptr_t handle, Access access, const Found& found, Sharing sharing) {
  handle_ = handle;
  access_ = access;
  opened_ = found;
  sharing_ = sharing;
  wroteSincePublished_ = false;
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
  // Non-blocking, so that a FIFO put at the name is never waited on. Made new
  // where the name is free, as it is but after a run that was killed: an
  // exclusive creation asks the file server itself, where a plain open may trust
  // a name a network client remembers from a file renamed away since.
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  const auto openWith = [&](int extraFlags) {
    return onPath(path, [&](int directory, const char* name) {
      return ::openat(directory, name, flags | extraFlags, 0666);
    });
  };
  int descriptor = -1;
  do {
    descriptor = openWith(O_EXCL);
  } while (descriptor < 0 && errno == EINTR);
  while (descriptor < 0 && errno == EEXIST) {
    descriptor = openWith(0);
    if (descriptor < 0 && errno != EINTR) break;
  }
  struct stat opened {};
  // A network client that still knew a file gone from the server: the name again.
  if (descriptor < 0 && errno == ESTALE) return EAGAIN;
  if (descriptor < 0 && errno != ELOOP && errno != ENXIO) return errno;
  if (descriptor < 0 || ::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    // A link, a FIFO or a device is nobody's unfinished file: the name is freed,
    // unless another process has just put its own file there.
    if (descriptor >= 0) ::close(descriptor);
    struct stat found {};
    if (statAt(path, found, AT_SYMLINK_NOFOLLOW) != 0 || S_ISREG(found.st_mode)) return EAGAIN;
    return unlinkAt(path) == 0 || errno == ENOENT ? EAGAIN : errno;
  }
  // Waits while another process writes the file.
  int error = setLock(descriptor, F_WRLCK, 0, 0);
  struct stat named {};
  if (error == 0 && statAt(path, named, AT_SYMLINK_NOFOLLOW) != 0) {
    error = errno == ENOENT || errno == ESTALE ? EAGAIN : errno;
  }
  if (error == 0 && (named.st_dev != opened.st_dev || named.st_ino != opened.st_ino)) {
    error = EAGAIN;  // put in place or removed by the process that had it
  }
  if (error == 0 && opened.st_nlink != 1) {
    // A second name may be someone else's file: this name is freed, the file left.
    error = unlinkAt(path) == 0 || errno == ENOENT ? EAGAIN : errno;
  }
  // Left by a run that ended midway, or written meanwhile by the one before.
  if (error == 0 && named.st_size != 0 && ::ftruncate(descriptor, 0) != 0) error = errno;
  if (error == ESTALE) error = EAGAIN;
  if (error != 0) {
    ::close(descriptor);
    return error;
  }
  Found found = foundIn(opened);
  found.size = 0;
  take(descriptor, Access::kWrite, found,
       onLocalDisk(opened) ? Sharing::kLocal : Sharing::kUnknown);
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
    // A regular file gives fewer bytes than asked only at its end: no second call
    // to hear it say so.
    if (opened_.kind == PathKind::kRegularFile) break;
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
    wroteSincePublished_ = true;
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
  wroteSincePublished_ = false;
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
  struct stat found {};
  if (statAt(path, found) != 0) return errno == ENOENT ? 0 : errno;
  named = opened_.device == static_cast<std::uint64_t>(found.st_dev) &&
          opened_.node == static_cast<std::uint64_t>(found.st_ino);
  return 0;
}

int HostFile::unlessRenamedTo(int error, const std::string& to) {
  if (error == 0) return 0;
  // Where the client says the name is gone, it may also go on showing the old file
  // at `to` until its cached entry of the name runs out (a second on GlusterFS's
  // defaults): looked at again for a while before the failure stands.
  const bool mayBeCached = (error == ENOENT || error == ESTALE) && onSharedFileSystem();
  const int looks = mayBeCached ? kRenameLooks : 1;
  for (int look = 0; look < looks; ++look) {
    if (look > 0) std::this_thread::sleep_for(kRenameLookPause);
    bool named = false;
    if (isNamedBy(to, named) == 0 && named) return 0;
  }
  return error;
}

int HostFile::lock(std::uint64_t offset, std::uint64_t length) {
  if (!fitsOffset(offset) || !fitsOffset(length)) return EOVERFLOW;
  const short type = access_ == Access::kRead ? F_RDLCK : F_WRLCK;
  const int error = setLock(descriptorOf(handle_), type, offset, length);
  if (error != 0) return error;
  countLocks(1);
  forgetCachedContents();
  return 0;
}

int HostFile::tryLock(std::uint64_t offset, std::uint64_t length, bool& taken) {
  taken = false;
  if (!fitsOffset(offset) || !fitsOffset(length)) return EOVERFLOW;
  const short type = access_ == Access::kRead ? F_RDLCK : F_WRLCK;
  const int error = setLock(descriptorOf(handle_), type, offset, length, false);
  if (error == EAGAIN || error == EACCES) return 0;
  if (error != 0) return error;
  taken = true;
  countLocks(1);
  forgetCachedContents();
  return 0;
}

int HostFile::unlock(std::uint64_t offset, std::uint64_t length) {
  if (!fitsOffset(offset) || !fitsOffset(length)) return EOVERFLOW;
  publishWrites();
  const int error = setLock(descriptorOf(handle_), F_UNLCK, offset, length);
  if (error == 0 && locksHeld_ > 0) countLocks(-1);
  return error;
}

bool HostFile::onSharedFileSystem() {
  if (sharing_ == Sharing::kUnknown) {
    struct statfs system {};
    sharing_ = Sharing::kLocal;
    if (::fstatfs(descriptorOf(handle_), &system) == 0) {
      if (static_cast<unsigned long>(system.f_type) == kFuseMagic) {
        sharing_ = Sharing::kSharedThroughFuse;
      } else if (isNetworkFileSystem(static_cast<unsigned long>(system.f_type))) {
        sharing_ = Sharing::kShared;
      }
    }
  }
  return sharing_ != Sharing::kLocal;
}

void HostFile::forgetCachedContents() {
  if (!onSharedFileSystem()) return;
  const int descriptor = descriptorOf(handle_);
  // A FUSE client may keep small files whole in memory (GlusterFS does for a
  // second after it last looked a name up) and forgets them only when the file
  // changes through it: allocating a byte that is there changes no byte, but
  // counts as such a change, and brings the file's size anew with it.
  if (sharing_ == Sharing::kSharedThroughFuse && access_ != Access::kRead) {
    static_cast<void>(::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, 1));
  }
  // The kernel's own copy of the pages.
  static_cast<void>(::posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED));
}

void HostFile::publishWrites() {
  if (!wroteSincePublished_ || !onSharedFileSystem()) return;
  // A network client may hold writes back even past close (GlusterFS answers a
  // close before the writes are on the server); a sync waits for them.
  static_cast<void>(::fdatasync(descriptorOf(handle_)));
  wroteSincePublished_ = false;
}

int HostFile::close() {
  if (!isOpen()) return 0;
  // The host releases every lock of the file with it.
  if (locksHeld_ > 0) {
    publishWrites();
    countLocks(-locksHeld_);
  }
  const int descriptor = descriptorOf(handle_);
  handle_ = kNoHandle;
  // The descriptor is gone even when close reports EINTR; never retry it.
  return ::close(descriptor) == 0 ? 0 : errno;
}

PathKind pathKind(const std::string& path) {
  struct stat info {};
  if (statAt(path, info) != 0) return PathKind::kMissing;
  if (S_ISREG(info.st_mode)) return PathKind::kRegularFile;
  if (S_ISDIR(info.st_mode)) return PathKind::kDirectory;
  return PathKind::kOther;
}

int fileIdentity(const std::string& path, FileIdentity& identity) {
  struct stat info {};
  if (statAt(path, info) != 0) return errno;
  identity.device = static_cast<std::uint64_t>(info.st_dev);
  identity.node = static_cast<std::uint64_t>(info.st_ino);
  identity.links = static_cast<std::uint64_t>(info.st_nlink);
  return 0;
}

bool isSymbolicLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::vector<std::string> symbolicLinksIn(const std::string& directory) {
  std::vector<std::string> links;
  DIR* listing = ::opendir(directory.c_str());
  if (listing == nullptr) return links;
  while (const dirent* entry = ::readdir(listing)) {
    std::string name = entry->d_name;
    // A file system that does not say an entry's type is asked for it.
    bool link = entry->d_type == DT_LNK;
    if (entry->d_type == DT_UNKNOWN) {
      std::string path = directory;
      path += '/';
      path += name;
      link = isSymbolicLink(path);
    }
    if (link) links.push_back(std::move(name));
  }
  ::closedir(listing);
  return links;
}

int pathStatus(const std::string& path, FileMode& mode, UserId& owner, GroupId& group) {
  struct stat info {};
  if (statAt(path, info) != 0) return errno;
  mode = info.st_mode & 07777;
  owner = info.st_uid;
  group = info.st_gid;
  return 0;
}

int checkWritable(const std::string& path) {
  return unlessStale([&] {
           return onPath(path, [](int directory, const char* name) {
             return ::faccessat(directory, name, W_OK, AT_EACCESS);
           });
         }) == 0
             ? 0
             : errno;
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

int inspectReplacement(const std::string& path, ReplacementTarget& target) {
  target = ReplacementTarget{};
  target.path = path;
  struct stat info {};
  if (unlessStale([&] { return statAt(path, info, AT_SYMLINK_NOFOLLOW); }) != 0) {
    // Nothing there (or nothing that can be looked at, which the open will say).
    return 0;
  }
  if (S_ISLNK(info.st_mode)) {
    if (statAt(path, info) != 0) {
      // A link to a file not yet there: it is made where the link points.
      return followLinksToNewFile(path, target.path);
    }
    if (const int error = followLinks(path, target.path)) return error;
  }
  // Links in the directories do not matter: the new file's entry is the same
  // whichever way the directory is reached.
  target.kind = kindOf(info);
  target.mode = info.st_mode & 07777U;
  target.owner = info.st_uid;
  target.group = info.st_gid;
  if (target.kind != PathKind::kRegularFile) return 0;
  // Root writes any file and directory, and an owner a file its bits let it write,
  // but on a read-only file system, where making the temporary fails the same way
  // and the file is then rewritten in place: the bits say it without a look of
  // their own, which costs a round trip on a network.
  const uid_t user = ::geteuid();
  const bool ownWritable = user == 0 || (info.st_uid == user && (info.st_mode & S_IWUSR) != 0);
  target.writeError = ownWritable ? 0 : checkWritable(target.path);
  const std::size_t slash = target.path.find_last_of('/');
  const std::string directory =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : target.path.substr(0, slash));
  if (user == 0) {
    target.replaceable = true;
  } else if (::faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    target.replaceable = false;
  } else if (info.st_uid == user) {
    target.replaceable = true;  // sticky or not
  } else {
    struct stat folder {};
    target.replaceable = ::stat(directory.c_str(), &folder) != 0 ||
                         (folder.st_mode & S_ISVTX) == 0 || folder.st_uid == user;
  }
  return 0;
}

int renamePath(const std::string& from, const std::string& to) {
  return unlessStale([&] {
           const NameInDirectory source = nameInHeldDirectory(from);
           const NameInDirectory target = nameInHeldDirectory(to);
           const int result =
               ::renameat(source.directory, source.name, target.directory, target.name);
           if (result == 0 || errno != ESTALE ||
               (source.directory == AT_FDCWD && target.directory == AT_FDCWD)) {
             return result;
           }
           dropHeldDirectory(source.directory);
           dropHeldDirectory(target.directory);
           return ::rename(from.c_str(), to.c_str());
         }) == 0
             ? 0
             : errno;
}

int replaceFileInUse(const std::string& from, const std::string& to, const std::string&) {
  return renamePath(from, to);
}

int unlinkPath(const std::string& path) { return unlinkAt(path) == 0 ? 0 : errno; }

int makeDirectory(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0 ? 0 : errno; }

void syncDirectory(const std::string& directory) {
  // A held directory is opened through its descriptor, without its name's look-up.
  const int descriptor = unlessStale([&] {
    const int held = heldDirectory(directory);
    if (held < 0) return ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int opened = ::openat(held, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0 && errno == ESTALE) dropHeldDirectory(held);
    return opened;
  });
  if (descriptor < 0) return;
  static_cast<void>(::fsync(descriptor));
  ::close(descriptor);
}

FileSystemFacts fileSystemOf(const std::string& path) {
  FileSystemFacts facts;
  struct statfs system {};
  if (::statfs(path.c_str(), &system) != 0) return facts;
  const auto type = static_cast<unsigned long>(system.f_type);
  facts.kind = type == kFuseMagic          ? FileSystemKind::kFuse
               : isNetworkFileSystem(type) ? FileSystemKind::kNetwork
                                           : FileSystemKind::kLocal;
  // The name and options of the mount of the path's device, from the kernel's
  // list: "ID PARENT MAJOR:MINOR ROOT POINT OPTIONS [TAGS] - TYPE SOURCE SUPER".
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return facts;
  const std::string device =
      std::to_string(::major(info.st_dev)) + ":" + std::to_string(::minor(info.st_dev));
  std::ifstream mounts("/proc/self/mountinfo");
  std::string line;
  while (std::getline(mounts, line)) {
    std::istringstream fields(line);
    std::string id, parent, numbers, root, point, options, word, source, super;
    fields >> id >> parent >> numbers >> root >> point >> options;
    if (numbers != device) continue;
    while (fields >> word && word != "-") {
    }
    fields >> facts.name >> source >> super;
    facts.options = options;
    facts.options += ',';
    facts.options += super;
  }
  return facts;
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
