/*
 * A constant answer: nothing about the process or its user is consulted.
 */
#include "support/permission_bits.h"

namespace zel::testing {

bool permissionBitsRefuseThisProcess() { return false; }

}  // namespace zel::testing
