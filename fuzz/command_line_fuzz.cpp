// The command tail and its parse on any arguments (the input cut at NUL bytes,
// which no argument can hold): a parse that succeeds gives back the whole tail.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments;
  std::string argument;
  for (std::size_t at = 0; at < size; ++at) {
    if (data[at] == 0) {
      arguments.push_back(argument);
      argument.clear();
    } else {
      argument += static_cast<char>(data[at]);
    }
  }
  if (size > 0) arguments.push_back(argument);

  const zel::Text tail = zel::commandTailFrom(arguments);
  if (!tail.empty() && tail.front() == ' ') std::abort();
  if (tail.find_first_of("\r") != zel::Text::npos) std::abort();
  if (tail.find_first_of("abcdefghijklmnopqrstuvwxyz") != zel::Text::npos) std::abort();

  const std::optional<zel::CommandParameters> parameters = zel::parseCommandTail(tail);
  const std::size_t blanks = static_cast<std::size_t>(std::count(tail.begin(), tail.end(), ' '));
  if (parameters.has_value() != (blanks >= 2)) std::abort();
  if (parameters) {
    if (parameters->doorText.find(' ') != zel::Text::npos ||
        parameters->zelDirectory.find(' ') != zel::Text::npos ||
        parameters->doorText + " " + parameters->zelDirectory + " " + parameters->callerFile !=
            tail) {
      std::abort();
    }
  }
  return 0;
}
