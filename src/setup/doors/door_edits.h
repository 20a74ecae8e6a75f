// The door texts that zel-setup writes: always complete 54-byte door texts,
// built with the database's own codec.
#pragma once

#include "foundation/text/text.h"

namespace zel {

// A door never used: the description, a blank last user, times used 0, time and
// date bytes 0.
Text newDoorText(const Text& description);

// The old door with a new description; its use is kept when the old text is a
// complete door text, and starts afresh when it is not.
Text describedDoorText(const Text& oldText, const Text& description);

// The old door marked deleted: "DELETED " and as much of its description as
// fits, so a listing still tells which door it was; its use is kept.
Text deletedDoorText(const Text& oldText);

// The old door's description (marker included) with its use back to zero.
Text resetDoorText(const Text& oldText);

}  // namespace zel
