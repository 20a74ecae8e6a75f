// The BBS family a configuration serves. It decides the spelling of the menu's
// display codes and the layout of the caller information file.
#pragma once

#include "bbsinput/configuration.h"

namespace zel {

enum class Dialect { kPcb, kDefault };

// kPcb exactly when the (upper-cased) first configuration line is "PCB".
Dialect dialectFor(const Configuration& configuration);

}  // namespace zel
