// A rename the host reported as failed counts as made only where the target now
// names the very file that was renamed.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "host/host_file.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::TempDirectory;

TEST(UnlessRenamedTo, AFailureStandsUnlessTheTargetIsTheRenamedFile) {
  TempDirectory directory;
  const std::string moved = directory / "MENU.zel-new";
  const std::string target = directory / "MENU";
  const std::string other = directory / "OTHER";
  std::ofstream(other) << "someone else's";
  HostFile file;
  ASSERT_EQ(file.openPrivateForWriting(moved), 0);

  // Not renamed yet: the target is missing, then another file.
  EXPECT_EQ(file.unlessRenamedTo(ENOENT, target), ENOENT);
  ASSERT_EQ(renamePath(other, target), 0);
  EXPECT_EQ(file.unlessRenamedTo(ENOENT, target), ENOENT);

  // Renamed, as a network client may answer "no such file" for it.
  ASSERT_EQ(renamePath(moved, target), 0);
  EXPECT_EQ(file.unlessRenamedTo(ENOENT, target), 0);
  EXPECT_EQ(file.unlessRenamedTo(0, other), 0);
  static_cast<void>(file.close());
}

}  // namespace
}  // namespace zel
