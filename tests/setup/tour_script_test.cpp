// The tour of examples/tour.sh, run as a reader would run it, with bash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "support/program_run.h"

namespace zel::testing {
namespace {

TEST(TourScript, ShowsThreeCallersInTheListingAndTheMenu) {
  const char* built = std::getenv("ZEL_BINARY_DIR");
  ASSERT_NE(built, nullptr);
  const auto tour = runProgram("/bin/bash", {std::string(ZEL_EXAMPLES_DIR) + "/tour.sh", built});
  // The tour leaves its directory for the reader to play with; a test does not.
  const std::smatch where = [&] {
    std::smatch match;
    std::regex_search(tour.standardOutput, match, std::regex("rm -r (/tmp/zel-tour-\\w+)"));
    return match;
  }();
  if (!where.empty()) std::filesystem::remove_all(where[1].str());
  ASSERT_EQ(tour.exitStatus, 0) << tour.standardOutput << tour.standardError;
  EXPECT_FALSE(where.empty());
  EXPECT_NE(tour.standardOutput.find("   1  Chess Club                 CAROL CRANE      "
                                     "                2  "),
            std::string::npos)
      << tour.standardOutput;
  EXPECT_NE(tour.standardOutput.find("│   2│Trivia Tower             │BOB BROWN              │"
                                     "         1│"),
            std::string::npos)
      << tour.standardOutput;
}

}  // namespace
}  // namespace zel::testing
