// Files reached from held directories behave as files reached by their paths:
// the same answers and errors, the same changes on the disk; and a hold keeps
// one descriptor for each directory until it ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/held_directories.h"
#include "host/host_file.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::TempDirectory;

std::size_t openDescriptors() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

// What the path operations answer for `path`: a kind, then error numbers.
std::vector<int> answersFor(const std::string& path) {
  HostFile file;
  const int openError = file.open(path, HostFile::Access::kRead, HostFile::Creation::kExisting);
  static_cast<void>(file.close());
  FileMode mode = 0;
  UserId owner = 0;
  GroupId group = 0;
  ReplacementTarget target;
  const int inspected = inspectReplacement(path, target);
  return {static_cast<int>(pathKind(path)),     openError, checkWritable(path),
          pathStatus(path, mode, owner, group), inspected, static_cast<int>(target.kind)};
}

TEST(HeldDirectories, EveryKindOfPathGetsTheAnswersItGetsWithoutAHold) {
  TempDirectory directory;
  directory.write("FILE", "bytes");
  directory.write("NOTDIR", "a file");
  std::filesystem::create_directory(directory.path() / "SUB");
  directory.write("SUB/INNER", "inner");
  std::filesystem::create_symlink("SUB", directory.path() / "LINK");
  const std::string base = directory.path().string();
  for (const std::string& path :
       {base + "/FILE", base + "/MISSING", base + "/NOTDIR/X", base + "/NODIR/X", base + "/SUB/",
        base + "/SUB/..", base + "/SUB/.", base + "//FILE", base + "/LINK/INNER", base + "/SUB",
        std::string("/"), std::string("FILE")}) {
    SCOPED_TRACE(path);
    const std::vector<int> unheld = answersFor(path);
    const DirectoryHold hold;
    EXPECT_EQ(answersFor(path), unheld);
  }
}

TEST(HeldDirectories, ChangesThroughHeldDirectoriesLandWhereThePathsSay) {
  TempDirectory directory;
  std::filesystem::create_directory(directory.path() / "A");
  std::filesystem::create_directory(directory.path() / "B");
  const std::size_t before = openDescriptors();
  {
    const DirectoryHold hold;
    HostFile file;
    ASSERT_EQ(file.openPrivateForWriting(directory / "A/NEW"), 0);
    ASSERT_EQ(file.writeAt(0, "made", 4), 0);
    ASSERT_EQ(file.close(), 0);
    bool named = false;
    ASSERT_EQ(
        file.open(directory / "A/NEW", HostFile::Access::kRead, HostFile::Creation::kExisting), 0);
    ASSERT_EQ(file.isNamedBy(directory / "A/NEW", named), 0);
    EXPECT_TRUE(named);
    ASSERT_EQ(file.close(), 0);
    ASSERT_EQ(renamePath(directory / "A/NEW", directory / "B/MOVED"), 0);
    syncDirectory((directory.path() / "B").string());
    ASSERT_EQ(
        file.open(directory / "A/GONE", HostFile::Access::kWrite, HostFile::Creation::kCreate), 0);
    ASSERT_EQ(file.close(), 0);
    ASSERT_EQ(unlinkPath(directory / "A/GONE"), 0);
    // A and B, each held once however often it is used.
    EXPECT_EQ(openDescriptors(), before + 2);
  }
  EXPECT_EQ(openDescriptors(), before);
  EXPECT_EQ(directory.read("B/MOVED"), "made");
  EXPECT_FALSE(directory.exists("A/NEW"));
  EXPECT_FALSE(directory.exists("A/GONE"));
}

}  // namespace
}  // namespace zel
