/*
 * Formats a logged failure as the lines of its log entry and takes a code line apart again. Writer
 * and parser share only the text between time and code. The writer joins date and time as given,
 * while the parser insists on their fixed widths and digits, so a caller must pass both in full
 * form for the line to read back.
 */
#include "foundation/error_log_entry.h"

#include <cctype>
#include <string>

#include "foundation/text/number_text.h"

namespace zel {
namespace {

constexpr std::string_view kErrorInZel = "  Error in ZEL: ";
constexpr std::size_t kDateLength = 10;  // MM-DD-YYYY
constexpr std::size_t kTimeLength = 8;   // HH:MM:SS
// 10 + 1 + 8 + 16 = 35: the index of the sign blank, with the digits from 36 on.
constexpr std::size_t kCodeStart = kDateLength + 1 + kTimeLength + kErrorInZel.size();
constexpr long kLargestCode = 65535;

// "dd-dd-dddd" or "dd:dd:dd": digits where `form` has 'd', the other bytes as given.
bool hasForm(std::string_view text, std::string_view form) {
  if (text.size() != form.size()) return false;
  for (std::size_t i = 0; i < form.size(); ++i) {
    // The cast matters for bytes above 0x7F: isdigit is undefined for a negative char.
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (form[i] == 'd' ? !digit : text[i] != form[i]) return false;
  }
  return true;
}

}  // namespace

std::array<Text, 3> errorLogEntryLines(const LoggedFailure& entry) {
  return {Text(kErrorLogRuleLength, kBoxHorizontal),
          entry.date + " " + entry.time + Text(kErrorInZel) +
              numberText(static_cast<std::int16_t>(entry.code)),
          entry.message};
}

bool isErrorLogRule(std::string_view line) {
  return line.size() == kErrorLogRuleLength &&
         line.find_first_not_of(kBoxHorizontal) == std::string_view::npos;
}

std::optional<LoggedFailure> parseErrorLogCodeLine(std::string_view line) {
  // 37 bytes hold the sign blank and one digit, so every fixed index and substr below stays inside
  // the line.
  if (line.size() < kCodeStart + 2) return std::nullopt;
  if (!hasForm(line.substr(0, kDateLength), "dd-dd-dddd") || line[kDateLength] != ' ' ||
      !hasForm(line.substr(kDateLength + 1, kTimeLength), "dd:dd:dd") ||
      line.substr(kDateLength + 1 + kTimeLength, kErrorInZel.size()) != kErrorInZel ||
      line[kCodeStart] != ' ')
    return std::nullopt;
  const std::string_view digits = line.substr(kCodeStart + 1);
  // At most five digits reach stol, which therefore cannot overflow; 65536 passes here and fails
  // the range check below.
  if (digits.empty() || digits.size() > 5 ||
      digits.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  const long code = std::stol(std::string(digits));
  if (code > kLargestCode) return std::nullopt;
  LoggedFailure entry;
  entry.date = Text(line.substr(0, kDateLength));
  entry.time = Text(line.substr(kDateLength + 1, kTimeLength));
  entry.code = static_cast<std::uint16_t>(code);
  return entry;
}

}  // namespace zel
