/*
 * Joins the program's arguments into one command tail and cuts that tail into the door's three
 * parameters. After the joining, blanks alone separate parameters: an argument that holds a blank
 * is split, and an empty one leaves two blanks in a row. The requests for version and help are
 * recognised from the arguments themselves, before any joining.
 */
#include "driver/command_line.h"

#include "zel_version.h"

namespace zel {
namespace {

constexpr char kHelp[] =
    R"(Usage: zel DoorNumber ZelDirectory CallerInfoFile

Records one use of the door in ZelDirectory/ZEL.DAT, with the caller named in
CallerInfoFile, and rewrites the doors menu that ZelDirectory/ZEL.CFG names.
A BBS runs it from the door's batch file or script; the three parameters are
separated by single blanks. Failures go to ZelDirectory/ERROR.LOG:
"zel-setup check ZelDirectory" and "zel-setup log ZelDirectory" explain them.

See zel(1), zel-setup(1) and zel-files(5).
)";

}  // namespace

namespace {

Text tailFrom(const std::vector<std::string>& arguments, bool upperCased) {
  Text joined;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) joined += ' ';
    joined += arguments[i];
  }
  // Only the blank counts as a leading blank; a tab is kept.
  const std::size_t start = joined.find_first_not_of(' ');
  Text tail;
  // No arguments, or nothing but blanks, give an empty tail.
  if (start == Text::npos) return tail;
  for (std::size_t i = start; i < joined.size(); ++i) {
    const char byte = joined[i];
    if (byte == '\r' || byte == '\0') break;
    // The range test leaves bytes above 127 alone in every locale.
    tail += (upperCased && byte >= 'a' && byte <= 'z') ? static_cast<char>(byte - 'a' + 'A') : byte;
  }
  return tail;
}

}  // namespace

Text commandTailFrom(const std::vector<std::string>& arguments) {
  return tailFrom(arguments, true);
}

Text commandTailAsWritten(const std::vector<std::string>& arguments) {
  return tailFrom(arguments, false);
}

std::optional<CommandParameters> parseCommandTail(const Text& commandTail) {
  const std::size_t first = commandTail.find(' ');
  if (first == Text::npos) return std::nullopt;
  const std::size_t second = commandTail.find(' ', first + 1);
  if (second == Text::npos) return std::nullopt;
  // Only the first two blanks separate. In "1  C:\ZEL X" they are at 1 and 2, so the directory is
  // empty and the caller file is "C:\ZEL X".
  return CommandParameters{commandTail.substr(0, first),
                           commandTail.substr(first + 1, second - first - 1),
                           commandTail.substr(second + 1)};
}

std::optional<Text> programInformation(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return std::nullopt;
  if (arguments[0] == "--version") return "zel " + Text(kZelVersion) + "\n";
  if (arguments[0] == "--help") return Text(kHelp);
  return std::nullopt;
}

}  // namespace zel
