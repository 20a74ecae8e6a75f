/*
 * Small parsers shared by the dialects' code readers.
 */
#include "menu/display_code.h"

#include <cctype>

namespace zel {

// Only `rest` is raised to capitals, so `code` must be given in capitals; a small letter in it
// would never match.
bool startsWithCode(std::string_view rest, std::string_view code) {
  if (rest.size() < code.size()) return false;
  for (std::size_t i = 0; i < code.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(rest[i])) != static_cast<unsigned char>(code[i]))
      return false;
  return true;
}

std::optional<int> hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

}  // namespace zel
