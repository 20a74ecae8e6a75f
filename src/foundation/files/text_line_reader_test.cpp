#include "foundation/files/text_line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_error_code.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::runErrorCode;
using testing::TempDirectory;

// Every line the file yields before readLine raises 62; atEndOfData says
// beforehand whether it will.
std::vector<std::string> allLines(const TempDirectory& directory, const std::string& bytes,
                                  LineEnds lineEnds = LineEnds::kCarriageReturn) {
  directory.write("LINES.TXT", bytes);
  TextLineReader reader;
  reader.open(directory / "LINES.TXT", lineEnds);
  std::vector<std::string> lines;
  while (true) {
    const bool atEnd = reader.atEndOfData();
    try {
      lines.push_back(reader.readLine());
      EXPECT_FALSE(atEnd);
    } catch (const RunError& error) {
      EXPECT_EQ(error.code, 62);
      EXPECT_TRUE(atEnd);
      return lines;
    }
    if (lines.size() > 100) return lines;
  }
}

TEST(TextLineReaderTest, LineRules) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\nB\n", {"A\nB\n"}},
      {"A\r\rB", {"A", "", "B"}},
      {"A\n\rB\r\n", {"A\n\rB"}},
      {"A\rB", {"A", "B"}},
      {std::string("AB\0C\r\n", 6), {"ABC"}},
      {"AB\x1A"
       "CD\r\n",
       {"AB"}},
      {"", {}},
      {"\x1A"
       "A\r\n",
       {}},
      {"  last line  ", {"  last line  "}},
      {std::string("A\r\n\0", 4), {"A", ""}},
      // A line feed consumed with the line end, or cut off by a dropped NUL, does
      // not keep the next carriage return in the line.
      {"A\r\n\rB", {"A", "", "B"}},
      {std::string("A\n\0\rB", 5), {"A\n", "B"}},
      {"A\n\r\rB", {"A\n\r", "B"}},
      // A carriage return at the end of the data, and one right before 0x1A.
      {"A\r", {"A"}},
      {"A\r\x1A\nB", {"A"}},
      {"\r\n\r\n", {"", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    TempDirectory directory;
    EXPECT_EQ(allLines(directory, c.bytes), c.lines);
  }
}

TEST(TextLineReaderTest, AnyBreakEndsLinesAtCrLfCrOrLf) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\nB\n", {"A", "B"}},
      {"A\rB\r", {"A", "B"}},
      {"A\r\nB\nC\rD", {"A", "B", "C", "D"}},
      {"A\n\nB", {"A", "", "B"}},
      {"A\n\rB", {"A", "", "B"}},  // a line feed, then a carriage return: two ends
      {"A\r\r\nB", {"A", "", "B"}},
      {std::string("J\0O\0E\n\0\0", 9), {"JOE", ""}},
      {"A\nB\x1A"
       "C\nD\n",
       {"A", "B"}},
      {"", {}},
      {"\n", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    TempDirectory directory;
    EXPECT_EQ(allLines(directory, c.bytes, LineEnds::kAnyBreak), c.lines);
  }
}

TEST(TextLineReaderTest, AtEndOfDataSaysWhetherAnotherLineIsThere) {
  TempDirectory directory;
  directory.write("A.TXT",
                  "A\r\nB\r\n\x1A"
                  "C\r\n");
  TextLineReader reader;
  EXPECT_EQ(runErrorCode([&] { reader.atEndOfData(); }), 52);
  reader.open(directory / "A.TXT");
  EXPECT_FALSE(reader.atEndOfData());
  EXPECT_EQ(reader.readLine(), "A");
  EXPECT_FALSE(reader.atEndOfData());
  EXPECT_EQ(reader.readLine(), "B");
  EXPECT_TRUE(reader.atEndOfData());
  EXPECT_EQ(runErrorCode([&] { reader.readLine(); }), 62);
}

TEST(TextLineReaderTest, LinesAcrossTheBufferAndLongerThanIt) {
  TempDirectory directory;
  // The line end falls on the buffer's edge: CR as byte 512, LF as byte 513.
  const std::string first(511, 'x');
  const std::string second(1500, 'y');
  EXPECT_EQ(allLines(directory, first + "\r\n" + second + "\r\nend"),
            (std::vector<std::string>{first, second, "end"}));
}

TEST(TextLineReaderTest, EndOfDataStaysEnded) {
  TempDirectory directory;
  directory.write("A.TXT",
                  "A\x1A"
                  "B\r\n");
  TextLineReader reader;
  reader.open(directory / "A.TXT");
  EXPECT_EQ(reader.readLine(), "A");
  EXPECT_EQ(runErrorCode([&] { reader.readLine(); }), 62);
  EXPECT_EQ(runErrorCode([&] { reader.readLine(); }), 62);
}

TEST(TextLineReaderTest, OpeningFailures) {
  TempDirectory directory;
  directory.write("THERE.TXT", "x");
  TextLineReader reader;
  EXPECT_EQ(runErrorCode([&] { reader.open(directory / "MISSING.TXT"); }), 53);
  EXPECT_EQ(runErrorCode([&] { reader.open(directory / "NODIR/FILE.TXT"); }), 76);
  EXPECT_EQ(runErrorCode([&] { reader.open(directory / "THERE.TXT/FILE.TXT"); }), 76);
  EXPECT_EQ(runErrorCode([&] { reader.open(directory.path().string()); }), 75);
  EXPECT_EQ(runErrorCode([&] { reader.open(""); }), 52);
  EXPECT_FALSE(reader.isOpen());
  // Nothing was created by the attempts.
  EXPECT_FALSE(directory.exists("MISSING.TXT"));
}

TEST(TextLineReaderTest, NotOpenAndOpenTwice) {
  TempDirectory directory;
  directory.write("A.TXT", "A\r\n");
  TextLineReader reader;
  EXPECT_EQ(runErrorCode([&] { reader.readLine(); }), 52);
  reader.close();  // nothing to do, and no failure
  reader.open(directory / "A.TXT");
  EXPECT_EQ(runErrorCode([&] { reader.open(directory / "A.TXT"); }), 55);
  EXPECT_EQ(reader.readLine(), "A");
  reader.close();
  EXPECT_EQ(runErrorCode([&] { reader.readLine(); }), 52);
  // Opened again, it reads from the front.
  reader.open(directory / "A.TXT");
  EXPECT_EQ(reader.readLine(), "A");
}

}  // namespace
}  // namespace zel
