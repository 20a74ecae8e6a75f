#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <limits>
#include <string_view>

#include "host/host_file.h"
#include "host/windows_text.h"

namespace zel {
namespace {

// Deny-none: another node, or the BBS, may read, write and replace a file while
// a run has it open.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// What a file without permission bits reports: anyone may read and write it.
constexpr FileMode kWritableMode = 0666;
constexpr FileMode kReadOnlyMode = 0444;
// A replacement refused because a reader holds the old file without letting it
// be deleted is tried again this often, this far apart, before it is given up.
constexpr int kReplaceAttempts = 10;
constexpr DWORD kReplacePauseMilliseconds = 20;
// Each attempt that finds the temporary's name taken over by another process
// starts again; only something replacing the name on purpose reaches the last.
constexpr int kMostPrivateAttempts = 10000;
// The answer of one attempt that has to be made again.
constexpr int kTryAgain = ERROR_RETRY;

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

int lastError() { return static_cast<int>(GetLastError()); }

DWORD desiredAccess(HostFile::Access access) {
  switch (access) {
    case HostFile::Access::kRead:
      return GENERIC_READ;
    case HostFile::Access::kWrite:
      return GENERIC_WRITE;
    case HostFile::Access::kReadWrite:
      return GENERIC_READ | GENERIC_WRITE;
  }
  return GENERIC_READ;
}

OVERLAPPED at(std::uint64_t offset) {
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return position;
}

bool sameWithoutCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = (a[i] >= 'a' && a[i] <= 'z') ? static_cast<char>(a[i] - 32) : a[i];
    const char y = (b[i] >= 'a' && b[i] <= 'z') ? static_cast<char>(b[i] - 32) : b[i];
    if (x != y) return false;
  }
  return true;
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9, with or without an extension, name a
// device in every directory.
bool namesDevice(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\:");
  std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
  name = name.substr(0, name.find('.'));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (sameWithoutCase(name, device)) return true;
  }
  if (name.size() == 4 && name[3] >= '1' && name[3] <= '9') {
    const std::string_view stem = name.substr(0, 3);
    return sameWithoutCase(stem, "COM") || sameWithoutCase(stem, "LPT");
  }
  return false;
}

// What the name stands for now, without following a link; kTryAgain when it is gone.
int identify(const std::wstring& name, BY_HANDLE_FILE_INFORMATION& info) {
  HANDLE file = CreateFileW(name.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return GetLastError() == ERROR_FILE_NOT_FOUND ? kTryAgain : lastError();
  }
  const int error = GetFileInformationByHandle(file, &info) ? 0 : lastError();
  CloseHandle(file);
  return error;
}

DWORD attributesOf(const std::string& path) { return GetFileAttributesW(wideName(path).c_str()); }

}  // namespace

HostFile::~HostFile() { close(); }

int HostFile::open(const std::string& path, Access access, Creation creation, FileMode) {
  close();
  if (namesDevice(path)) return ERROR_ACCESS_DENIED;
  const DWORD disposition = creation == Creation::kExisting ? OPEN_EXISTING : OPEN_ALWAYS;
  HANDLE file = CreateFileW(wideName(path).c_str(), desiredAccess(access), kShareAll, nullptr,
                            disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return lastError();
  // A pipe, a console or a device may never end or never answer: refused.
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    return ERROR_ACCESS_DENIED;
  }
  LARGE_INTEGER length{};
  const std::uint64_t size =
      GetFileSizeEx(file, &length) ? static_cast<std::uint64_t>(length.QuadPart) : 0;
  take(reinterpret_cast<std::intptr_t>(file), access, {PathKind::kRegularFile, size, 0, 0, 0, 0, 0},
       Sharing::kLocal);
  if (creation == Creation::kCreateOrTruncate) {
    const int error = truncate(0);
    if (error != 0) {
      close();
      return error;
    }
  }
  return 0;
}

int HostFile::openPrivateForWriting(const std::string& path) {
  close();
  for (int attempt = 0; attempt < kMostPrivateAttempts; ++attempt) {
    const int error = takePrivateFile(path);
    if (error != kTryAgain) return error;
  }
  return ERROR_BUSY;
}

