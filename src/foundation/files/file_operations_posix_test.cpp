// The file rules on a POSIX host: a descriptor limit, and permission bits for
// another user.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "foundation/files/file_operations.h"
#include "foundation/files/record_file.h"
#include "foundation/files/text_file_writer.h"
#include "foundation/files/text_line_reader.h"
#include "support/child_process.h"
#include "support/run_error_code.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::Privilege;
using testing::runErrorCode;
using testing::runInChild;
using testing::TempDirectory;

TEST(OpenFileRulesTest, NoFreeHandleIsTooManyFiles) {
  TempDirectory directory;
  directory.write("IN.TXT", "in\r\n");
  const std::string report = runInChild([&] {
    TextLineReader reader;
    TextFileWriter writer;
    RecordFile records;
    // Once through before the limit, so that a sanitizer's runtime has looked at
    // every type involved while it can still open files of its own.
    runErrorCode([&] { reader.open(directory / "MISSING.TXT"); });
    // No descriptor above the lowest free one may be handed out.
    const int lowestFree = dup(0);
    ::close(lowestFree);
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    const rlimit limit{static_cast<rlim_t>(lowestFree), saved.rlim_max};
    setrlimit(RLIMIT_NOFILE, &limit);
    const int codes[] = {
        runErrorCode([&] { reader.open(directory / "IN.TXT"); }),
        runErrorCode([&] { writer.openForOutput(directory / "OUT.TXT"); }),
        runErrorCode([&] { writer.openForAppend(directory / "OUT.TXT"); }),
        runErrorCode([&] { records.open(directory / "ZEL.DAT", 56); }),
    };
    setrlimit(RLIMIT_NOFILE, &saved);
    std::ostringstream result;
    for (const int code : codes) result << code << ' ';
    return result.str();
  });
  EXPECT_EQ(report, "67 67 67 67 ");
}

TEST(DeleteFileTest, ReadOnlyFileStays) {
  TempDirectory directory;
  testing::openToOthers(directory.path(), true);
  directory.write("RO.DAT", "keep");
  chmod((directory / "RO.DAT").c_str(), 0444);
  const std::string report = runInChild(
      [&] { return std::to_string(runErrorCode([&] { deleteFile(directory / "RO.DAT"); })); },
      Privilege::kUnprivileged);
  EXPECT_EQ(report, "75");
  EXPECT_TRUE(directory.exists("RO.DAT"));
}

}  // namespace
}  // namespace zel
