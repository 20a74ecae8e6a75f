/*
 * Sorts the words of a zel-door command line into options, parameters and the door's command, or
 * answers with a message. Options are taken first, then the parameters up to "--", then the
 * command, and only after that is the combination checked.
 */
#include "driver/door_command_line.h"

#include "zel_version.h"

namespace zel {
namespace {

constexpr char kUsage[] =
    "Usage: zel-door [--show] DoorNumber ZelDirectory CallerInfoFile -- Command [Argument...]\n"
    "       zel-door [--show] DoorNumber ZelDirectory CallerInfoFile\n"
    "       zel-door --end DoorNumber ZelDirectory CallerInfoFile\n";

constexpr char kHelp[] =
    R"(
Counts the use of the door as zel does, then runs the door's Command with the
caller's connection, waits for it and records the end of the visit in
ZelDirectory/USAGE.LOG. Its exit status is the door's (128 + N for signal N);
75 when the door's LIMIT keeps the caller out; 2 for a wrong command line.
Without a Command it opens the visit for a batch file that starts the door
itself, and --end after the door closes it.

  --show   show zel's status screen on standard output (the caller's terminal)
  --end    close the visit that the node's last use of the door opened

See zel-door(1), zel(1) and zel-files(5).
)";

DoorUsage usageError(const std::string& problem) {
  return {"zel-door: " + problem + "\n" + kUsage, false};
}

}  // namespace

std::variant<DoorRequest, DoorUsage> parseDoorCommandLine(const std::vector<std::string>& words) {
  // Recognised only as the single word; beside other words, --help in front is an unknown option.
  if (words.size() == 1 && words[0] == "--help") return DoorUsage{Text(kUsage) + kHelp, true};
  if (words.size() == 1 && words[0] == "--version")
    return DoorUsage{"zel-door " + Text(kZelVersion) + "\n", true};
  DoorRequest request;
  std::size_t at = 0;
  // Stops at the first word that is no option, so a --show after DoorNumber counts as a parameter.
  for (; at < words.size() && words[at].starts_with("--") && words[at] != "--"; ++at) {
    if (words[at] == "--show") {
      request.show = true;
    } else if (words[at] == "--end") {
      request.end = true;
    } else {
      return usageError("unknown option " + words[at]);
    }
  }
  for (; at < words.size() && words[at] != "--"; ++at) request.parameters.push_back(words[at]);
  const bool dashes = at < words.size();
  // Everything after the first "--" is kept as it stands, later "--" words included. With nothing
  // behind it the range is empty.
  if (dashes) request.command.assign(words.begin() + static_cast<long>(at) + 1, words.end());
  if (request.parameters.size() < 3)
    return usageError("DoorNumber, ZelDirectory and CallerInfoFile are needed");
  // Tested before the empty command, so --end with a bare "--" gets this message.
  if (request.end && (dashes || request.show))
    return usageError("--end takes no --show and no command");
  if (dashes && request.command.empty()) return usageError("no command after --");
  return request;
}

}  // namespace zel
