#include <unistd.h>

#include "support/permission_bits.h"

namespace zel::testing {

// Root reads and writes whatever the bits say.
bool permissionBitsRefuseThisProcess() { return ::geteuid() != 0; }

}  // namespace zel::testing
