// One file of the host, and the few operations on paths. Every call reports the
// host's own error number (0 for success; host/host_error.h says what it means);
// turning that into a RunError is the foundation's job, in one place.
// host_file.cpp is the POSIX form, host_file_windows.cpp the Windows one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zel {

// Permission bits (POSIX numbering) and owner of a file. A host without them
// reports what a new file gets, and setting them does nothing.
using FileMode = std::uint32_t;
using UserId = std::uint32_t;
using GroupId = std::uint32_t;

enum class PathKind { kMissing, kRegularFile, kDirectory, kOther };

class HostFile {
 public:
  enum class Access { kRead, kWrite, kReadWrite };
  // What the open does to the file's existence and contents.
  enum class Creation { kExisting, kCreate, kCreateOrTruncate };

  HostFile() = default;
  ~HostFile();
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;

  // A new file gets `mode` less the umask. The descriptor is not inherited by
  // programs the run starts. Anything but a regular file or a directory (a FIFO,
  // a device, a socket, also one that no open reaches, such as a socket or
  // /dev/tty without a terminal) is refused with EACCES, without waiting on it.
  [[nodiscard]] int open(const std::string& path, Access access, Creation creation,
                         FileMode mode = 0666);

  // Opens `path` empty for writing, as a file of this process's own, and holds
  // an exclusive lock on it until close. Processes that open the same name take
  // turns: each waits for the lock, and goes on only with the file that still
  // bears the name once it has the lock, so a file that another process is
  // writing is never emptied, renamed or removed by this one. A file left there
  // by a process that ended is taken up and emptied; a link, a file with a
  // second name or anything but a regular file there is removed, never written
  // through, so nobody can point the name at another file and have it overwritten.
  [[nodiscard]] int openPrivateForWriting(const std::string& path);

  // What the open found: a regular file or a directory, its size, permission bits
  // and owner then (before any lock was taken or any byte written).
  struct Found {
    PathKind kind = PathKind::kMissing;
    std::uint64_t size = 0;
    FileMode mode = 0;
    UserId owner = 0;
    GroupId group = 0;
    // Which file it is (POSIX: device and inode), so that whether a name still
    // points at it costs one look at the name alone.
    std::uint64_t device = 0;
    std::uint64_t node = 0;
  };
  const Found& opened() const { return opened_; }

  // Reads up to `size` bytes at `offset`; fewer only at the end of the file.
  [[nodiscard]] int readAt(std::uint64_t offset, char* data, std::size_t size, std::size_t& done);
  // Writes all `size` bytes at `offset`. When the host stores fewer and then
  // refuses the rest, the errno says why (ENOSPC where it gives none).
  [[nodiscard]] int writeAt(std::uint64_t offset, const char* data, std::size_t size);
  // The same, telling in `done` how many bytes were stored, also on a failure.
  [[nodiscard]] int writeAt(std::uint64_t offset, const char* data, std::size_t size,
                            std::size_t& done);

  [[nodiscard]] int size(std::uint64_t& bytes) const;
  // Cuts the file to `size` bytes (or extends it with zeros).
  [[nodiscard]] int truncate(std::uint64_t size);
  // Makes what was written last; the file must be open for writing.
  [[nodiscard]] int sync();
  // The permission bits, owner and group of the open file / set them.
  [[nodiscard]] int status(FileMode& mode, UserId& owner, GroupId& group) const;
  [[nodiscard]] int setMode(FileMode mode);
  [[nodiscard]] int setOwner(UserId owner, GroupId group);
  // Whether `path` names this open file now (following links): false once the
  // file has been renamed over or removed. A missing path is no failure.
  [[nodiscard]] int isNamedBy(const std::string& path, bool& named) const;
  // `error`, as renamePath or replaceFileInUse gave it for moving this file's own
  // name over `to`, or 0 where `to` names this file after all: a network client
  // may report a failure for a rename its server has made (GlusterFS answers "no
  // such file" now and then under load). On Windows the failure stands.
  [[nodiscard]] int unlessRenamedTo(int error, const std::string& to);

  // Byte-range locks held by this open file, shared with every process that locks
  // the same file: open-file-description locks where the kernel has them, else
  // classic process locks; on Windows LockFileEx, which also keeps readers and
  // writers that take no lock out of the range. lock() waits until the range is free; an
  // exclusive lock needs write access, so a file open for reading only takes a
  // shared one, which still keeps every exclusive holder out. A length of 0
  // reaches to any end the file may ever have. Closing releases them all.
  //
  // A file shared with other machines through a network or FUSE file system may
  // have its contents kept by this machine's client, which the locks alone do not
  // make agree with the server. So once lock() has the range, what the client
  // holds of the file is dropped (the next reads ask the server), and before
  // unlock() or close() lets a range go, what this file wrote is made to reach
  // the server. On a local file system every process sees one copy, and neither
  // costs anything.
  [[nodiscard]] int lock(std::uint64_t offset, std::uint64_t length);
  [[nodiscard]] int unlock(std::uint64_t offset, std::uint64_t length);
  // lock() without the wait: `taken` false (and 0 returned) when another open
  // file holds a lock that keeps this one out.
  [[nodiscard]] int tryLock(std::uint64_t offset, std::uint64_t length, bool& taken);

  // Releases the descriptor; nothing to do when not open.
  int close();
  bool isOpen() const { return handle_ != kNoHandle; }

