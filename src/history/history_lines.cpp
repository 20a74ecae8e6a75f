/*
 * Splits the history into lines from large blocks and sorts the lines into uses, visit ends,
 * headings and damage. HistoryLineReader hands out views into its block and copies only a line
 * that crosses a block's edge. UsageHistoryReader parses those lines and gathers its findings on
 * the way, so they are complete only once its reading has reached the end.
 */
#include "history/history_lines.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace zel {
namespace {

// Large enough that a million lines take some fifty reads.
constexpr std::size_t kBlockSize = 1 << 20;
}  // namespace

HistoryLineReader::HistoryLineReader(LockedLineFile& file)
    : file_(file), block_(std::make_unique_for_overwrite<char[]>(kBlockSize)) {}

void HistoryLineReader::carry(std::string_view bytes) {
  // The min keeps the unsigned subtraction from wrapping. Once carried_ is full, room is 0 and
  // further bytes of the line are dropped, which bounds the memory a damaged file can take.
  const std::size_t room = kLongestHistoryLine - std::min(carried_.size(), kLongestHistoryLine);
  carried_.append(bytes.substr(0, room));
  carrying_ = true;
}

// The line is a view of carried_, so the text cannot be cleared here; given_ leaves that to the
// next call.
void HistoryLineReader::endCarried(std::string_view& line, bool& ended) {
  line = carried_;
  ended = true;
  carrying_ = false;
  given_ = true;
}

bool HistoryLineReader::next(std::string_view& line, bool& ended) {
  if (given_) {
    carried_.clear();
    given_ = false;
  }
  while (true) {
    if (bytes_.empty()) {
      if (atEnd_) return false;
      const std::size_t got = file_.read(offset_, block_.get(), kBlockSize);
      if (got == 0) {
        atEnd_ = true;
        // The file ended right after a carriage return, so the line is whole and there is no line
        // feed left to wait for.
        if (endedByReturn_) {
          endedByReturn_ = false;
          endCarried(line, ended);
          return true;
        }
        if (!carrying_) return false;
        endCarried(line, ended);
        // Overrides what endCarried set: these last bytes have no line end.
        ended = false;
        return true;
      }
      offset_ += got;
      bytes_ = std::string_view(block_.get(), got);
      if (endedByReturn_) {
        endedByReturn_ = false;
        // This line feed is the second half of a CR LF split between two blocks; left in place, it
        // would be given as an empty line.
        if (bytes_.front() == '\n') bytes_.remove_prefix(1);
        endCarried(line, ended);
        return true;
      }
      continue;
    }
    // A line ends at CR LF, at LF and at CR alone.
    const auto* feed = static_cast<const char*>(std::memchr(bytes_.data(), '\n', bytes_.size()));
    const std::size_t before =
        feed == nullptr ? bytes_.size() : static_cast<std::size_t>(feed - bytes_.data());
    // Searching only before the line feed finds whichever end comes first: "a\rb\n" gives a, then
    // b.
    const auto* ret = static_cast<const char*>(std::memchr(bytes_.data(), '\r', before));
    if (feed == nullptr && ret == nullptr) {
      carry(bytes_);
      bytes_ = {};
      continue;
    }
    const std::size_t end = ret != nullptr ? static_cast<std::size_t>(ret - bytes_.data()) : before;
    // Whether a line feed follows is known only after the next read, so the line waits in
    // carried_. This also keeps the look at end + 1 below inside the block.
    if (ret != nullptr && end + 1 == bytes_.size()) {
      carry(bytes_.substr(0, end));
      endedByReturn_ = true;
      bytes_ = {};
      continue;
    }
    // For "ann\r\n" end is 3 and endLength 2, so five bytes are taken off.
    const std::size_t endLength = ret != nullptr && bytes_[end + 1] == '\n' ? 2 : 1;
    const std::string_view text = bytes_.substr(0, end);
    bytes_.remove_prefix(end + endLength);
    if (!carrying_) {
      line = text;
      ended = true;
      return true;
    }
    carry(text);
    endCarried(line, ended);
    return true;
  }
}

UsageHistoryReader::UsageHistoryReader(const Text& path) {
  file_.openForReading(path);
  lines_.emplace(file_);
}

std::optional<UsageLineView> UsageHistoryReader::nextUse() {
  std::optional<UsageLineView> use;
  next(use, nullptr);
  return use;
}

bool UsageHistoryReader::nextUseOrEnd(std::optional<UsageLineView>& use,
                                      std::optional<VisitEnd>& end) {
  return next(use, &end);
}

// A null end means visit ends are counted but passed over.
bool UsageHistoryReader::next(std::optional<UsageLineView>& use, std::optional<VisitEnd>* end) {
  use.reset();
  if (end != nullptr) end->reset();
  std::string_view text;
  bool ended = false;
  while (lines_->next(text, ended)) {
    const bool isFirst = first_;
    first_ = false;
    if (!ended) {
      findings_.cutLastLine = true;
      continue;
    }
    const std::optional<UsageLineView> parsed = parseUsageLine(text, days_);
    if (!parsed) {
      const std::optional<int> format = usageHeadingFormat(text);
      // Only a heading on the first line sets the format; one further down is skipped without
      // counting as damage.
      if (isFirst && format) findings_.format = format;
      if (format) continue;
      if (std::optional<VisitEnd> visit = parseVisitEndLine(text)) {
        ++findings_.visitEnds;
        if (end != nullptr) {
          *end = std::move(visit);
          return true;
        }
      } else {
        ++findings_.damaged;
      }
      continue;
    }
    ++findings_.uses;
    const UseMoment moment = momentOf(*parsed);
    // Lines need not be in time order, so every use is compared with both bounds.
    if (!findings_.earliest || moment < *findings_.earliest) findings_.earliest = moment;
    if (!findings_.latest || *findings_.latest < moment) findings_.latest = moment;
    use = parsed;
    return true;
  }
  return false;
}

HistoryFindings UsageHistoryReader::finish() {
  file_.close();
  return findings_;
}

HistoryFindings readUsageHistory(const Text& path) {
  return readUsageHistory(path, [](const UsageLineView&) {});
}

}  // namespace zel
