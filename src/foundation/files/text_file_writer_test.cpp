/*
 * Pins down the bytes a TextFileWriter leaves on disk and the run error codes it raises. The tests
 * that check contents open the writer for output or append inside a TempDirectory, write, and
 * close before reading the file back, so they compare what is there once close() has returned.
 * Failures are compared as plain numbers through runErrorCode.
 */
#include "foundation/files/text_file_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_error_code.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::runErrorCode;
using testing::TempDirectory;

TEST(TextFileWriterTest, WritesBytesExactly) {
  TempDirectory directory;
  TextFileWriter writer;
  writer.openForOutput(directory / "OUT.TXT");
  writer.writeLine("ABC");
  writer.write("ABC");
  // The explicit length 3 keeps the NUL, at which a plain literal would end; 0x1A and 0x0D given
  // as data must pass through unchanged.
  writer.write(std::string("\0\x1A\x0D", 3));
  writer.write(std::string(300, 'z'));
  writer.writeLine("");
  writer.close();
  EXPECT_EQ(directory.read("OUT.TXT"),
            std::string("\x41\x42\x43\x0D\x0A\x41\x42\x43\0\x1A\x0D", 11) + std::string(300, 'z') +
                "\x0D\x0A");
}

TEST(TextFileWriterTest, TextsLongerThanTheBufferArriveWhole) {
  TempDirectory directory;
  std::string expected;
  TextFileWriter writer;
  writer.openForOutput(directory / "OUT.TXT");
  // Lengths run from 0 to 37 * 39 = 1443, 28860 bytes in all, and neighbouring pieces differ in
  // letter, so a swapped or cut piece shows.
  for (int i = 0; i < 40; ++i) {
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

  // The same writer opens again after close(), and an open with no write must still empty the
  // file.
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
  // These 205 bytes put the last 128 from offset 77 on, so the first 0x1A, at 200, is the append
  // position. C, CR and LF overwrite offsets 200 to 202; the second 0x1A and the y stay, as
  // appending does not shorten the file.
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

TEST(TextFileWriterTest, MissingDirectoryAndNotOpen) {
  TempDirectory directory;
  TextFileWriter writer;
  EXPECT_EQ(runErrorCode([&] { writer.openForOutput(directory / "NODIR/OUT.TXT"); }), 76);
  EXPECT_EQ(runErrorCode([&] { writer.openForAppend(directory / "NODIR/OUT.TXT"); }), 76);
  EXPECT_EQ(runErrorCode([&] { writer.openForOutput(directory.path().string()); }), 75);
  // The failed opens above must leave the writer not open, hence 52 here.
  EXPECT_EQ(runErrorCode([&] { writer.write("x"); }), 52);
  EXPECT_EQ(runErrorCode([&] { writer.writeLine("x"); }), 52);
  writer.close();
  writer.openForOutput(directory / "OUT.TXT");
  // A different file name shows that 55 comes from the writer being open already, not from the
  // file being in use.
  EXPECT_EQ(runErrorCode([&] { writer.openForAppend(directory / "OTHER.TXT"); }), 55);
}

}  // namespace
}  // namespace zel
