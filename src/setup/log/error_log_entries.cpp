#include "setup/log/error_log_entries.h"

#include <cctype>
#include <string_view>

namespace zel {
namespace {

constexpr std::size_t kRuleLength = 40;
constexpr std::string_view kErrorInZel = "  Error in ZEL: ";
constexpr std::size_t kDateLength = 10;  // MM-DD-YYYY
constexpr std::size_t kTimeLength = 8;   // HH:MM:SS
constexpr long kLargestCode = 65535;

// Longer than any line of an entry zel writes (a rule, a code line, a message
// naming a file of at most 129 characters); the rest of a longer line is not kept.
constexpr std::size_t kLongestKeptLine = 4096;

bool isRule(const Text& line) { return line == Text(kRuleLength, kBoxHorizontal); }

// "dd-dd-dddd" or "dd:dd:dd": digits where `form` has 'd', the other bytes as given.
bool hasForm(std::string_view text, std::string_view form) {
  if (text.size() != form.size()) return false;
  for (std::size_t i = 0; i < form.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (form[i] == 'd' ? !digit : text[i] != form[i]) return false;
  }
  return true;
}

// The code line: date, blank, time, "  Error in ZEL: ", then the code's number
// text, whose first byte is the sign blank.
bool readCodeLine(const Text& line, LoggedFailure& entry) {
  const std::size_t codeStart = kDateLength + 1 + kTimeLength + kErrorInZel.size();
  if (line.size() < codeStart + 2) return false;
  const std::string_view all(line);
  if (!hasForm(all.substr(0, kDateLength), "dd-dd-dddd") || all[kDateLength] != ' ' ||
      !hasForm(all.substr(kDateLength + 1, kTimeLength), "dd:dd:dd") ||
      all.substr(kDateLength + 1 + kTimeLength, kErrorInZel.size()) != kErrorInZel ||
      all[codeStart] != ' ')
    return false;
  const std::string_view digits = all.substr(codeStart + 1);
  if (digits.empty() || digits.size() > 5 ||
      digits.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  const long code = std::stol(std::string(digits));
  if (code > kLargestCode) return false;
  entry.date = line.substr(0, kDateLength);
  entry.time = line.substr(kDateLength + 1, kTimeLength);
  entry.code = static_cast<std::uint16_t>(code);
  return true;
}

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
      if (!isRule(line)) {
        entry_.message = std::move(line);
        take_(std::move(entry_), strayLines_);
        expecting_ = Expecting::kRule;
        return;
      }
      take_(std::move(entry_), strayLines_);
      expecting_ = Expecting::kCodeLine;
      return;
    case Expecting::kCodeLine:
      entry_ = LoggedFailure();
      if (readCodeLine(line, entry_)) {
        expecting_ = Expecting::kMessage;
        return;
      }
      ++strayLines_;  // the rule before
      expecting_ = Expecting::kRule;
      break;
    case Expecting::kRule:
      break;
  }
  if (isRule(line)) {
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
