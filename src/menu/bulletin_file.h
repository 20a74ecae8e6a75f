// A bulletin written to its display file, replaced whole as the menu is, with the
// SAUCE record of an ANSI file and, where the sysop asks, its UTF-8 twin.
#pragma once

#include <vector>

#include "bbsinput/dialect.h"
#include "bbsinput/display_settings.h"
#include "foundation/files/written_names.h"
#include "foundation/text/text.h"
#include "host/clock.h"
#include "menu/display_targets.h"

namespace zel {

// The file's bytes: the dialect's file start, then each line and CR LF, then for
// kAnsi an end-of-file byte and the SAUCE record titled `title`, dated `now`.
Text bulletinBytes(Dialect dialect, const std::vector<Text>& lines, const Text& title,
                   const ClockReading& now);

// Replaces file.path with bulletinBytes, and for kAnsi its UTF-8 twin beside it
// when `twin` asks for one (utf8_twin.h), each only where `targets` lets it be
// written (mayWrite: one turned down is left alone). False where the file itself
// was turned down. Throws the RunErrors of TextFileWriter's replacement, each
// naming its file; the old file stays whole on a failure. Lines of a sysop's
// template (`templated`) are the whole file, its own start included.
bool writeBulletinFile(const DisplayTarget& file, const DisplayTargets& targets, Dialect dialect,
                       const std::vector<Text>& lines, const Text& title, Utf8Twin twin,
                       const ClockReading& now, bool templated = false);

// Replaces `path` with `bytes` as they are; a file that holds them already is
// only made to last (holdsAlready).
void replaceDisplayFile(const Text& path, const Text& bytes, const WrittenNames& written = {});

}  // namespace zel
