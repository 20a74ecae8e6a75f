/*
 * Exercises the run's file sharing rule, the closing of every open file, the writing of buffered
 * text and the deletion of files, against real files in a temporary directory. An operation
 * expected to fail goes through runErrorCode, which turns its outcome into a number to compare, 0
 * standing for success. Opening calls made outside it must succeed, since a thrown error there
 * fails the test. Open files are tracked for the whole run and not per object, so the table test
 * closes everything between its steps.
 */
#include "foundation/files/file_operations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "foundation/files/record_file.h"
#include "foundation/files/text_file_writer.h"
#include "foundation/files/text_line_reader.h"
#include "support/run_error_code.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::runErrorCode;
using testing::TempDirectory;

// One object of each kind, opened by a verb of a test's table.
struct Objects {
  TextLineReader reader;
  TextFileWriter writer;
  RecordFile records;
};
using Opening = std::function<void(Objects&, const std::string&)>;

// A replacement shares its file with readers only: it writes a temporary, and
// touches the file itself when it renames the temporary over it.
TEST(OpenFileRulesTest, WriterSharesItsFileWithNoOtherObject) {
  const Opening reader = [](Objects& o, const std::string& p) { o.reader.open(p); };
  const Opening records = [](Objects& o, const std::string& p) { o.records.open(p, 56); };
  const Opening output = [](Objects& o, const std::string& p) { o.writer.openForOutput(p); };
  const Opening append = [](Objects& o, const std::string& p) { o.writer.openForAppend(p); };
  const Opening replace = [](Objects& o, const std::string& p) { o.writer.openForReplacement(p); };
  // Opens `first`, then `second`, on one file; `code` is what the second opening must report, 0
  // when the two may share.
  struct Case {
    const char* what;
    Opening first;
    Opening second;
    int code;
  };
  // Pairs that mix kinds mostly appear in both orders, because either side can be the one refused:
  // "records, replacement" and "replacement, records" both give 55, while a reader beside a
  // replacement gives 0 both ways.
  const Case cases[] = {
      {"reader, reader", reader, reader, 0},
      {"records, records", records, records, 0},
      {"reader, records", reader, records, 0},
      {"records, reader", records, reader, 0},
      {"reader, output", reader, output, 55},
      {"records, append", records, append, 55},
      {"reader, replacement", reader, replace, 0},
      {"output, reader", output, reader, 55},
      {"append, records", append, records, 55},
      {"replacement, reader", replace, reader, 0},
      {"output, append", output, append, 55},
      {"records, replacement", records, replace, 55},
      {"replacement, records", replace, records, 55},
      {"replacement, output", replace, output, 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDirectory directory;
    // The file has to exist beforehand, as a reader opens only what is already there.
    directory.write("data.txt", "x\r\n");
    Objects first;
    Objects second;
    c.first(first, directory / "data.txt");
    // Another spelling of the same file.
    const std::string other = directory.path().string() + "\\.\\DATA.TXT";
    EXPECT_EQ(runErrorCode([&] { c.second(second, other); }), c.code);
    // In the rows with code 0 the second object is open as well, so both are closed before that
    // same object opens again.
    closeAllOpenFiles();
    // Once the first is closed the second may open.
    EXPECT_EQ(runErrorCode([&] { c.second(second, other); }), 0);
    closeAllOpenFiles();
  }
}

TEST(OpenFileRulesTest, CloseAllWritesWhatIsBufferedAndClosesEverything) {
  TempDirectory directory;
  directory.write("IN.TXT", "in\r\n");
  directory.write("MENU.TXT", "old menu");
  TextLineReader reader;
  TextFileWriter writer;
  TextFileWriter replacement;
  RecordFile records;
  reader.open(directory / "IN.TXT");
  writer.openForOutput(directory / "OUT.TXT");
  // Written without a line end, so the file must later hold exactly these seven bytes.
  writer.write("pending");
  replacement.openForReplacement(directory / "MENU.TXT");
  replacement.write("half a new menu");
  records.open(directory / "ZEL.DAT", 56);

  closeAllOpenFiles();
  EXPECT_EQ(directory.read("OUT.TXT"), "pending");
  // A replacement never finished is dropped: the old file stays whole.
  EXPECT_EQ(directory.read("MENU.TXT"), "old menu");
  // The temporary stands beside the file under this suffix; closing has to remove it as well as
  // keep the old contents.
  EXPECT_FALSE(directory.exists("MENU.TXT.zel-new"));
  EXPECT_FALSE(reader.isOpen() || writer.isOpen() || replacement.isOpen() || records.isOpen());
  // The objects outlive their files: each later use must report 52 instead of reaching a closed
  // file.
  EXPECT_EQ(runErrorCode([&] { writer.write("x"); }), 52);
  EXPECT_EQ(runErrorCode([&] { reader.readLine(); }), 52);
  EXPECT_EQ(runErrorCode([&] { records.readRecord(1); }), 52);
}

TEST(OpenFileRulesTest, DestroyedWriterWritesWhatIsBuffered) {
  TempDirectory directory;
  {
    // The inner block ends the writer's life without a close, so only its destructor can have
    // stored the line before the file is read.
    TextFileWriter writer;
    writer.openForAppend(directory / "ERROR.LOG");
    writer.writeLine("entry");
  }
  EXPECT_EQ(directory.read("ERROR.LOG"), "entry\r\n");
}

TEST(DeleteFileTest, RemovesOneOrdinaryFile) {
  TempDirectory directory;
  directory.write("ZEL.DAT", "short");
  // Closed first, then deleted by the name it was opened under.
  RecordFile records;
  records.open(directory / "ZEL.DAT", 56);
  // Refused by the sharing check, which comes before the host is asked to remove anything.
  EXPECT_EQ(runErrorCode([&] { deleteFile(directory / "ZEL.DAT"); }), 55);
  records.close();
  deleteFile(directory / "ZEL.DAT");
  EXPECT_FALSE(directory.exists("ZEL.DAT"));
}

TEST(DeleteFileTest, Refusals) {
  TempDirectory directory;
  std::filesystem::create_directory(directory.path() / "SUB");
  struct Case {
    std::string name;
    int code;
  };
  // A missing directory gives 53 here and not 76: deleteFile refuses whatever is not a regular
  // file before it tries to unlink, so the host failure table is not consulted. The wildcard and
  // the empty name fail earlier, as names.
  const Case cases[] = {
      {directory / "MISSING.DAT", 53},
      {directory / "NODIR/ZEL.DAT", 53},
      {directory / "SUB", 53},
      {directory / "*.DAT", 64},
      {"", 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(runErrorCode([&] { deleteFile(c.name); }), c.code);
  }
  EXPECT_TRUE(directory.exists("SUB"));
}

}  // namespace
}  // namespace zel
