/*
 * Drives TextFileWriter on real files in a temporary directory and checks the bytes left on disk
 * or the RunError codes its calls give. The usual path is open, write, close and read back, with
 * the contents compared only after the close. Cases that need a file size limit or reduced
 * privileges run in a child process and return their codes as one string, so the test process
 * keeps its own limits and rights. In those strings 0 stands for a call that raised no error.
 */
#include "foundation/text_file_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/run_error_code.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::Privilege;
using testing::runErrorCode;
using testing::runInChild;
using testing::TempDirectory;

TEST(TextFileWriterTest, WritesBytesExactly) {
  TempDirectory directory;
  TextFileWriter writer;
  writer.openForOutput(directory / "OUT.TXT");
  writer.writeLine("ABC");
  writer.write("ABC");
  // The length 3 is needed because the text starts with a NUL. The bytes 0x1A and 0x0D must also
  // pass through unchanged, although they mean something in text files.
  writer.write(std::string("\0\x1A\x0D", 3));
  writer.write(std::string(300, 'z'));
  writer.writeLine("");
  writer.close();
  // The 11 bytes are ABC, the line end that writeLine adds, ABC without one, and the three control
  // bytes. The final line end comes from writeLine on an empty text.
  EXPECT_EQ(directory.read("OUT.TXT"),
            std::string("\x41\x42\x43\x0D\x0A\x41\x42\x43\0\x1A\x0D", 11) + std::string(300, 'z') +
                "\x0D\x0A");
}

TEST(TextFileWriterTest, TextsLongerThanTheBufferArriveWhole) {
  TempDirectory directory;
  std::string expected;
  TextFileWriter writer;
  writer.openForOutput(directory / "OUT.TXT");
  for (int i = 0; i < 40; ++i) {
    // Lengths grow from 0 to 1443 bytes, so the first write is empty. Neighbouring pieces use
    // different letters, which makes a lost or swapped piece visible.
    const std::string piece(static_cast<std::size_t>(37 * i), static_cast<char>('a' + i % 26));
    writer.write(piece);
    expected += piece;
  }
  writer.close();
  EXPECT_EQ(directory.read("OUT.TXT"), expected);
}

TEST(TextFileWriterTest, OutputDiscardsTheOldContents) {
  TempDirectory directory;
  directory.write("OLD.TXT", std::string(1000, 'o'));
  TextFileWriter writer;
  writer.openForOutput(directory / "OLD.TXT");
  writer.write("X");
  writer.close();
  EXPECT_EQ(directory.read("OLD.TXT"), "X");

  // The second round reuses the closed writer and writes nothing: opening for output must empty
  // the file by itself.
  directory.write("OLD.TXT", std::string(1000, 'o'));
  writer.openForOutput(directory / "OLD.TXT");
  writer.close();
  EXPECT_EQ(directory.read("OLD.TXT"), "");
}

TEST(TextFileWriterTest, AppendPosition) {
  struct Case {
    std::string before;
    std::string after;  // once writeLine("C") is closed
  };
  const std::string plain300(300, 'p');
  // 0x1A beyond the last 128 bytes does not count; within them the first does.
  const std::string early = "ab\x1A" + std::string(200, 'q');
  // The file has 205 bytes, so its last 128 start at offset 77 and the first 0x1A, at offset 200,
  // lies within them. Appending writes C, CR and LF over that mark and the two z; the second mark
  // and the y stay, since the file is not cut off there.
  const std::string late = std::string(200, 'q') +
                           "\x1A"
                           "zz\x1A"
                           "y";
  const Case cases[] = {
      {"", "C\r\n"},
      {"AB\x1A\x1A\x1A", "ABC\r\n"},
      {"\x1A", "C\r\n"},
      {plain300, plain300 + "C\r\n"},
      {early, early + "C\r\n"},
      {late, std::string(200, 'q') + "C\r\n\x1Ay"},
      {std::string(128, 'r') + "\x1A", std::string(128, 'r') + "C\r\n"},
  };
  for (const Case& c : cases) {
    // PrintToString makes the control bytes in the old contents readable in a failure message.
    SCOPED_TRACE(::testing::PrintToString(c.before));
    TempDirectory directory;
    directory.write("LOG.TXT", c.before);
    TextFileWriter writer;
    writer.openForAppend(directory / "LOG.TXT");
    writer.writeLine("C");
    writer.close();
    EXPECT_EQ(directory.read("LOG.TXT"), c.after);
  }
}

TEST(TextFileWriterTest, AppendCreatesAMissingFile) {
  TempDirectory directory;
  TextFileWriter writer;
  writer.openForAppend(directory / "NEW.LOG");
  writer.writeLine("first");
  writer.close();
  EXPECT_EQ(directory.read("NEW.LOG"), "first\r\n");
}

