#include "setup/log/error_log_file.h"

#include <algorithm>
#include <cstdint>
#include <deque>

#include "foundation/files/host_failure.h"
#include "host/host_file.h"
#include "setup/setup_failure.h"
#include "setup/whole_file.h"

namespace zel {
namespace {

constexpr std::size_t kPieceSize = 64 * 1024;

class LogFile {
 public:
  explicit LogFile(const Text& path) : hostPath_(hostPathOf(path)) {
    if (pathKind(hostPath_) == PathKind::kDirectory)
      refuse(hostPath_ + " is a directory; give the file in it");
    if (const int error =
            file_.open(hostPath_, HostFile::Access::kRead, HostFile::Creation::kExisting))
      raiseHostFailure(error, FileAction::kOpenReader, hostPath_);
    if (const int error = file_.size(size_)) raiseHostFailure(error, FileAction::kRead, hostPath_);
  }
  std::uint64_t size() const { return size_; }
  // The bytes from `offset` on, at most `length`; fewer at the end of the file.
  Text read(std::uint64_t offset, std::size_t length) {
    Text bytes(length, '\0');
    std::size_t done = 0;
    if (const int error = file_.readAt(offset, bytes.data(), bytes.size(), done))
      raiseHostFailure(error, FileAction::kRead, hostPath_);
    bytes.resize(done);
    return bytes;
  }

 private:
  std::string hostPath_;
  HostFile file_;
  std::uint64_t size_ = 0;
};

struct ParsedEntry {
  LoggedFailure entry;
  std::size_t strayLinesBefore;
};

}  // namespace

std::size_t readEveryLoggedFailure(const Text& path,
                                   const std::function<void(const LoggedFailure&)>& take) {
  LogFile log(path);
  ErrorLogParser parser([&take](const LoggedFailure& entry, std::size_t) { take(entry); });
  // Read up to the size found at the start: what a run appends meanwhile is the
  // next reading's.
  for (std::uint64_t offset = 0; offset < log.size(); offset += kPieceSize) {
    const auto length =
        static_cast<std::size_t>(std::min<std::uint64_t>(kPieceSize, log.size() - offset));
    const Text piece = log.read(offset, length);
    parser.addBytes(piece);
    if (piece.size() < length) break;
  }
  parser.finish();
  return parser.strayLines();
}

ErrorLog readLastLoggedFailures(const Text& path, std::size_t count) {
  LogFile log(path);
  // Pieces from the end, until the lines after the first line end in them hold
  // one entry more than wanted: the first may have begun before the piece.
  Text tail;
  std::uint64_t start = log.size();
  std::deque<ParsedEntry> found;
  std::size_t strayLines = 0;
  for (;;) {
    // Each piece as long as all read so far, so the tail is parsed only a few times.
    const std::uint64_t piece = std::max<std::uint64_t>(kPieceSize, tail.size());
    const std::uint64_t from = start - std::min(piece, start);
    tail.insert(0, log.read(from, static_cast<std::size_t>(start - from)));
    start = from;
    const std::size_t firstLine = start == 0 ? 0 : tail.find('\n');
    found.clear();
    if (firstLine != Text::npos) {
      ErrorLogParser parser([&](LoggedFailure entry, std::size_t strayBefore) {
        found.push_back({std::move(entry), strayBefore});
        if (found.size() > count + 1) found.pop_front();
      });
      parser.addBytes(std::string_view(tail).substr(start == 0 ? 0 : firstLine + 1));
      parser.finish();
      strayLines = parser.strayLines();
    }
    if (start == 0 || found.size() > count) break;
  }
  // The stray lines after the last entry not shown; all of them when every entry is.
  ErrorLog last;
  last.strayLines = found.size() <= count ? strayLines : strayLines - found[1].strayLinesBefore;
  while (found.size() > count) found.pop_front();
  for (ParsedEntry& parsed : found) last.entries.push_back(std::move(parsed.entry));
  return last;
}

}  // namespace zel
