// The files open in the run, by object: the sharing rule between them, the record
// locks they hold and the closing of what is still open when the run ends.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/text/text.h"

namespace zel {

// A replacement writes a temporary beside its file and touches the file itself
// only when it renames the temporary over it at close.
enum class OpenKind { kReader, kWriter, kReplacement, kRecordFile };

// Throws RunError 55 when an object of `kind` may not open the file of
// `comparisonKey`: a writer beside any other object on it, or any object beside a
// writer on it; a replacement beside anything but readers, which read the old
// file whole meanwhile.
void checkSharing(const Text& comparisonKey, OpenKind kind);

// `owner` opened the file; `closeAtRunEnd` closes it as its close() would, and is
// called by closeAllOpenFiles (file_operations.h). Removed by forgetOpenFile.
void rememberOpenFile(const void* owner, const Text& comparisonKey, OpenKind kind,
                      std::function<void()> closeAtRunEnd);
void forgetOpenFile(const void* owner);

// Whether an object in the run other than `owner` holds a lock on bytes
// [begin, end) of the same file. Locks of one process on one file would wait for
// each other for ever, so such a lock is refused rather than waited for.
bool lockedByAnother(const void* owner, std::uint64_t begin, std::uint64_t end);
void rememberLock(const void* owner, std::uint64_t begin, std::uint64_t end);
void forgetLock(const void* owner, std::uint64_t begin, std::uint64_t end);

}  // namespace zel