// Four codes are told apart: 76 for a missing directory, 75 for a path that is itself a directory,
// 52 for writing while not open and 55 for opening while already open. The 52 checks also show
// that the failed opens before them left the writer closed.
TEST(TextFileWriterTest, MissingDirectoryAndNotOpen) {
  TempDirectory directory;
  TextFileWriter writer;
  EXPECT_EQ(runErrorCode([&] { writer.openForOutput(directory / "NODIR/OUT.TXT"); }), 76);
  EXPECT_EQ(runErrorCode([&] { writer.openForAppend(directory / "NODIR/OUT.TXT"); }), 76);
  EXPECT_EQ(runErrorCode([&] { writer.openForOutput(directory.path().string()); }), 75);
  EXPECT_EQ(runErrorCode([&] { writer.write("x"); }), 52);
  EXPECT_EQ(runErrorCode([&] { writer.writeLine("x"); }), 52);
  // Closing a writer that is not open must not throw, and the writer must still open normally
  // afterwards.
  writer.close();
  writer.openForOutput(directory / "OUT.TXT");
  EXPECT_EQ(runErrorCode([&] { writer.openForAppend(directory / "OTHER.TXT"); }), 55);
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
  // Permission bits do not bind a superuser, so the modes 0444 and 0222 count only if the child
  // runs unprivileged.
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
  // A refused open must leave the file as it was; for output this means that nothing is emptied
  // before the refusal.
  EXPECT_EQ(directory.read("RO.TXT"), "keep");
  EXPECT_EQ(directory.read("WO.TXT"), "log");
}

// The 70000 bytes exceed the 64 KiB buffer, so the error comes from write itself and not from
// close. The expected "61 0 52 0" reads: disk full, writer no longer open, next write refused as
// not open, close without error. The chained output relies on its operands being evaluated from
// left to right, which C++17 guarantees.
TEST(TextFileWriterTest, ShortWriteIsDiskFullAndClosesTheWriter) {
  TempDirectory directory;
  const std::string report = runInChild([&] {
    testing::limitFileSize(100);
    TextFileWriter writer;
    writer.openForOutput(directory / "FULL.TXT");
    std::ostringstream result;
    // The first 64 KiB fill the buffer, and the disk takes only 100 bytes of them.
    result << runErrorCode([&] { writer.write(std::string(70000, 'f')); }) << ' ' << writer.isOpen()
           << ' ' << runErrorCode([&] { writer.write("x"); }) << ' '
           << runErrorCode([&] { writer.close(); });
    return result.str();
  });
  EXPECT_EQ(report, "61 0 52 0");
  EXPECT_EQ(directory.read("FULL.TXT"), std::string(100, 'f'));
}

TEST(TextFileWriterTest, ShortWriteAtCloseIsDiskFull) {
  TempDirectory directory;
  const std::string report = runInChild([&] {
    testing::limitFileSize(10);
    TextFileWriter writer;
    writer.openForOutput(directory / "FULL.TXT");
    // These 20 bytes stay in the buffer, so this write succeeds and the 10-byte limit is met only
    // when close writes them out. The writer must count as closed even though its close failed.
    writer.write(std::string(20, 'f'));
    std::ostringstream result;
    result << runErrorCode([&] { writer.close(); }) << ' ' << writer.isOpen();
    return result.str();
  });
  EXPECT_EQ(report, "61 0");
}

// Four processes each open, append one line and close 50 times, which gives 200 distinct lines. If
// two appends could pick the same end position, one line would overwrite the other and be missing
// here.
TEST(TextFileWriterTest, SimultaneousAppendsKeepEveryLine) {
  TempDirectory directory;
  constexpr int kProcesses = 4;
  constexpr int kLinesEach = 50;
  const int succeeded = testing::runSimultaneousChildren(kProcesses, [&](int p) {
    for (int line = 0; line < kLinesEach; ++line) {
      TextFileWriter writer;
      writer.openForAppend(directory / "ERROR.LOG");
      writer.writeLine("process " + std::to_string(p) + " line " + std::to_string(line));
      writer.close();
    }
    return 0;
  });
  EXPECT_EQ(succeeded, kProcesses);
  // Kept as a set because the order in which the processes get their turns is not fixed.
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
    // Has to come before back(), which is undefined on an empty string. The line still ends in CR
    // because getline splits at LF only.
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r');
    line.pop_back();
    found.insert(line);
    ++count;
  }
  // The set alone would hide a line written twice, so the number of lines is compared as well.
  EXPECT_EQ(count, expected.size());
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace zel