 private:
  void countLocks(int change);
  // One attempt of openPrivateForWriting; EAGAIN: try the name again.
  int takePrivateFile(const std::string& path);
  enum class Sharing { kUnknown, kLocal, kShared, kSharedThroughFuse };
  // Takes the handle of a successful open and what it found.
  void take(std::intptr_t handle, Access access, const Found& found, Sharing sharing);

  // Whether the file lies on a network or FUSE file system; found out the first
  // time it matters.
  bool onSharedFileSystem();
  // The two halves of keeping a shared file's contents agreed, above; a failure of
  // either is left to the reads and writes around it.
  void forgetCachedContents();
  void publishWrites();

  // The POSIX file descriptor or the Windows file handle.
  static constexpr std::intptr_t kNoHandle = -1;
  std::intptr_t handle_ = kNoHandle;
  Access access_ = Access::kRead;
  int locksHeld_ = 0;  // lock() calls not yet matched by unlock() or close()
  Found opened_;
  Sharing sharing_ = Sharing::kUnknown;
  bool wroteSincePublished_ = false;
};

// Whether any open file of this process holds a lock taken with lock(). Other
// processes may be waiting for it, so nothing that can wait on someone else (a
// write to a terminal that has stopped reading) may be done meanwhile.
bool fileLocksHeld();

// What the path names, following symbolic links; kMissing also when it cannot be
// looked at.
PathKind pathKind(const std::string& path);
// The permission bits, owner and group of the file a path names.
[[nodiscard]] int pathStatus(const std::string& path, FileMode& mode, UserId& owner,
                             GroupId& group);
// Whether the process may write the file by its permission bits and the medium.
[[nodiscard]] int checkWritable(const std::string& path);

// Which file or directory a path names now, following links: two paths of one
// file give the same identity (POSIX: device and inode; Windows: the volume's
// serial number and the file index). The host's error number where nothing is there.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t node = 0;
  // How many names (hard links) the file has: a count, not part of which file it is.
  std::uint64_t links = 1;
  bool operator==(const FileIdentity& other) const {
    return device == other.device && node == other.node;
  }
};
[[nodiscard]] int fileIdentity(const std::string& path, FileIdentity& identity);

// Whether the path's last name is itself a symbolic link (a Windows reparse
// point); false where nothing is there.
bool isSymbolicLink(const std::string& path);
// The names of the entries of `directory` that are symbolic links (Windows
// reparse points), from one listing; none where it cannot be listed.
std::vector<std::string> symbolicLinksIn(const std::string& directory);
// The path with every symbolic link in it followed, for an existing entry.
[[nodiscard]] int followLinks(const std::string& path, std::string& resolved);
// Where creating a file at a path that names nothing yet would put it: the end of
// the chain of symbolic links the path may be (a link whose target is missing), or
// the path itself.
[[nodiscard]] int followLinksToNewFile(const std::string& path, std::string& resolved);

// Whether the process may rename another file of its directory over the existing
// file at `path`: the directory is writable, and when it is sticky, the process
// owns the file or the directory (or is root).
bool mayReplaceInDirectory(const std::string& path);

// What putting a new file in place of `path` meets there, looked at in as few
// calls as the host allows.
struct ReplacementTarget {
  PathKind kind = PathKind::kMissing;  // following links
  // Where the new file goes: `path`, or where the symbolic links at it lead (to a
  // file not there yet, for a link whose target is missing); links stay.
  std::string path;
  FileMode mode = 0;  // of the file there
  UserId owner = 0;
  GroupId group = 0;
  int writeError = 0;        // why the process may not write the file there; 0: it may
  bool replaceable = false;  // mayReplaceInDirectory for the file there
};
[[nodiscard]] int inspectReplacement(const std::string& path, ReplacementTarget& target);

[[nodiscard]] int renamePath(const std::string& from, const std::string& to);
// Puts the file `from` in the place of `to` while other processes, and this one,
// have `to` open: a rename on POSIX hosts. Windows refuses to replace a file that
// is open, so there `to` is first moved aside to `aside` (an open file
// may be moved), `from` takes its name, and the old file is removed once every
// handle on it is closed; a power cut between the two moves, each written
// through, leaves no `to` and both files beside it.
[[nodiscard]] int replaceFileInUse(const std::string& from, const std::string& to,
                                   const std::string& aside);
[[nodiscard]] int unlinkPath(const std::string& path);
// Creates the directory `path` (its parent must exist), with the permission bits
// a new directory gets under the umask.
[[nodiscard]] int makeDirectory(const std::string& path);
// Makes a rename in `directory` last; failures do not matter to the caller.
void syncDirectory(const std::string& directory);
// The permission bits a file created with 0666 gets under the current umask.
FileMode defaultFileMode();

// The characters that separate the components of a host path: "/", and on
// Windows "\" too.
const char* hostPathSeparators();
// `path` written with the separator of this host's users, for what a program
// prints: every "/" a "\" on Windows; elsewhere unchanged.
std::string inHostSeparators(std::string path);
// Whether the programs run on Windows, for the examples and hints that differ.
bool hostIsWindows();

// The kind of file system that holds `path` (an existing file or directory), for
// telling a sysop what sharing one over a network asks of it: its kind, the host's
// name for it where it has one ("nfs4", "fuse.glusterfs", "cifs") and its mount
// options, comma-separated ("rw,relatime,vers=4.2,local_lock=none").
enum class FileSystemKind { kLocal, kNetwork, kFuse, kUnknown };
struct FileSystemFacts {
  FileSystemKind kind = FileSystemKind::kUnknown;
  std::string name;
  std::string options;
};
FileSystemFacts fileSystemOf(const std::string& path);

}  // namespace zel
