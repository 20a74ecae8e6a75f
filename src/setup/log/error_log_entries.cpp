#include "setup/log/error_log_entries.h"

#include <string_view>

namespace zel {
namespace {

// Longer than any line of an entry zel writes (a rule, a code line, a message
// naming a file of at most 129 characters); the rest of a longer line is not kept.
constexpr std::size_t kLongestKeptLine = 4096;

}  // namespace

void ErrorLogParser::addBytes(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    if (partialLine_.size() < kLongestKeptLine)
      partialLine_.append(piece.substr(0, kLongestKeptLine - partialLine_.size()));
    if (end == std::string_view::npos) return;
    Text line = std::move(partialLine_);
    partialLine_.clear();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    addLine(std::move(line));
    bytes.remove_prefix(end + 1);
  }
}

void ErrorLogParser::finish() {
  if (!partialLine_.empty()) {
    Text line = std::move(partialLine_);
    partialLine_.clear();
    if (line.back() == '\r') line.pop_back();
    addLine(std::move(line));
  }
  if (expecting_ == Expecting::kCodeLine) ++strayLines_;  // a rule and nothing after it
  if (expecting_ == Expecting::kMessage) take_(std::move(entry_), strayLines_);
  expecting_ = Expecting::kRule;
}

// A rule and a code line begin an entry; the line after them is its message,
// unless it is a rule, which means the message was never written.
void ErrorLogParser::addLine(Text line) {
  switch (expecting_) {
    case Expecting::kMessage:
      if (!isErrorLogRule(line)) {
        entry_.message = std::move(line);
        take_(std::move(entry_), strayLines_);
        expecting_ = Expecting::kRule;
        return;
      }
      take_(std::move(entry_), strayLines_);
      expecting_ = Expecting::kCodeLine;
      return;
    case Expecting::kCodeLine:
      if (auto entry = parseErrorLogCodeLine(line)) {
        entry_ = std::move(*entry);
        expecting_ = Expecting::kMessage;
        return;
      }
      ++strayLines_;  // the rule before
      expecting_ = Expecting::kRule;
      break;
    case Expecting::kRule:
      break;
  }
  if (isErrorLogRule(line)) {
    expecting_ = Expecting::kCodeLine;
  } else {
    ++strayLines_;
  }
}

ErrorLog errorLogEntries(const Text& bytes) {
  ErrorLog log;
  ErrorLogParser parser(
      [&log](LoggedFailure entry, std::size_t) { log.entries.push_back(std::move(entry)); });
  parser.addBytes(bytes);
  parser.finish();
  log.strayLines = parser.strayLines();
  return log;
}

}  // namespace zel
