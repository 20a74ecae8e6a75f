// Whether the host's permission bits can refuse this process: POSIX hosts, for
// any user but root; never on Windows, where a directory's read-only attribute
// only marks it for the shell. permission_bits_posix.cpp and
// permission_bits_windows.cpp are its two forms.
#pragma once

namespace zel::testing {

bool permissionBitsRefuseThisProcess();

}  // namespace zel::testing
