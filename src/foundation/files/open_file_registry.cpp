#include "foundation/files/open_file_registry.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/files/file_operations.h"
#include "foundation/run_error.h"

namespace zel {
namespace {

struct LockedRange {
  std::uint64_t begin;
  std::uint64_t end;
};

struct OpenEntry {
  const void* owner;
  Text comparisonKey;
  OpenKind kind;
  std::function<void()> closeAtRunEnd;
  std::vector<LockedRange> locks;
};

// One run, one thread: a plain list, in the order the files were opened.
std::vector<OpenEntry>& openEntries() {
  static std::vector<OpenEntry> entries;
  return entries;
}

OpenEntry* entryOf(const void* owner) {
  for (OpenEntry& entry : openEntries()) {
    if (entry.owner == owner) return &entry;
  }
  return nullptr;
}

}  // namespace

void checkSharing(const Text& comparisonKey, OpenKind kind) {
  for (const OpenEntry& entry : openEntries()) {
    if (entry.comparisonKey != comparisonKey) continue;
    if (kind == OpenKind::kWriter || entry.kind == OpenKind::kWriter) {
      throw RunError(errc::kFileAlreadyOpen);
    }
    const bool replacement = kind == OpenKind::kReplacement || entry.kind == OpenKind::kReplacement;
    if (replacement && (kind != OpenKind::kReader && entry.kind != OpenKind::kReader)) {
      throw RunError(errc::kFileAlreadyOpen);
    }
  }
}

void rememberOpenFile(const void* owner, const Text& comparisonKey, OpenKind kind,
                      std::function<void()> closeAtRunEnd) {
  forgetOpenFile(owner);
  openEntries().push_back({owner, comparisonKey, kind, std::move(closeAtRunEnd), {}});
}

void forgetOpenFile(const void* owner) {
  std::erase_if(openEntries(), [owner](const OpenEntry& entry) { return entry.owner == owner; });
}

bool lockedByAnother(const void* owner, std::uint64_t begin, std::uint64_t end) {
  const OpenEntry* mine = entryOf(owner);
  if (mine == nullptr) return false;
  for (const OpenEntry& entry : openEntries()) {
    if (entry.owner == owner || entry.comparisonKey != mine->comparisonKey) continue;
    for (const LockedRange& range : entry.locks) {
      if (range.begin < end && begin < range.end) return true;
    }
  }
  return false;
}

void rememberLock(const void* owner, std::uint64_t begin, std::uint64_t end) {
  if (OpenEntry* entry = entryOf(owner)) entry->locks.push_back({begin, end});
}

void forgetLock(const void* owner, std::uint64_t begin, std::uint64_t end) {
  if (OpenEntry* entry = entryOf(owner)) {
    std::erase_if(entry->locks, [begin, end](const LockedRange& range) {
      return range.begin == begin && range.end == end;
    });
  }
}

void closeAllOpenFiles() noexcept {
  // Each close forgets its entry, so work from a copy, latest first.
  std::vector<std::function<void()>> closers;
  for (const OpenEntry& entry : openEntries()) closers.push_back(entry.closeAtRunEnd);
  std::reverse(closers.begin(), closers.end());
  for (const std::function<void()>& closeOne : closers) {
    try {
      closeOne();
    } catch (...) {
      // The run is over; what could not be written is lost either way.
    }
  }
  openEntries().clear();
}

}  // namespace zel
