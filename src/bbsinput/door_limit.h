// The settings of the doors' visits, after line 16 of ZEL.CFG:
//   LIMIT-N=K      door N takes at most K callers at once (K from 1 to 255); no
//                  line, 0 or any other value: no limit
//   BUSY=FILE      the display file a caller over a limit is shown, the sysop's
//                  own; without it the launcher shows its own in the menu's frame
//   MIN-SECONDS=N  a visit shorter than N seconds (0 to 86400; 0 without a line)
//                  is left out of the time played: the caller opened the door and
//                  left at once. It is still a use.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "bbsinput/display_settings.h"
#include "bbsinput/named_settings.h"

namespace zel {

inline constexpr std::string_view kLimitSettingPrefix = "LIMIT-";
inline constexpr std::string_view kBusySetting = "BUSY";
inline constexpr int kMostDoorLimit = 255;
inline constexpr std::string_view kMinSecondsSetting = "MIN-SECONDS";
inline constexpr CountRange kMinSecondsRange{0, 86400, 0};

// LIMIT-N's name for door `door`, and the door a setting's name is LIMIT-N of
// (nothing for any other name).
Text limitSettingName(long door);
std::optional<long> limitSettingDoor(const Text& name);

// Door `door`'s limit, 0 for none.
int doorLimit(const std::vector<NamedSetting>& settings, long door);

// MIN-SECONDS's value, 0 without a line or for one zel does not take.
long minimumVisitSeconds(const std::vector<NamedSetting>& settings);

}  // namespace zel