int HostFile::takePrivateFile(const std::string& path) {
  const std::wstring name = wideName(path);
  HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return lastError();
  BY_HANDLE_FILE_INFORMATION opened{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &opened) ||
      (opened.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    // A link or a device is nobody's unfinished file: the name is freed.
    CloseHandle(file);
    return DeleteFileW(name.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND ? kTryAgain
                                                                               : lastError();
  }
  // Waits while another process writes the file.
  OVERLAPPED whole{};
  int error =
      LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole) ? 0 : lastError();
  BY_HANDLE_FILE_INFORMATION named{};
  if (error == 0) error = identify(name, named);
  if (error == 0 && (named.dwVolumeSerialNumber != opened.dwVolumeSerialNumber ||
                     named.nFileIndexHigh != opened.nFileIndexHigh ||
                     named.nFileIndexLow != opened.nFileIndexLow)) {
    error = kTryAgain;  // put in place or removed by the process that had it
  }
  if (error == 0 && named.nNumberOfLinks != 1) {
    // A second name may be someone else's file: this name is freed, the file left.
    error = DeleteFileW(name.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND ? kTryAgain
                                                                                : lastError();
  }
  if (error != 0) {
    CloseHandle(file);
    return error;
  }
  take(reinterpret_cast<std::intptr_t>(file), Access::kWrite,
       {PathKind::kRegularFile, 0, 0, 0, 0, 0, 0}, Sharing::kLocal);
  countLocks(1);
  error = truncate(0);
  if (error != 0) close();
  return error;
}

void HostFile::take(std::intptr_t handle, Access access, const Found& found, Sharing sharing) {
  handle_ = handle;
  access_ = access;
  opened_ = found;
  // Windows gives permission bits to no file: a file reports what a new one gets.
  FileMode mode = 0;
  UserId owner = 0;
  GroupId group = 0;
  if (status(mode, owner, group) == 0) opened_.mode = mode;
  sharing_ = sharing;
  wroteSincePublished_ = false;
}

// Windows' own client of a shared folder keeps a file's pages and holds writes
// back only under an opportunistic lock, which the server takes back before
// another machine may write the file: nothing is left to drop or to push.
bool HostFile::onSharedFileSystem() { return sharing_ != Sharing::kLocal; }
void HostFile::forgetCachedContents() {}
void HostFile::publishWrites() {}

int HostFile::readAt(std::uint64_t offset, char* data, std::size_t size, std::size_t& done) {
  done = 0;
  while (done < size) {
    OVERLAPPED position = at(offset + done);
    const DWORD wanted =
        static_cast<DWORD>(std::min<std::size_t>(size - done, std::numeric_limits<DWORD>::max()));
    DWORD got = 0;
    if (!ReadFile(handleOf(handle_), data + done, wanted, &got, &position)) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      return lastError();
    }
    if (got == 0) break;
    done += got;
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
    OVERLAPPED position = at(offset + done);
    const DWORD wanted =
        static_cast<DWORD>(std::min<std::size_t>(size - done, std::numeric_limits<DWORD>::max()));
    DWORD stored = 0;
    if (!WriteFile(handleOf(handle_), data + done, wanted, &stored, &position)) return lastError();
    // A device that takes nothing and names no reason is full.
    if (stored == 0) return ERROR_DISK_FULL;
    done += stored;
  }
  return 0;
}

int HostFile::size(std::uint64_t& bytes) const {
  LARGE_INTEGER length{};
  if (!GetFileSizeEx(handleOf(handle_), &length)) return lastError();
  bytes = static_cast<std::uint64_t>(length.QuadPart);
  return 0;
}

int HostFile::truncate(std::uint64_t size) {
  if (size > static_cast<std::uint64_t>(std::numeric_limits<LONGLONG>::max())) {
    return ERROR_FILE_TOO_LARGE;
  }
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  if (!SetFileInformationByHandle(handleOf(handle_), FileEndOfFileInfo, &end, sizeof end)) {
    return lastError();
  }
  return 0;
}

int HostFile::sync() { return FlushFileBuffers(handleOf(handle_)) ? 0 : lastError(); }

int HostFile::status(FileMode& mode, UserId& owner, GroupId& group) const {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handleOf(handle_), &info)) return lastError();
  mode = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? kReadOnlyMode : kWritableMode;
  owner = 0;
  group = 0;
  return 0;
}

// A new file is as writable as the one it replaces (a read-only one is never
// replaced), and Windows gives it the directory's owner and access rules.
int HostFile::setMode(FileMode) { return 0; }

int HostFile::setOwner(UserId, GroupId) { return 0; }

// MoveFileEx answers for what the server did; a failure stands.
int HostFile::unlessRenamedTo(int error, const std::string&) { return error; }

