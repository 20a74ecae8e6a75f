#include "bbsinput/caller_name.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <string>

#include "foundation/run_error.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

class CallerFile : public ::testing::Test {
 protected:
  Text read(const std::string& name, Dialect dialect) {
    return readCallerName(directory / name, dialect, currentFileName);
  }
  std::uint16_t failureCode(const std::string& name, Dialect dialect) {
    try {
      read(name, dialect);
    } catch (const RunError& error) {
      return error.code;
    }
    return 0;
  }

  testing::TempDirectory directory;
  Text currentFileName;
};

TEST_F(CallerFile, PcbNameIsTheBytesAtOffsets84To105) {
  const std::string name = "JOHN SMITH            ";
  directory.write("PCBOARD.SYS", std::string(84, 'x') + name + std::string(38, 'y') + "more");
  EXPECT_EQ(read("PCBOARD.SYS", Dialect::kPcb), name);
  EXPECT_EQ(currentFileName, directory / "PCBOARD.SYS");
}

TEST_F(CallerFile, PcbNulBytesReadAsBlanks) {
  // NUL-padded in the file, and a file that ends inside the name.
  directory.write("PADDED.SYS",
                  std::string(84, 'x') + "JOHN" + std::string(18, '\0') + std::string(38, 'y'));
  directory.write("SHORT.SYS", std::string(84, 'x') + "ANN");
  EXPECT_EQ(read("PADDED.SYS", Dialect::kPcb), "JOHN                  ");
  EXPECT_EQ(read("SHORT.SYS", Dialect::kPcb), "ANN                   ");
}

TEST_F(CallerFile, MissingFileIs53AndNothingIsCreated) {
  for (Dialect dialect : {Dialect::kPcb, Dialect::kDefault}) {
    SCOPED_TRACE(dialect == Dialect::kPcb ? "PCB" : "default");
    EXPECT_EQ(failureCode("PCBOARD.SYS", dialect), 53);
    EXPECT_EQ(currentFileName, directory / "PCBOARD.SYS");
    EXPECT_FALSE(directory.exists("PCBOARD.SYS"));
  }
}

TEST_F(CallerFile, TextNameIsTheWholeFirstLine) {
  directory.write("USERINFO.DAT", "John Smith\r\nsecond line\r\n");
  directory.write("LONG.DAT", "A Caller With A Very Long Name Indeed");
  directory.write("EMPTY.DAT", "");
  // Every dialect but PCB reads a text caller file.
  for (Dialect dialect : {Dialect::kDefault, Dialect::kPipe, Dialect::kAnsi}) {
    SCOPED_TRACE(dialectWord(dialect));
    EXPECT_EQ(read("USERINFO.DAT", dialect), "John Smith");
    EXPECT_EQ(read("LONG.DAT", dialect), "A Caller With A Very Long Name Indeed");
    EXPECT_EQ(failureCode("EMPTY.DAT", dialect), 62);
  }
}

// The drop file belongs to the BBS: the host reports every close of a file that
// was open for writing, and reading the name must cause none.
TEST_F(CallerFile, IsNeverOpenedForWriting) {
  directory.write("PCBOARD.SYS", std::string(84, 'x') + "JOHN SMITH" + std::string(50, ' '));
  directory.write("USERINFO.DAT", "John Smith\r\n");
  for (const auto& [name, dialect] :
       {std::pair{"PCBOARD.SYS", Dialect::kPcb}, std::pair{"USERINFO.DAT", Dialect::kDefault}}) {
    SCOPED_TRACE(name);
    const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    ASSERT_GE(inotify_add_watch(watcher, (directory / name).c_str(), IN_CLOSE_WRITE | IN_MODIFY),
              0);
    EXPECT_FALSE(read(name, dialect).empty());
    char event[sizeof(inotify_event) + 256];
    EXPECT_LT(::read(watcher, event, sizeof event), 0) << "opened for writing";
    ::close(watcher);
  }
}

}  // namespace
}  // namespace zel
