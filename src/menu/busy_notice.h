// The display file a caller over a door's LIMIT is shown: ZEL's own, in the
// menu's frame and the board's dialect.
#pragma once

#include <optional>

#include "bbsinput/dialect.h"
#include "foundation/text/text.h"
#include "history/usage_line.h"
#include "host/clock.h"

namespace zel {

// "Door N, DESCRIPTION, is in use by CALLER on node M since HH:MM. Please try
// again later." for the visit `inside` (without it, the words that say less).
Text busySentence(long door, const Text& description, const std::optional<UsageUse>& inside);

// The display file's bytes: the dialect's file start, the sentence boxed as the
// menu's rows are, and for ANSI its SAUCE record dated `now`.
Text busyNoticeBytes(Dialect dialect, const Text& sentence, const ClockReading& now);

}  // namespace zel
