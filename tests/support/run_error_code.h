// The code of the RunError an action throws, or 0 when it throws none.
#pragma once

#include "foundation/run_error.h"

namespace zel::testing {

template <typename Action>
int runErrorCode(Action&& action) {
  try {
    action();
  } catch (const RunError& error) {
    return error.code;
  }
  return 0;
}

// The file the RunError of `action` names; empty when it names none or there is
// no failure.
template <typename Action>
Text runErrorFile(Action&& action) {
  try {
    action();
  } catch (const RunError& error) {
    return error.fileName;
  }
  return "";
}

}  // namespace zel::testing
