// When a use was, as a caller reads it in a list of recent uses: "just now",
// "12 min ago", "today 09:05", "yesterday 21:04", "Monday 21:04" within the week,
// else "12-31 21:04" ("12-31-2026 21:04" with four-digit years).
#pragma once

#include "foundation/text/text.h"
#include "history/history_lines.h"

namespace zel {

// `use` seen from `now`. A use after `now` (another node's clock ahead of this
// one's) is "just now" within a minute, else given by its date.
Text whenText(const UseMoment& use, const UseMoment& now, bool fourDigitYear);

// A recent use's time: whenText's where `relative` asks (RECENT-TIMES=RELATIVE),
// else always its date and time.
Text recentWhenText(const UseMoment& use, const UseMoment& now, bool fourDigitYear, bool relative);

}  // namespace zel
