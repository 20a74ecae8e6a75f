/*
 * Finds a code's row in kErrorCodes and makes message text from it, with a fallback for codes that
 * have no row.
 */
#include "foundation/run_error.h"

#include <iterator>

namespace zel {
namespace {

// Strict order also rules out a second row for a code, which errorCodeRow, returning the first
// match, would never reach.
constexpr bool inCodeOrder() {
  for (std::size_t i = 1; i < std::size(kErrorCodes); ++i)
    if (kErrorCodes[i - 1].code >= kErrorCodes[i].code) return false;
  return true;
}
static_assert(inCodeOrder());

}  // namespace

const ErrorCodeRow* errorCodeRow(std::uint16_t code) {
  for (const ErrorCodeRow& row : kErrorCodes)
    if (row.code == code) return &row;
  return nullptr;
}

Text standardMessage(std::uint16_t code) {
  const ErrorCodeRow* row = errorCodeRow(code);
  return row != nullptr ? Text(row->standardMessage) : Text("Unprintable error");
}

Text handlerMessage(std::uint16_t code, const Text& fileName) {
  const ErrorCodeRow* row = errorCodeRow(code);
  if (row == nullptr) return "";
  Text message(row->handlerMessage);
  // Replaces the first mark only and does not search again, so a mark inside fileName stays.
  if (const auto mark = message.find(kFileNameMark); mark != Text::npos)
    message.replace(mark, kFileNameMark.size(), fileName);
  return message;
}

}  // namespace zel
