// What the commands of zel-setup that work on a ZEL directory share: the shape
// of their report, and the doors menu that several of them rewrite.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "foundation/text/text.h"

namespace zel {

// What a command has to say: its report for standard output, and warnings.
// Each command names in its RunErrors the file it was working on, for the
// message of a failing file operation, and changes nothing when it refuses.
struct CommandResult {
  Text output;
  std::vector<Text> warnings;
};

// The doors menu of `zelDirectory` written as a run of zel writes it, with the
// same locks and the same replacement of the old menu, counting no use. Returns
// the line that says where it went. Refuses a directory without a usable
// ZEL.DAT; throws the RunError of a run that would fail (ZEL.CFG missing or
// short, the menu's directory missing, ...), leaving the old menu whole.
Text writeDoorsMenu(const Text& zelDirectory);

// Where a command writes a report that may be long, as it goes.
using OutputSink = std::function<void(std::string_view)>;

}  // namespace zel
