// zel-door's command line:
//   zel-door [--show] DOOR ZELDIR CALLERFILE -- COMMAND [ARG...]
//   zel-door [--show] DOOR ZELDIR CALLERFILE        (a batch file's: the door follows)
//   zel-door --end DOOR ZELDIR CALLERFILE           (after it)
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "foundation/text/text.h"

namespace zel {

// Its own usage errors, and what it answers to --help and --version.
inline constexpr int kDoorUsageStatus = 2;
// A caller over the door's LIMIT: shown the busy file, the door not started.
inline constexpr int kDoorBusyStatus = 75;

struct DoorRequest {
  bool show = false;  // zel's status screen on standard output
  bool end = false;   // --end: close the batch form's visit
  // DOOR ZELDIR CALLERFILE, as zel's own arguments (a caller file with blanks in
  // it takes more than one).
  std::vector<std::string> parameters;
  std::vector<std::string> command;  // empty: the batch form
};

struct DoorUsage {
  Text message;              // for standard error, or for standard output with `information`
  bool information = false;  // --help or --version: exit 0
};

// The request, or what to say instead of starting anything.
std::variant<DoorRequest, DoorUsage> parseDoorCommandLine(const std::vector<std::string>& words);

}  // namespace zel
