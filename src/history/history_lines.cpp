#include "history/history_lines.h"

#include <cstring>
#include <memory>
#include <string>

namespace zel {
namespace {

// Large enough that a million lines take some fifty reads.
constexpr std::size_t kBlockSize = 1 << 20;
}  // namespace

void forEachHistoryLine(LockedLineFile& file,
                        const std::function<void(std::string_view line, bool ended)>& line) {
  const auto block = std::make_unique_for_overwrite<char[]>(kBlockSize);
  std::string carried;  // the start of a line that runs on into the next block
  bool carrying = false;
  // A carried line ended by a carriage return at the end of a block: a line feed
  // at the start of the next one belongs to its line end.
  bool endedByReturn = false;
  const auto carry = [&](std::string_view bytes) {
    const std::size_t room = kLongestHistoryLine - std::min(carried.size(), kLongestHistoryLine);
    carried.append(bytes.substr(0, room));
    carrying = true;
  };
  const auto endCarried = [&] {
    line(carried, true);
    carried.clear();
    carrying = false;
  };
  std::uint64_t offset = 0;
  while (true) {
    const std::size_t got = file.read(offset, block.get(), kBlockSize);
    if (got == 0) break;
    offset += got;
    std::string_view bytes(block.get(), got);
    if (endedByReturn) {
      endedByReturn = false;
      endCarried();
      if (bytes.front() == '\n') bytes.remove_prefix(1);
    }
    while (!bytes.empty()) {
      // A line ends at CR LF, at LF and at CR alone.
      const auto* feed = static_cast<const char*>(std::memchr(bytes.data(), '\n', bytes.size()));
      const std::size_t before =
          feed == nullptr ? bytes.size() : static_cast<std::size_t>(feed - bytes.data());
      const auto* ret = static_cast<const char*>(std::memchr(bytes.data(), '\r', before));
      if (feed == nullptr && ret == nullptr) {
        carry(bytes);
        break;
      }
      const std::size_t end =
          ret != nullptr ? static_cast<std::size_t>(ret - bytes.data()) : before;
      if (ret != nullptr && end + 1 == bytes.size()) {
        carry(bytes.substr(0, end));
        endedByReturn = true;
        break;
      }
      const std::size_t endLength = ret != nullptr && bytes[end + 1] == '\n' ? 2 : 1;
      if (!carrying) {
        line(bytes.substr(0, end), true);
      } else {
        carry(bytes.substr(0, end));
        endCarried();
      }
      bytes.remove_prefix(end + endLength);
    }
  }
  if (endedByReturn) {
    endCarried();
  } else if (carrying) {
    line(carried, false);
  }
}

HistoryFindings readUsageHistory(const Text& path,
                                 const std::function<void(const UsageLineView&)>& use) {
  LockedLineFile file;
  file.openForReading(path);
  HistoryFindings findings;
  bool first = true;
  UsageDayCache days;
  forEachHistoryLine(file, [&](std::string_view text, bool ended) {
    const bool isFirst = first;
    first = false;
    if (!ended) {
      findings.cutLastLine = true;
      return;
    }
    const std::optional<UsageLineView> parsed = parseUsageLine(text, days);
    if (!parsed) {
      const std::optional<int> format = usageHeadingFormat(text);
      if (isFirst && format) findings.format = format;
      if (format) return;
      if (parseVisitEndLine(text)) {
        ++findings.visitEnds;
      } else {
        ++findings.damaged;
      }
      return;
    }
    ++findings.uses;
    const UseMoment moment = momentOf(*parsed);
    if (!findings.earliest || moment < *findings.earliest) findings.earliest = moment;
    if (!findings.latest || *findings.latest < moment) findings.latest = moment;
    if (use) use(*parsed);
  });
  file.close();
  return findings;
}

}  // namespace zel
