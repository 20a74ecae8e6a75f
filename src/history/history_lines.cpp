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
  bool carriedTooLong = false;
  std::uint64_t offset = 0;
  while (true) {
    const std::size_t got = file.read(offset, block.get(), kBlockSize);
    if (got == 0) break;
    offset += got;
    std::string_view bytes(block.get(), got);
    while (!bytes.empty()) {
      const void* found = std::memchr(bytes.data(), '\n', bytes.size());
      if (found == nullptr) {
        const std::size_t room =
            kLongestHistoryLine - std::min(carried.size(), kLongestHistoryLine);
        carried.append(bytes.substr(0, room));
        carriedTooLong = carriedTooLong || bytes.size() > room;
        break;
      }
      const auto end = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
      if (carried.empty() && !carriedTooLong) {
        line(withoutCarriageReturn(bytes.substr(0, end)), true);
      } else {
        const std::size_t room =
            kLongestHistoryLine - std::min(carried.size(), kLongestHistoryLine);
        carried.append(bytes.substr(0, std::min(end, room)));
        line(withoutCarriageReturn(carried), true);
        carried.clear();
        carriedTooLong = false;
      }
      bytes.remove_prefix(end + 1);
    }
  }
  if (!carried.empty() || carriedTooLong) line(carried, false);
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
      if (!format) ++findings.damaged;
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
