#include "foundation/files/locked_line_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/run_error_code.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::runErrorCode;

class LockedLineFileTest : public ::testing::Test {
 protected:
  void append(const std::string& line) {
    LockedLineFile file;
    file.open(directory / "USAGE.LOG");
    file.appendLine(line, "HEADING");
  }
  std::string contents() const { return directory.read("USAGE.LOG"); }
  bool onlyTheFileIsThere() const {
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory.path()))
      ++entries;
    return entries == 1;
  }

  testing::TempDirectory directory;
};

TEST_F(LockedLineFileTest, ANewFileGetsItsFirstLineThenEachLineEndsInCrLf) {
  append("A");
  EXPECT_EQ(contents(), "HEADING\r\nA\r\n");
  append("B");
  EXPECT_EQ(contents(), "HEADING\r\nA\r\nB\r\n");
}

TEST_F(LockedLineFileTest, ALastLineCutShortIsEndedBeforeTheNextLine) {
  const struct {
    const char* what;
    std::string before;
    std::string after;
  } cases[] = {
      {"cut in a line", "HEADING\r\nA\r\n2026-0", "HEADING\r\nA\r\n2026-0\r\nB\r\n"},
      {"cut between CR and LF", "HEADING\r\nA\r", "HEADING\r\nA\r\nB\r\n"},
      {"a line feed alone ends a line", "HEADING\r\nA\n", "HEADING\r\nA\nB\r\n"},
      // A power cut kept an append's length and lost its bytes: they read as zeros.
      {"zeros of a power cut", std::string("HEADING\r\n\0\0\0", 12), "HEADING\r\nB\r\n"},
      {"zeros alone: the first line was lost", std::string(5000, '\0'), "HEADING\r\nB\r\n"},
      {"zeros after a line's last bytes", std::string("HEADING\r\nA\0\0", 12),
       "HEADING\r\nA\r\nB\r\n"},
      {"zeros, then a line torn across blocks", std::string("HEADING\r\n\0\0A\r\n\0", 15),
       std::string("HEADING\r\n\0\0A\r\nB\r\n", 17)},
      {"no heading, no line end", "x", "x\r\nB\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    directory.write("USAGE.LOG", c.before);
    append("B");
    EXPECT_EQ(contents(), c.after);
  }
}

TEST_F(LockedLineFileTest, AnAppendThatWaitedGoesIntoTheFileThatReplacedTheOneItWaitedFor) {
  append("old");
  LockedLineFile replacing;
  replacing.open(directory / "USAGE.LOG");
  std::thread waiting([this] { append("waited"); });
  // Time for the other to open the old file and wait for its lock; should it come
  // later, it opens the new file straight away and the outcome is the same.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  replacing.beginReplacement();
  replacing.writeReplacement("HEADING\r\nnew\r\n");
  replacing.finishReplacement();
  waiting.join();
  EXPECT_FALSE(replacing.isOpen());
  EXPECT_EQ(contents(), "HEADING\r\nnew\r\nwaited\r\n");
  EXPECT_TRUE(onlyTheFileIsThere());
}

TEST_F(LockedLineFileTest, AReplacementNotFinishedLeavesTheFileAsItWas) {
  append("A");
  {
    LockedLineFile file;
    file.open(directory / "USAGE.LOG");
    file.beginReplacement();
    file.writeReplacement(std::string(100000, 'x'));
  }
  EXPECT_EQ(contents(), "HEADING\r\nA\r\n");
  EXPECT_TRUE(onlyTheFileIsThere());
}

TEST_F(LockedLineFileTest, AReaderTakesNoLockAndCreatesNothing) {
  EXPECT_EQ(runErrorCode([&] {
              LockedLineFile file;
              file.openForReading(directory / "USAGE.LOG");
            }),
            53);
  EXPECT_FALSE(directory.exists("USAGE.LOG"));
  EXPECT_EQ(runErrorCode([&] {
              LockedLineFile file;
              file.open(directory / "MISSING/USAGE.LOG");
            }),
            76);

  append("A");
  LockedLineFile holder;
  holder.open(directory / "USAGE.LOG");
  LockedLineFile reader;
  reader.openForReading(directory / "USAGE.LOG");
  std::string bytes(64, '\0');
  bytes.resize(reader.read(0, bytes.data(), bytes.size()));
  EXPECT_EQ(bytes, "HEADING\r\nA\r\n");
  EXPECT_EQ(reader.size(), 12u);
}

}  // namespace
}  // namespace zel