int HostFile::isNamedBy(const std::string& path, bool& named) const {
  named = false;
  BY_HANDLE_FILE_INFORMATION opened{};
  if (!GetFileInformationByHandle(handleOf(handle_), &opened)) return lastError();
  HANDLE file = CreateFileW(wideName(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 0
                                                                          : static_cast<int>(error);
  }
  BY_HANDLE_FILE_INFORMATION found{};
  const int error = GetFileInformationByHandle(file, &found) ? 0 : lastError();
  CloseHandle(file);
  named = error == 0 && found.dwVolumeSerialNumber == opened.dwVolumeSerialNumber &&
          found.nFileIndexHigh == opened.nFileIndexHigh &&
          found.nFileIndexLow == opened.nFileIndexLow;
  return error;
}

int HostFile::lock(std::uint64_t offset, std::uint64_t length) {
  // A length of 0 reaches as far as a file can.
  if (length == 0) length = std::numeric_limits<std::uint64_t>::max() - offset;
  OVERLAPPED position = at(offset);
  const DWORD flags = access_ == Access::kRead ? 0 : LOCKFILE_EXCLUSIVE_LOCK;
  if (!LockFileEx(handleOf(handle_), flags, 0, static_cast<DWORD>(length & 0xFFFFFFFFu),
                  static_cast<DWORD>(length >> 32), &position)) {
    return lastError();
  }
  countLocks(1);
  return 0;
}

int HostFile::tryLock(std::uint64_t offset, std::uint64_t length, bool& taken) {
  taken = false;
  if (length == 0) length = std::numeric_limits<std::uint64_t>::max() - offset;
  OVERLAPPED position = at(offset);
  const DWORD flags =
      LOCKFILE_FAIL_IMMEDIATELY | (access_ == Access::kRead ? 0 : LOCKFILE_EXCLUSIVE_LOCK);
  if (!LockFileEx(handleOf(handle_), flags, 0, static_cast<DWORD>(length & 0xFFFFFFFFu),
                  static_cast<DWORD>(length >> 32), &position)) {
    return GetLastError() == ERROR_LOCK_VIOLATION ? 0 : lastError();
  }
  taken = true;
  countLocks(1);
  return 0;
}

int HostFile::unlock(std::uint64_t offset, std::uint64_t length) {
  if (length == 0) length = std::numeric_limits<std::uint64_t>::max() - offset;
  OVERLAPPED position = at(offset);
  if (!UnlockFileEx(handleOf(handle_), 0, static_cast<DWORD>(length & 0xFFFFFFFFu),
                    static_cast<DWORD>(length >> 32), &position)) {
    return lastError();
  }
  if (locksHeld_ > 0) countLocks(-1);
  return 0;
}

int HostFile::close() {
  if (!isOpen()) return 0;
  // Windows releases every lock of the file with it.
  if (locksHeld_ > 0) countLocks(-locksHeld_);
  HANDLE file = handleOf(handle_);
  handle_ = kNoHandle;
  return CloseHandle(file) ? 0 : lastError();
}

PathKind pathKind(const std::string& path) {
  const DWORD attributes = attributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::kMissing;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return PathKind::kDirectory;
  if (namesDevice(path)) return PathKind::kOther;
  return PathKind::kRegularFile;
}

int fileIdentity(const std::string& path, FileIdentity& identity) {
  HANDLE file = CreateFileW(wideName(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return lastError();
  BY_HANDLE_FILE_INFORMATION info{};
  const int error = GetFileInformationByHandle(file, &info) ? 0 : lastError();
  CloseHandle(file);
  if (error != 0) return error;
  identity.device = info.dwVolumeSerialNumber;
  identity.node = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  identity.links = info.nNumberOfLinks;
  return 0;
}

bool isSymbolicLink(const std::string& path) {
  const DWORD attributes = attributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

std::vector<std::string> symbolicLinksIn(const std::string& directory) {
  std::vector<std::string> links;
  WIN32_FIND_DATAW entry{};
  HANDLE listing = FindFirstFileW(wideName(directory + "\\*").c_str(), &entry);
  if (listing == INVALID_HANDLE_VALUE) return links;
  do {
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
      links.push_back(narrowName(entry.cFileName));
  } while (FindNextFileW(listing, &entry) != 0);
  FindClose(listing);
  return links;
}

int pathStatus(const std::string& path, FileMode& mode, UserId& owner, GroupId& group) {
  const DWORD attributes = attributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return lastError();
  mode = (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? kReadOnlyMode : kWritableMode;
  owner = 0;
  group = 0;
  return 0;
}

int checkWritable(const std::string& path) {
  const DWORD attributes = attributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return lastError();
  // The read-only attribute of a directory only marks it for the shell.
  const bool readOnly =
      (attributes & FILE_ATTRIBUTE_READONLY) != 0 && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  return readOnly ? ERROR_ACCESS_DENIED : 0;
}

int followLinks(const std::string& path, std::string& resolved) {
  const DWORD attributes = attributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return lastError();
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    resolved = path;
    return 0;
  }
  HANDLE file = CreateFileW(wideName(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return lastError();
  std::wstring target(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(file, target.data(), MAX_PATH, FILE_NAME_NORMALIZED);
  if (length >= MAX_PATH) {
    target.resize(length);
    length = GetFinalPathNameByHandleW(file, target.data(), length, FILE_NAME_NORMALIZED);
  }
  const int error = length == 0 ? lastError() : 0;
  CloseHandle(file);
  if (error != 0) return error;
  target.resize(length);
  constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
  if (std::wstring_view(target).substr(0, kLongPrefix.size()) == kLongPrefix) {
    target.erase(0, kLongPrefix.size());
  }
  resolved = narrowName(target);
  return 0;
}

// A link whose target is missing is rare on Windows, where making links takes a
// privilege: the new file goes at the path itself.
int followLinksToNewFile(const std::string& path, std::string& resolved) {
  resolved = path;
  return 0;
}

// Windows has no sticky directories, and a directory's read-only attribute only
// marks it for the shell: whether the move is allowed is its access rules', which
// the move itself finds out (and a refused move falls back to writing in place).
bool mayReplaceInDirectory(const std::string&) { return true; }

int inspectReplacement(const std::string& path, ReplacementTarget& target) {
  target = ReplacementTarget{};
  target.path = path;
  target.kind = pathKind(path);
  if (target.kind == PathKind::kMissing) return 0;
  if (const int error = followLinks(path, target.path)) return error;
  if (const int error = pathStatus(target.path, target.mode, target.owner, target.group)) {
    return error;
  }
  if (target.kind == PathKind::kRegularFile) {
    target.writeError = checkWritable(target.path);
    target.replaceable = mayReplaceInDirectory(target.path);
  }
  return 0;
}

int renamePath(const std::string& from, const std::string& to) {
  const std::wstring source = wideName(from);
  const std::wstring target = wideName(to);
  for (int attempt = 1;; ++attempt) {
    if (MoveFileExW(source.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return 0;
    }
    const DWORD error = GetLastError();
    const bool held = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
                      error == ERROR_LOCK_VIOLATION;
    if (!held || attempt == kReplaceAttempts) return static_cast<int>(error);
    Sleep(kReplacePauseMilliseconds);
  }
}

int replaceFileInUse(const std::string& from, const std::string& to, const std::string& asideName) {
  const std::wstring source = wideName(from);
  const std::wstring target = wideName(to);
  if (MoveFileExW(source.c_str(), target.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return 0;
  }
  const DWORD refused = GetLastError();
  if (refused != ERROR_ACCESS_DENIED && refused != ERROR_SHARING_VIOLATION)
    return static_cast<int>(refused);
  const std::wstring aside = wideName(asideName);
  // One left by a replacement that was cut short is nobody's any more.
  DeleteFileW(aside.c_str());
  if (!MoveFileExW(target.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH)) return lastError();
  if (!MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
    const int error = lastError();
    MoveFileExW(aside.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    return error;
  }
  // Open with delete sharing, it goes when its last handle does.
  DeleteFileW(aside.c_str());
  return 0;
}

// As on POSIX hosts, removing a name does not ask the file: a read-only
// attribute is taken off first (and put back when the file stays after all).
int makeDirectory(const std::string& path) {
  return CreateDirectoryW(wideName(path).c_str(), nullptr) ? 0 : lastError();
}

int unlinkPath(const std::string& path) {
  const std::wstring name = wideName(path);
  if (DeleteFileW(name.c_str())) return 0;
  const int error = lastError();
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (error != ERROR_ACCESS_DENIED || attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & FILE_ATTRIBUTE_READONLY) == 0 ||
      !SetFileAttributesW(name.c_str(),
                          attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY))) {
    return error;
  }
  if (DeleteFileW(name.c_str())) return 0;
  const int refused = lastError();
  SetFileAttributesW(name.c_str(), attributes);
  return refused;
}

// MOVEFILE_WRITE_THROUGH has made the rename last already.
void syncDirectory(const std::string&) {}

FileMode defaultFileMode() { return kWritableMode; }

const char* hostPathSeparators() { return "/\\"; }

std::string inHostSeparators(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

bool hostIsWindows() { return true; }

FileSystemFacts fileSystemOf(const std::string& path) {
  FileSystemFacts facts;
  std::wstring wide = wideName(path);
  std::wstring root(wide.size() + 1, L'\0');
  if (!GetVolumePathNameW(wide.c_str(), root.data(), static_cast<DWORD>(root.size()))) {
    return facts;
  }
  root.resize(wcslen(root.c_str()));
  wchar_t system[MAX_PATH + 1] = L"";
  if (GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, system,
                            MAX_PATH + 1)) {
    facts.name = narrowName(system);
  }
  facts.kind = GetDriveTypeW(root.c_str()) == DRIVE_REMOTE ? FileSystemKind::kNetwork
                                                           : FileSystemKind::kLocal;
  return facts;
}

}  // namespace zel
