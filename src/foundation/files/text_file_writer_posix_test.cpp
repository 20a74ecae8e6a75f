// Text files on a POSIX host: permission bits for another user, a file-size
// limit, forked children appending to one file, and a file found to hold its
// new bytes already.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/files/text_file_writer.h"
#include "support/child_process.h"
#include "support/run_error_code.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::Privilege;
using testing::runErrorCode;
using testing::runInChild;
using testing::TempDirectory;

// Only a regular file of exactly the bytes counts, also through a link; nothing
// is ever changed, and a file that another user may write but this one may not is
// replaced instead.
TEST(TextFileWriterTest, HoldsAlreadyOnlyWhereTheFileHasExactlyTheBytes) {
  TempDirectory directory;
  directory.write("LIST.BBS", "Top doors\r\n");
  std::filesystem::create_symlink(directory / "LIST.BBS", directory.path() / "LINK.BBS");
  std::filesystem::create_directory(directory.path() / "DIR.BBS");
  struct Case {
    const char* name;
    std::string bytes;
    bool holds;
  };
  // The stored text is 11 bytes long. The variants of 12 and 10 bytes already fail the size check,
  // while "Top Doors" has the same 11 bytes and is told apart only by reading and comparing them.
  const Case cases[] = {
      {"LIST.BBS", "Top doors\r\n", true},
      {"LINK.BBS", "Top doors\r\n", true},
      {"LIST.BBS", "Top doors\r\nX", false},
      {"LIST.BBS", "Top doors\r", false},
      {"LIST.BBS", "Top Doors\r\n", false},
      {"LIST.BBS", "", false},
      {"NONE.BBS", "", false},
      {"DIR.BBS", "", false},
  };
  struct stat before {};
  ASSERT_EQ(::stat((directory / "LIST.BBS").c_str(), &before), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + (" " + c.bytes));
    EXPECT_EQ(holdsAlready(directory / c.name, c.bytes), c.holds);
  }
  struct stat after {};
  ASSERT_EQ(::stat((directory / "LIST.BBS").c_str(), &after), 0);
  // A replacement renames a new file over the old one and so changes the inode; the same number
  // before and after shows that the file itself was left in place.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(directory.read("LIST.BBS"), "Top doors\r\n");
  EXPECT_FALSE(directory.exists("NONE.BBS"));

  ::chmod((directory / "LIST.BBS").c_str(), 0444);
  // Matching bytes are not enough here: holdsAlready opens the file for reading and writing so
  // that it can sync it, and a refused open gives false.
  EXPECT_EQ(runInChild(
                [&] {
                  return std::string(
                      holdsAlready(directory / "LIST.BBS", "Top doors\r\n") ? "holds" : "replace");
                },
                Privilege::kUnprivileged),
            "replace");
}

TEST(TextFileWriterTest, ReadOnlyFileRefusesOutputAndAppend) {
  TempDirectory directory;
  testing::openToOthers(directory.path(), true);
  directory.write("RO.TXT", "keep");
  chmod((directory / "RO.TXT").c_str(), 0444);
  // Appending reads the end of the file first: a file that may only be written
  // cannot be appended to.
  directory.write("WO.TXT", "log");
  chmod((directory / "WO.TXT").c_str(), 0222);
  // One writer serves all three attempts, so each refused open must also leave it closed;
  // otherwise the next would report a file already open instead of 75.
  const std::string report = runInChild(
      [&] {
        TextFileWriter writer;
        std::ostringstream codes;
        codes << runErrorCode([&] { writer.openForOutput(directory / "RO.TXT"); }) << ' '
              << runErrorCode([&] { writer.openForAppend(directory / "RO.TXT"); }) << ' '
              << runErrorCode([&] { writer.openForAppend(directory / "WO.TXT"); });
        return codes.str();
      },
      Privilege::kUnprivileged);
  EXPECT_EQ(report, "75 75 75");
  // Opening for output would empty an existing file, so the text still being there shows that the
  // refusal came before any truncation.
  EXPECT_EQ(directory.read("RO.TXT"), "keep");
  EXPECT_EQ(directory.read("WO.TXT"), "log");
}

TEST(TextFileWriterTest, ShortWriteIsDiskFullAndClosesTheWriter) {
  TempDirectory directory;
  const std::string report = runInChild([&] {
    testing::limitFileSize(100);
    TextFileWriter writer;
    writer.openForOutput(directory / "FULL.TXT");
    // The 70000 bytes exceed the buffer: the first 65536 are copied and flushed, the flush fails,
    // and the other 4464 are never taken. The chained output runs left to right, so each later
    // value shows the state which that failure left.
    std::ostringstream result;
    // The first 64 KiB fill the buffer, and the disk takes only 100 bytes of them.
    result << runErrorCode([&] { writer.write(std::string(70000, 'f')); }) << ' ' << writer.isOpen()
           << ' ' << runErrorCode([&] { writer.write("x"); }) << ' '
           << runErrorCode([&] { writer.close(); });
    return result.str();
  });
  // The failed flush gives 61 and closes the writer, the next write finds it closed and gives 52,
  // and close on a closed writer does nothing, hence 0.
  EXPECT_EQ(report, "61 0 52 0");
  // Abandoning a writer removes only a replacement's temporary, so a file opened for output keeps
  // the part that was written.
  EXPECT_EQ(directory.read("FULL.TXT"), std::string(100, 'f'));
}

TEST(TextFileWriterTest, ShortWriteAtCloseIsDiskFull) {
  TempDirectory directory;
  const std::string report = runInChild([&] {
    testing::limitFileSize(10);
    TextFileWriter writer;
    writer.openForOutput(directory / "FULL.TXT");
    // Twenty bytes stay in the buffer, so this write succeeds and the limit is met only when close
    // flushes.
    writer.write(std::string(20, 'f'));
    std::ostringstream result;
    result << runErrorCode([&] { writer.close(); }) << ' ' << writer.isOpen();
    return result.str();
  });
  EXPECT_EQ(report, "61 0");
}

TEST(TextFileWriterTest, SimultaneousAppendsKeepEveryLine) {
  TempDirectory directory;
  constexpr int kProcesses = 4;
  constexpr int kLinesEach = 50;
  const int succeeded = testing::runSimultaneousChildren(kProcesses, [&](int p) {
    for (int line = 0; line < kLinesEach; ++line) {
      // A new writer for each line takes and releases the file's lock 50 times in each process, so
      // the processes can interleave. The append position is looked up only once the lock is held,
      // so no line lands on another's.
      TextFileWriter writer;
      writer.openForAppend(directory / "ERROR.LOG");
      writer.writeLine("process " + std::to_string(p) + " line " + std::to_string(line));
      writer.close();
    }
    return 0;
  });
  EXPECT_EQ(succeeded, kProcesses);
  std::set<std::string> expected;
  for (int p = 0; p < kProcesses; ++p) {
    for (int line = 0; line < kLinesEach; ++line) {
      expected.insert("process " + std::to_string(p) + " line " + std::to_string(line));
    }
  }
  std::istringstream log(directory.read("ERROR.LOG"));
  std::set<std::string> found;
  std::string line;
  std::size_t count = 0;
  while (std::getline(log, line)) {
    ASSERT_FALSE(line.empty());
    // getline splits at the LF and leaves the CR of the line end, which is taken off before
    // comparing.
    ASSERT_EQ(line.back(), '\r');
    line.pop_back();
    found.insert(line);
    ++count;
  }
  // The set hides duplicates, so the count is checked too: 4 processes with 50 lines each make
  // 200, and a line written twice would give 201 with the set unchanged.
  EXPECT_EQ(count, expected.size());
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace zel
