// A test that cannot run here (a tool missing, not root) skips, saying why; under
// CI (ZEL_CI set, as .ci/run sets it) it fails instead, as a skipped stage does
// (tests/skip.sh).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace zel::testing {

inline bool underCi() {
  const char* value = std::getenv("ZEL_CI");
  return value != nullptr && *value != '\0';
}

// Whether a row of a table test cannot run here (`cannotRun`): then it says so and
// why, a failure under CI, and the loop goes on to the next row.
inline bool rowSkipped(bool cannotRun, const std::string& why) {
  if (!cannotRun) return false;
  if (underCi()) {
    ADD_FAILURE() << "SKIPPED: " << why << "; under CI (ZEL_CI is set) no test may skip";
  } else {
    std::cout << "SKIPPED a row: " << why << "\n";
  }
  return true;
}

}  // namespace zel::testing

// Ends the test, which cannot run for the reason `why`: skipped, or failed under CI.
#define ZEL_SKIP_TEST(why)                                                                   \
  do {                                                                                       \
    if (::zel::testing::underCi()) {                                                         \
      GTEST_FAIL() << "SKIPPED: " << (why) << "; under CI (ZEL_CI is set) no test may skip"; \
    } else {                                                                                 \
      GTEST_SKIP() << (why);                                                                 \
    }                                                                                        \
  } while (false)
