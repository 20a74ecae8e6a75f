// What only a POSIX host can show of reading the caller file: inotify reports
// every close of a file that was open for writing.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "bbsinput/caller_name.h"
#include "support/drop_files.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

// The drop file belongs to the BBS: the host reports every close of a file that
// was open for writing, and reading the name must cause none.
TEST(CallerFileOnPosix, IsNeverOpenedForWriting) {
  testing::TempDirectory directory;
  directory.write("PCBOARD.SYS", std::string(84, 'x') + "JOHN SMITH" + std::string(50, ' '));
  directory.write("USERINFO.DAT", "John Smith\r\n");
  directory.write("DOOR32.SYS", testing::joinedLines(testing::door32Sys(), "\n"));
  constexpr CallerFileLayout kPcboard{CallerLayout::kPcboardSys};
  constexpr CallerFileLayout kFirstLine{CallerLayout::kFirstLine};
  constexpr CallerFileLayout kDoor32Sys{CallerLayout::kDoor32Sys};
  for (const auto& [name, layout] :
       {std::pair{"PCBOARD.SYS", kPcboard}, std::pair{"USERINFO.DAT", kFirstLine},
        std::pair{"DOOR32.SYS", kDoor32Sys}}) {
    SCOPED_TRACE(name);
    const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    ASSERT_GE(inotify_add_watch(watcher, (directory / name).c_str(), IN_CLOSE_WRITE | IN_MODIFY),
              0);
    EXPECT_FALSE(readCallerName(directory / name, layout).empty());
    char event[sizeof(inotify_event) + 256];
    EXPECT_LT(::read(watcher, event, sizeof event), 0) << "opened for writing";
    ::close(watcher);
  }
}

}  // namespace
}  // namespace zel
