// The commands of zel-setup that work on a ZEL directory.
#pragma once

#include <vector>

#include "driver/cp437_glyphs.h"
#include "foundation/text.h"
#include "setup/setup_request.h"

namespace zel {

// What a command has to say: its report for standard output, and warnings.
struct CommandResult {
  Text output;
  std::vector<Text> warnings;
};

// Each keeps `currentFileName` on the file it is working on, for the message of
// a failing file operation, and changes nothing when it refuses.

// init: ZEL.DAT and ZEL.CFG in a directory that has neither (or --force).
CommandResult runInit(const SetupRequest& request, Text& currentFileName);

// list: texts in UTF-8 (`utf8`, always for JSON and CSV) or as CP437 bytes.
CommandResult runList(const SetupRequest& request, Text& currentFileName, bool utf8);

// add, describe, delete, restore and reset.
CommandResult runDoorCommand(const SetupRequest& request, Text& currentFileName);

// check: what a run of zel would meet in the ZEL directory, each problem with its
// fix; `runWouldSucceed` is false when any would stop the run.
CommandResult runCheck(const SetupRequest& request, Text& currentFileName, GlyphEncoding encoding,
                       bool& runWouldSucceed);

// config: ZEL.CFG's lines by name, or one of them, or one set.
CommandResult runConfig(const SetupRequest& request, Text& currentFileName, GlyphEncoding encoding);

// menu: the doors menu written from ZEL.DAT and ZEL.CFG as a run writes it.
CommandResult runMenu(const SetupRequest& request, Text& currentFileName);

// The doors menu of `zelDirectory` written as a run of zel writes it, with the
// same locks and the same replacement of the old menu, counting no use. Returns
// the line that says where it went. Refuses a directory without a usable
// ZEL.DAT; throws the RunError of a run that would fail (ZEL.CFG missing or
// short, the menu's directory missing, ...), leaving the old menu whole.
Text writeDoorsMenu(const Text& zelDirectory, Text& currentFileName);

// Whether the request changes what the menu shows, so that zel-setup rewrites
// it afterwards (not with --no-menu).
bool changesMenu(const SetupRequest& request);

// log: ERROR.LOG's entries explained, texts shown in `encoding` (JSON in UTF-8).
CommandResult runLog(const SetupRequest& request, Text& currentFileName, GlyphEncoding encoding);

}  // namespace zel
