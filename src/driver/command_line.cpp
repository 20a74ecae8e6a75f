#include "driver/command_line.h"

namespace zel {

Text commandTailFrom(const std::vector<std::string>& arguments) {
  Text joined;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) joined += ' ';
    joined += arguments[i];
  }
  // Only the blank counts as a leading blank; a tab is kept.
  const std::size_t start = joined.find_first_not_of(' ');
  Text tail;
  if (start == Text::npos) return tail;
  for (std::size_t i = start; i < joined.size(); ++i) {
    const char byte = joined[i];
    if (byte == '\r' || byte == '\0') break;
    tail += (byte >= 'a' && byte <= 'z') ? static_cast<char>(byte - 'a' + 'A') : byte;
  }
  return tail;
}

std::optional<CommandParameters> parseCommandTail(const Text& commandTail) {
  const std::size_t first = commandTail.find(' ');
  if (first == Text::npos) return std::nullopt;
  const std::size_t second = commandTail.find(' ', first + 1);
  if (second == Text::npos) return std::nullopt;
  return CommandParameters{commandTail.substr(0, first),
                           commandTail.substr(first + 1, second - first - 1),
                           commandTail.substr(second + 1)};
}

}  // namespace zel
