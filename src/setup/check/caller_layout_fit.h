// What zel-setup check says of a caller file read in the layout that ZEL.CFG's
// line 16 forces on every node, where the file does not fit it: its own name
// says another layout, or the name read is no caller's (blank, one character, a
// number). Line 16 is the old lever for every node at once; CALLER-NAME and the
// file's own name are the ones that fit a board whose nodes write different
// files, so the finding names them.
#pragma once

#include <optional>

#include "bbsinput/caller_layout.h"
#include "setup/check_report.h"

namespace zel {

// The name as the layout read it, without its padding. Nothing when line 16 did
// not choose the layout or the file fits it. Reads the caller file again in the
// other layouts to say which fit; writes nothing and throws nothing.
std::optional<Finding> forcedLayoutMisfit(const Text& zelDirectory, const Text& callerFile,
                                          const LayoutChoice& choice, const Text& name);

// Why a name read from a drop file is no caller's name, or nothing when it may
// be one: "blank", "one character", "a number".
std::optional<Text> unlikelyNameReason(const Text& name);

}  // namespace zel
