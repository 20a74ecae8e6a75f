#include "foundation/files/record_file.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "foundation/files/file_name.h"
#include "foundation/files/host_failure.h"
#include "foundation/files/open_file_registry.h"
#include "foundation/files/record_journal.h"
#include "foundation/run_error.h"
#include "host/host_file.h"

namespace zel {
namespace {

constexpr std::int32_t kLongestRecord = 32767;
constexpr std::size_t kLengthBytes = 2;  // the length prefix of a text
// The most a block of records holds; it is sized to the records asked for.
constexpr std::size_t kBlockBytes = 64 * 1024;

// The text of the record whose bytes begin at `record`. Throws RunError 59 when
// the stored length does not fit the record.
std::string_view storedText(const char* record, std::size_t recordLength) {
  const std::size_t length = static_cast<unsigned char>(record[0]) |
                             (static_cast<std::size_t>(static_cast<unsigned char>(record[1])) << 8);
  if (length + kLengthBytes > recordLength) throw RunError(errc::kBadRecordLength);
  return std::string_view(record + kLengthBytes, length);
}

bool heldByAnother(int error) {
  const HostErrorKind kind = hostErrorKind(error);
  return kind == HostErrorKind::kInUse || kind == HostErrorKind::kHeldByAnother;
}
bool refused(int error) {
  const HostErrorKind kind = hostErrorKind(error);
  return kind == HostErrorKind::kAccessDenied || kind == HostErrorKind::kWriteProtected ||
         heldByAnother(error);
}

}  // namespace

struct RecordFile::State {
  HostFile file;
  std::string hostPath;
  std::int32_t recordLength = 0;
  bool writable = false;
  // Records blockFirst to blockFirst + blockRecords - 1, as readTextInBlock read them.
  std::unique_ptr<char[]> block;
  std::size_t blockCapacity = 0;
  std::int32_t blockFirst = 0;
  std::int32_t blockRecords = 0;
  std::size_t blockFileBytes = 0;  // of the block, those the file held; the rest are 0
  // The file's size as the open found it, until a lock or a write may change it.
  std::optional<std::uint64_t> knownSize;

  // The first byte of a record. Throws RunError 63 below 1 or beyond 32 bits.
  std::uint64_t offsetOf(std::int32_t recordNumber) const {
    if (recordNumber < 1) throw RunError(errc::kBadRecordNumber);
    const std::uint64_t offset =
        static_cast<std::uint64_t>(recordNumber - 1) * static_cast<std::uint64_t>(recordLength);
    if (offset > std::numeric_limits<std::uint32_t>::max()) {
      throw RunError(errc::kBadRecordNumber);
    }
    return offset;
  }

  // `size` bytes from `offset`, those past the end of the file as 0x00.
  Text readBytes(std::uint64_t offset, std::size_t size) {
    Text bytes(size, '\0');
    readInto(offset, bytes.data(), size);
    return bytes;
  }
  // The same into `size` bytes at `data`, which are all written; how many came
  // from the file.
  std::size_t readInto(std::uint64_t offset, char* data, std::size_t size) {
    std::size_t got = 0;
    const int error = file.readAt(offset, data, size, got);
    if (error != 0) raiseHostFailure(error, FileAction::kRead, hostPath);
    std::fill(data + got, data + size, '\0');
    return got;
  }

  std::uint64_t blockOffset() const { return offsetOf(blockFirst); }
  // Whether the block holds the bytes [offset, offset + length) of the file.
  bool blockHolds(std::uint64_t offset, std::size_t length) const {
    if (blockRecords == 0) return false;
    const std::uint64_t begin = blockOffset();
    const std::uint64_t end =
        begin + static_cast<std::uint64_t>(blockRecords) * static_cast<std::uint64_t>(recordLength);
    return offset >= begin && offset + length <= end;
  }

  // What a write of `length` bytes at `offset` covers before it, to put back
  // should the write be cut short: the old bytes, how many of them the file held,
  // and its size when the write could make it longer. Read from the block where it
  // holds them (its records are locked for the pass), else from the file. False
  // when they cannot be read (a file opened for writing only).
  bool coveredBytes(std::uint64_t offset, std::size_t length, Text& oldBytes,
                    std::size_t& oldLength, std::optional<std::uint64_t>& oldSize) {
    oldBytes.assign(length, '\0');
    if (blockHolds(offset, length)) {
      const std::uint64_t fileEnd = blockOffset() + blockFileBytes;
      const std::size_t at = static_cast<std::size_t>(offset - blockOffset());
      std::copy_n(block.get() + at, length, oldBytes.data());
      oldLength = offset >= fileEnd
                      ? 0
                      : static_cast<std::size_t>(std::min<std::uint64_t>(length, fileEnd - offset));
      // A block cut short by the end of the file tells where that end is; a full
      // one, that the file goes on past the write.
      const std::size_t blockBytes =
          static_cast<std::size_t>(blockRecords) * static_cast<std::size_t>(recordLength);
      if (blockFileBytes < blockBytes) oldSize = fileEnd;
      return true;
    }
    std::uint64_t size = 0;
    if (file.size(size) != 0 || file.readAt(offset, oldBytes.data(), length, oldLength) != 0) {
      return false;
    }
    oldSize = size;
    return true;
  }

