/*
 * Reads an error log's bytes back into entries in one forward pass. The bytes are first split into
 * lines; then a rule directly followed by a well-formed code line opens an entry, and the line
 * after them becomes its message unless it is another rule. Lines that fit no entry are counted as
 * stray, so damage in one place does not stop the reading of what follows.
 */
#include "setup/error_log_entries.h"

#include <cctype>
#include <string_view>

namespace zel {
namespace {

constexpr std::size_t kRuleLength = 40;
constexpr std::string_view kErrorInZel = "  Error in ZEL: ";
constexpr std::size_t kDateLength = 10;  // MM-DD-YYYY
constexpr std::size_t kTimeLength = 8;   // HH:MM:SS
constexpr long kLargestCode = 65535;

std::vector<Text> linesOf(const Text& bytes) {
  std::vector<Text> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    // The last line may lack its LF. Without this step npos + 1 would wrap to 0 and the loop would
    // start over.
    if (end == Text::npos) end = bytes.size();
    Text line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

bool isRule(const Text& line) { return line == Text(kRuleLength, kBoxHorizontal); }

// "dd-dd-dddd" or "dd:dd:dd": digits where `form` has 'd', the other bytes as given.
bool hasForm(std::string_view text, std::string_view form) {
  if (text.size() != form.size()) return false;
  for (std::size_t i = 0; i < form.size(); ++i) {
    // Bytes above 127 may be negative as char, which isdigit does not accept, hence the cast.
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (form[i] == 'd' ? !digit : text[i] != form[i]) return false;
  }
  return true;
}

// The code line: date, blank, time, "  Error in ZEL: ", then the code's number
// text, whose first byte is the sign blank.
bool readCodeLine(const Text& line, LoggedFailure& entry) {
  const std::size_t codeStart = kDateLength + 1 + kTimeLength + kErrorInZel.size();
  // The code's text starts at 10 + 1 + 8 + 16 = 35, so a line needs 37 bytes: the sign blank and
  // one digit. The indexing below relies on this.
  if (line.size() < codeStart + 2) return false;
  const std::string_view all(line);
  if (!hasForm(all.substr(0, kDateLength), "dd-dd-dddd") || all[kDateLength] != ' ' ||
      !hasForm(all.substr(kDateLength + 1, kTimeLength), "dd:dd:dd") ||
      all.substr(kDateLength + 1 + kTimeLength, kErrorInZel.size()) != kErrorInZel ||
      all[codeStart] != ' ')
    return false;
  const std::string_view digits = all.substr(codeStart + 1);
  // At most five digits keep stol within range; 65536 to 99999 pass here and fail the next check.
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

ErrorLog errorLogEntries(const Text& bytes) {
  ErrorLog log;
  const std::vector<Text> lines = linesOf(bytes);
  for (std::size_t i = 0; i < lines.size();) {
    LoggedFailure entry;
    if (!isRule(lines[i]) || i + 1 >= lines.size() || !readCodeLine(lines[i + 1], entry)) {
      // Just this one line is given up: of two rules in a row, the first is stray and the second
      // can still open an entry.
      ++log.strayLines;
      ++i;
      continue;
    }
    i += 2;
    // The message line; a rule in its place means it was never written.
    if (i < lines.size() && !isRule(lines[i])) entry.message = lines[i++];
    log.entries.push_back(std::move(entry));
  }
  return log;
}

}  // namespace zel
