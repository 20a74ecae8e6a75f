#include "history/history_tail.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/files/locked_line_file.h"
#include "history/history_lines.h"

namespace zel {
namespace {

constexpr std::size_t kBlockSize = 1 << 16;
// A line ends at CR LF, at LF and at CR alone, as the reader front to back takes them.
constexpr std::string_view kLineEnds = "\r\n";

}  // namespace

void forEachUseFromEnd(const Text& path, const std::function<bool(const UsageLineView&)>& use,
                       const WrittenNames& written) {
  LockedLineFile file;
  file.openForReading(path, written);
  std::uint64_t end = file.size();
  // Whether the bytes back to the line end before them belong to a line that is
  // skipped: the file's last, without its line end, or one too long.
  bool skipping = true;
  // The end of a line that began before `end`, its line end included.
  std::string pending;
  std::string data;
  while (end > 0) {
    const std::uint64_t start = end > kBlockSize ? end - kBlockSize : 0;
    data.resize(static_cast<std::size_t>(end - start));
    data.resize(file.read(start, data.data(), data.size()));
    if (data.empty()) break;  // the file was cut meanwhile
    end = start;
    if (skipping) {
      const std::size_t last = data.find_last_of(kLineEnds);
      if (last == std::string::npos) continue;
      data.resize(last + 1);
      skipping = false;
    } else {
      data += pending;
    }
    pending.clear();
    // Each line that ends in `data`, the last first.
    std::size_t lineEnd = data.size() - 1;
    while (true) {
      // Where the line's bytes end: at the CR of a CR LF.
      const std::size_t contentEnd =
          data[lineEnd] == '\n' && lineEnd > 0 && data[lineEnd - 1] == '\r' ? lineEnd - 1 : lineEnd;
      const std::size_t before =
          contentEnd == 0 ? std::string::npos : data.find_last_of(kLineEnds, contentEnd - 1);
      if (before == std::string::npos && start > 0) {
        // It began in an earlier block.
        if (lineEnd + 1 > kLongestHistoryLine) {
          skipping = true;
        } else {
          pending.assign(data, 0, lineEnd + 1);
        }
        break;
      }
      const std::size_t lineStart = before == std::string::npos ? 0 : before + 1;
      const std::string_view line =
          std::string_view(data).substr(lineStart, contentEnd - lineStart);
      if (const std::optional<UsageLineView> parsed = parseUsageLine(line))
        if (!use(*parsed)) return;
      if (before == std::string::npos) break;
      lineEnd = before;
    }
  }
}

}  // namespace zel
