// zel-door: a door's whole visit, from its use counted as zel counts it to its
// end recorded in the usage history.
#pragma once

#include <chrono>

#include "driver/door_command_line.h"

namespace zel {

// How long a door has, after the caller's hang-up was passed on to it, before it
// is killed.
inline constexpr std::chrono::milliseconds kHangUpGrace = std::chrono::seconds(3);

// Runs the request and returns zel-door's exit status: the door's, or
// kDoorBusyStatus. Never throws; a failure of its own (ZEL.DAT, the history,
// VISITS.DAT) is logged where zel logs it, or passed over, and the door starts.
int launchDoor(const DoorRequest& request);

}  // namespace zel