  void forgetBlock() { blockRecords = 0; }

  // The checks before any open. Throws RunError 55 for an object already open, 5
  // for a bad record length, and the name and sharing codes.
  FileName prepareOpening(const Text& path, std::int32_t length, const WrittenNames& written) {
    if (file.isOpen()) throw RunError(errc::kFileAlreadyOpen);
    if (length < 1 || length > kLongestRecord) throw RunError(errc::kIllegalFunctionCall);
    FileName name = resolveFileName(path, written);
    checkSharing(name.comparisonKey, OpenKind::kRecordFile);
    return name;
  }

  void finishOpening(const FileName& name, std::int32_t length, bool canWrite) {
    hostPath = name.hostPath;
    recordLength = length;
    writable = canWrite;
    knownSize = file.opened().size;
    rememberOpenFile(this, name.comparisonKey, OpenKind::kRecordFile, [this] { closeFile(); });
  }

  void closeFile() noexcept {
    forgetBlock();
    knownSize.reset();
    forgetOpenFile(this);
    static_cast<void>(file.close());
  }
};

RecordFile::RecordFile() : state_(std::make_unique<State>()) {}

RecordFile::~RecordFile() { close(); }

void RecordFile::open(const Text& path, std::int32_t recordLength, Missing missing,
                      const WrittenNames& written) {
  workingOnFile(path, [&] {
    State& state = *state_;
    FileName name = state.prepareOpening(path, recordLength, written);
    HostFile& file = state.file;
    using Access = HostFile::Access;
    int error = openExistingFile(file, name, Access::kReadWrite);
    if (hostErrorKind(error) == HostErrorKind::kNoEntry &&
        pathKind(name.hostPath) == PathKind::kMissing) {
      const std::uint16_t code = codeForHostFailure(error, FileAction::kOpenRecord, name.hostPath);
      // Only a missing file in an existing directory is ever created.
      if (code != errc::kFileNotFound || missing == Missing::kRefuse) throw RunError(code);
      error = file.open(name.hostPath, Access::kReadWrite, HostFile::Creation::kCreate);
      if (error != 0) raiseHostFailure(error, FileAction::kOpenRecord, name.hostPath);
    }
    // Narrower access for a file that refuses the wider. A conflict with another
    // process is what gets reported, if any attempt met one.
    Access access = Access::kReadWrite;
    int conflict = 0;
    for (const Access narrower : {Access::kWrite, Access::kRead}) {
      if (!refused(error)) break;
      if (conflict == 0 && heldByAnother(error)) conflict = error;
      access = narrower;
      error = file.open(name.hostPath, access, HostFile::Creation::kExisting);
    }
    if (refused(error) && conflict != 0) error = conflict;
    if (error != 0) raiseHostFailure(error, FileAction::kOpenRecord, name.hostPath);
    // A record write that a power cut may have torn is completed before any read.
    bool replayWrote = false;
    if (access == Access::kReadWrite) {
      RecordJournal journal(file, name.hostPath);
      error = journal.replay();
      if (error != 0) {
        static_cast<void>(file.close());
        raiseHostFailure(error, FileAction::kWrite, name.hostPath);
      }
      replayWrote = journal.replayWrote();
    }
    state.finishOpening(name, recordLength, access != Access::kRead);
    // The size seen at the open is stale once the replay wrote.
    if (replayWrote) state.knownSize.reset();
  });
}

void RecordFile::openForReading(const Text& path, std::int32_t recordLength,
                                const WrittenNames& written) {
  workingOnFile(path, [&] {
    State& state = *state_;
    FileName name = state.prepareOpening(path, recordLength, written);
    const int error = openExistingFile(state.file, name, HostFile::Access::kRead);
    if (error != 0) raiseHostFailure(error, FileAction::kOpenRecord, name.hostPath);
    state.finishOpening(name, recordLength, false);
  });
}

std::uint32_t RecordFile::sizeInBytes() {
  if (!isOpen()) throw RunError(errc::kBadFileNameOrNumber);
  std::uint64_t size = 0;
  if (state_->knownSize) {
    size = *state_->knownSize;
  } else {
    const int error = state_->file.size(size);
    if (error != 0) raiseHostFailure(error, FileAction::kRead, state_->hostPath);
  }
  // A record file this system writes never passes 4 GiB; report the most it can.
  return size > std::numeric_limits<std::uint32_t>::max()
             ? std::numeric_limits<std::uint32_t>::max()
             : static_cast<std::uint32_t>(size);
}

Text RecordFile::readRecord(std::int32_t recordNumber) {
  if (!isOpen()) throw RunError(errc::kBadFileNameOrNumber);
  State& state = *state_;
  return state.readBytes(state.offsetOf(recordNumber),
                         static_cast<std::size_t>(state.recordLength));
}

Text RecordFile::readText(std::int32_t recordNumber) {
  if (!isOpen()) throw RunError(errc::kBadFileNameOrNumber);
  State& state = *state_;
  // One read of the whole record rather than one for the length and one for the
  // text: the menu reads every record, and the reads cost more than the bytes.
  const Text record =
      state.readBytes(state.offsetOf(recordNumber),
                      std::max(static_cast<std::size_t>(state.recordLength), kLengthBytes));
  return Text(storedText(record.data(), static_cast<std::size_t>(state.recordLength)));
}

void RecordFile::readBlock(std::int32_t first, std::int32_t lastRecord) {
  if (!isOpen()) throw RunError(errc::kBadFileNameOrNumber);
  State& state = *state_;
  const auto recordLength = static_cast<std::size_t>(state.recordLength);
  if (first < state.blockFirst || first - state.blockFirst >= state.blockRecords) {
    const std::int32_t recordNumber = first;
    state.forgetBlock();
    const std::uint64_t offset = state.offsetOf(recordNumber);
    // Not even a length fits such a record.
    if (recordLength < kLengthBytes) throw RunError(errc::kBadRecordLength);
    if (lastRecord < recordNumber) throw RunError(errc::kBadRecordNumber);
    static_cast<void>(state.offsetOf(lastRecord));
    const std::int32_t records = std::min<std::int32_t>(
        lastRecord - recordNumber + 1, static_cast<std::int32_t>(kBlockBytes / recordLength));
    // Never cleared first: the read writes every byte.
    const std::size_t size = static_cast<std::size_t>(records) * recordLength;
    if (size > state.blockCapacity) {
      state.block = std::make_unique_for_overwrite<char[]>(size);
      state.blockCapacity = size;
    }
    state.blockFileBytes = state.readInto(offset, state.block.get(), size);
    state.blockFirst = recordNumber;
    state.blockRecords = records;
  }
}

std::string_view RecordFile::readTextInBlock(std::int32_t recordNumber, std::int32_t lastRecord) {
  readBlock(recordNumber, lastRecord);
  State& state = *state_;
  const auto recordLength = static_cast<std::size_t>(state.recordLength);
  const std::size_t at = static_cast<std::size_t>(recordNumber - state.blockFirst) * recordLength;
  return storedText(state.block.get() + at, recordLength);
}

void RecordFile::writeText(std::int32_t recordNumber, const Text& text) {
  if (!isOpen()) throw RunError(errc::kBadFileNameOrNumber);
  State& state = *state_;
  const std::uint64_t offset = state.offsetOf(recordNumber);
  if (text.size() + kLengthBytes > static_cast<std::size_t>(state.recordLength)) {
    throw RunError(errc::kBadRecordLength);
  }
  if (!state.writable) throw RunError(errc::kPathFileAccessError);

  Text bytes;
  bytes += static_cast<char>(text.size() & 0xFF);
  bytes += static_cast<char>((text.size() >> 8) & 0xFF);
  bytes += text;
  // What the write covers now, so that a write the disk cuts short can be undone:
  // the record is then the old one, never part old and part new. Bytes that cannot
  // be read (a file opened for writing only) cannot be put back either.
  Text oldBytes;
  std::size_t oldLength = 0;
  std::optional<std::uint64_t> oldSize;
  const bool undoable = state.coveredBytes(offset, bytes.size(), oldBytes, oldLength, oldSize);
  // Over bytes already there and across two disk blocks, a power cut could leave
  // the record half old, half new. Bytes added at the end need no journal: until
  // they are synced nothing counts them (a header is raised only after its record).
  RecordJournal journal(state.file, state.hostPath);
  const bool journaled = undoable && oldLength > 0 && crossesDiskBlock(offset, bytes.size());
  if (journaled) {
    const int error = journal.begin(offset, oldBytes.substr(0, oldLength), bytes);
    if (error != 0) raiseHostFailure(error, FileAction::kWrite, state.hostPath);
  }
  int error = state.file.writeAt(offset, bytes.data(), bytes.size());
  if (error == 0 && journaled) error = journal.finish();
  if (error != 0) {
    // The bytes stored went where bytes already were, so putting them back needs
    // no new space; a file the write made longer is cut to its old size.
    if (undoable) {
      static_cast<void>(state.file.writeAt(offset, oldBytes.data(), oldLength));
      std::uint64_t size = 0;
      if (oldSize && state.file.size(size) == 0 && size > *oldSize) {
        static_cast<void>(state.file.truncate(*oldSize));
      }
      if (journaled) journal.abandon();
    }
    const std::string hostPath = state.hostPath;
    // A record half written must not be followed by more.
    state.closeFile();
    raiseHostFailure(error, FileAction::kWrite, hostPath);
  }
  // The block keeps agreeing with the file, and so does its end.
  if (state.blockHolds(offset, bytes.size())) {
    const std::size_t at = static_cast<std::size_t>(offset - state.blockOffset());
    std::copy(bytes.begin(), bytes.end(), state.block.get() + at);
    state.blockFileBytes = std::max(state.blockFileBytes, at + bytes.size());
  }
  if (state.knownSize) state.knownSize = std::max(*state.knownSize, offset + bytes.size());
}

void RecordFile::sync() {
  if (!isOpen()) throw RunError(errc::kBadFileNameOrNumber);
  const int error = state_->file.sync();
  if (error != 0) raiseHostFailure(error, FileAction::kWrite, state_->hostPath);
}

void RecordFile::lockRecord(std::int32_t recordNumber) { lockRecords(recordNumber, 1); }

void RecordFile::lockRecords(std::int32_t first, std::int32_t count) {
  if (!isOpen()) throw RunError(errc::kBadFileNameOrNumber);
  if (count < 1) return;
  State& state = *state_;
  const std::uint64_t offset = state.offsetOf(first);
  // The last record's offset is checked like any other.
  if (first > std::numeric_limits<std::int32_t>::max() - (count - 1)) {
    throw RunError(errc::kBadRecordNumber);
  }
  static_cast<void>(state.offsetOf(first + (count - 1)));
  const std::uint64_t length =
      static_cast<std::uint64_t>(state.recordLength) * static_cast<std::uint64_t>(count);
  // Another object of this run holding it would never let go while this one waits.
  if (lockedByAnother(&state, offset, offset + length)) throw RunError(errc::kPermissionDenied);
  const int error = state.file.lock(offset, length);
  if (error != 0) raiseHostFailure(error, FileAction::kLock, state.hostPath);
  rememberLock(&state, offset, offset + length);
  // Others may have written it while this one waited.
  state.knownSize.reset();
}

void RecordFile::lockWholeFile() {
  if (!isOpen()) throw RunError(errc::kBadFileNameOrNumber);
  State& state = *state_;
  constexpr std::uint64_t kAnyEnd = std::numeric_limits<std::uint64_t>::max();
  if (lockedByAnother(&state, 0, kAnyEnd)) throw RunError(errc::kPermissionDenied);
  const int error = state.file.lock(0, 0);
  if (error != 0) raiseHostFailure(error, FileAction::kLock, state.hostPath);
  rememberLock(&state, 0, kAnyEnd);
  state.knownSize.reset();
}

void RecordFile::unlockRecord(std::int32_t recordNumber) { unlockRecords(recordNumber, 1); }

void RecordFile::unlockRecords(std::int32_t first, std::int32_t count) {
  if (!isOpen()) throw RunError(errc::kBadFileNameOrNumber);
  if (count < 1) return;
  State& state = *state_;
  const std::uint64_t offset = state.offsetOf(first);
  const std::uint64_t length =
      static_cast<std::uint64_t>(state.recordLength) * static_cast<std::uint64_t>(count);
  const int error = state.file.unlock(offset, length);
  if (error != 0) raiseHostFailure(error, FileAction::kLock, state.hostPath);
  forgetLock(&state, offset, offset + length);
}

void RecordFile::close() {
  if (isOpen()) state_->closeFile();
}

bool RecordFile::isOpen() const { return state_->file.isOpen(); }

}  // namespace zel
