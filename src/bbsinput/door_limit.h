// The settings of single-node doors, after line 16 of ZEL.CFG:
//   LIMIT-N=K   door N takes at most K callers at once (K from 1 to 255); no line,
//               0 or any other value: no limit
//   BUSY=FILE   the display file a caller over a limit is shown, the sysop's own;
//               without it the launcher shows its own in the menu's frame
#pragma once

#include <string_view>
#include <vector>

#include "bbsinput/named_settings.h"

namespace zel {

inline constexpr std::string_view kLimitSettingPrefix = "LIMIT-";
inline constexpr std::string_view kBusySetting = "BUSY";
inline constexpr int kMostDoorLimit = 255;

// Door `door`'s limit, 0 for none.
int doorLimit(const std::vector<NamedSetting>& settings, long door);

}  // namespace zel
