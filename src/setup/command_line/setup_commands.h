// The commands of zel-setup that work on a ZEL directory.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "console/cp437_glyphs.h"
#include "foundation/text/text.h"
#include "setup/command_line/setup_request.h"

namespace zel {

// What a command has to say: its report for standard output, and warnings.
struct CommandResult {
  Text output;
  std::vector<Text> warnings;
};

// Each names in its RunErrors the file it was working on, for the message of a
// failing file operation, and changes nothing when it refuses.

// init: ZEL.DAT and ZEL.CFG in a directory that has neither (or --force).
CommandResult runInit(const SetupRequest& request);

// list: texts shown in `encoding` (JSON and CSV in UTF-8).
CommandResult runList(const SetupRequest& request, GlyphEncoding encoding);

// add, describe, delete, restore and reset.
CommandResult runDoorCommand(const SetupRequest& request);

// check: what a run of zel would meet in the ZEL directory, each problem with its
// fix; `runWouldSucceed` is false when any would stop the run.
CommandResult runCheck(const SetupRequest& request, GlyphEncoding encoding, bool& runWouldSucceed);

// config: ZEL.CFG's lines by name, or one of them, or one set.
CommandResult runConfig(const SetupRequest& request, GlyphEncoding encoding);

// menu: the doors menu written from ZEL.DAT and ZEL.CFG as a run writes it.
CommandResult runMenu(const SetupRequest& request);

// The doors menu of `zelDirectory` written as a run of zel writes it, with the
// same locks and the same replacement of the old menu, counting no use. Returns
// the line that says where it went. Refuses a directory without a usable
// ZEL.DAT; throws the RunError of a run that would fail (ZEL.CFG missing or
// short, the menu's directory missing, ...), leaving the old menu whole.
Text writeDoorsMenu(const Text& zelDirectory);

// Whether zel-setup rewrites the doors menu once a command has succeeded (not
// with --no-menu): each command's row of the command table says which.
enum class MenuAfter {
  kNever,
  kAlways,
  kForShownLines,  // config: when it set a line the menu shows
};

// Whether the request, of a command whose menu is rewritten `when`, changes
// what the menu shows, so that zel-setup rewrites it afterwards.
bool changesMenu(const SetupRequest& request, MenuAfter when);

// Where a command writes a report that may be long, as it goes.
using OutputSink = std::function<void(std::string_view)>;

// stats: the uses of the usage history counted, texts shown in `encoding`.
CommandResult runStats(const SetupRequest& request, GlyphEncoding encoding);

// history: the usage history's state, or (--keep) its older uses dropped.
CommandResult runHistory(const SetupRequest& request);

// bulletins: every bulletin and the web page that ZEL.CFG names, written.
CommandResult runBulletins(const SetupRequest& request);

// web: the web page or its JSON written to a file or standard output.
CommandResult runWeb(const SetupRequest& request);

// now: the visits being played now (zel-door's VISITS.DAT), texts shown in
// `encoding` (JSON in UTF-8).
CommandResult runNow(const SetupRequest& request, GlyphEncoding encoding);

// log: ERROR.LOG's entries explained, texts shown in `encoding` (JSON in UTF-8),
// written to `output` as the log is read, so that a log of any size takes
// bounded memory; --last reads the log from its end.
CommandResult runLog(const SetupRequest& request, GlyphEncoding encoding, const OutputSink& output);

}  // namespace zel
