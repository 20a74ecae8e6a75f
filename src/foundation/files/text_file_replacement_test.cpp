/*
 * Checks how TextFileWriter replaces a whole text file on a POSIX host. Normally the new text goes
 * to a temporary beside the target, named with the suffix .zel-new, and takes the target's place
 * at close, so a reader sees the old file or the new one. Where the directory does not allow that,
 * the target is rewritten in place at close. The tests set up links, leftovers, permission bits
 * and size limits, then compare the contents, the mode and whether a temporary remains. Cases that
 * depend on permissions or limits run in a child process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>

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

// The mask keeps the permission, set-id and sticky bits and drops the file type. As stat follows
// links, a link gives the mode of its target.
mode_t modeOf(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(TextFileReplacementTest, OldFileStaysWholeUntilClose) {
  TempDirectory directory;
  directory.write("MENU.TXT", "old menu");
  chmod((directory / "MENU.TXT").c_str(), 0640);
  TextFileWriter writer;
  writer.openForReplacement(directory / "MENU.TXT");
  writer.write(std::string(2000, 'n'));
  // The old text must still be there while the writer is open, although 2000 bytes have been
  // written to it.
  EXPECT_EQ(directory.read("MENU.TXT"), "old menu");
  writer.close();
  EXPECT_EQ(directory.read("MENU.TXT"), std::string(2000, 'n'));
  // The new file takes over the mode of the one it replaces, here 0640, and not the default for
  // new files.
  EXPECT_EQ(modeOf(directory / "MENU.TXT"), 0640u);
  EXPECT_FALSE(directory.exists("MENU.TXT.zel-new"));
}

TEST(TextFileReplacementTest, NewTargetAndLeftoverTemporary) {
  TempDirectory directory;
  // Left by a run that was killed: simply taken up again.
  directory.write("MENU.TXT.zel-new", "stale and longer than the new menu");
  TextFileWriter writer;
  writer.openForReplacement(directory / "MENU.TXT");
  writer.writeLine("new");
  writer.close();
  // The leftover was longer than the new text, so an exact match also shows that none of its tail
  // survived.
  EXPECT_EQ(directory.read("MENU.TXT"), "new\r\n");
  EXPECT_FALSE(directory.exists("MENU.TXT.zel-new"));
  // The mask can be read only by setting it, so it is set to any value and put back at once.
  const mode_t mask = umask(022);
  umask(mask);
  // With no old file to copy a mode from, the usual rule applies: a mask of 022 gives 0644.
  EXPECT_EQ(modeOf(directory / "MENU.TXT"), 0666u & ~mask);
}

TEST(TextFileReplacementTest, TemporaryNameLinkedElsewhereIsNeverWrittenThrough) {
  TempDirectory directory;
  directory.write("victim", "precious");
  directory.write("other", "precious too");
  std::filesystem::create_symlink(directory.path() / "victim",
                                  directory.path() / "MENU.TXT.zel-new");
  // A hard link is the same file under another name, so truncating the temporary would empty
  // "other" too.
  std::filesystem::create_hard_link(directory.path() / "other",
                                    directory.path() / "LOG.TXT.zel-new");
  // Nobody reads it: opening it for writing would wait for ever.
  ASSERT_EQ(mkfifo((directory / "FIFO.TXT.zel-new").c_str(), 0666), 0);
  // Three kinds of entry hold the temporary's name: a symbolic link, a hard link and a FIFO. In
  // each case the target must still end up with the new text.
  for (const char* target : {"MENU.TXT", "LOG.TXT", "FIFO.TXT"}) {
    TextFileWriter writer;
    writer.openForReplacement(directory / target);
    writer.write("new");
    writer.close();
    EXPECT_EQ(directory.read(target), "new");
  }
  EXPECT_EQ(directory.read("victim"), "precious");
  EXPECT_EQ(directory.read("other"), "precious too");
}

// A rename onto DOORS.MNU itself would put a plain file in place of the link and leave
// zel/menu.txt old. The link has to be followed first, so that the file it points to is replaced.
TEST(TextFileReplacementTest, LinkedTargetIsReplacedWhereTheLinkPoints) {
  TempDirectory directory;
  std::filesystem::create_directory(directory.path() / "zel");
  directory.write("zel/menu.txt", "old menu");
  std::filesystem::create_symlink(directory.path() / "zel" / "menu.txt",
                                  directory.path() / "DOORS.MNU");
  TextFileWriter writer;
  writer.openForReplacement(directory / "DOORS.MNU");
  writer.write("new menu");
  writer.close();
  EXPECT_TRUE(std::filesystem::is_symlink(directory.path() / "DOORS.MNU"));
  EXPECT_EQ(directory.read("zel/menu.txt"), "new menu");
  // Looked for beside the real file, in its own directory, and not beside the link.
  EXPECT_FALSE(directory.exists("zel/menu.txt.zel-new"));
}

TEST(TextFileReplacementTest, LinkToAFileNotYetThereIsKept) {
  TempDirectory directory;
  std::filesystem::create_directory(directory.path() / "bbs");
  // A chain of links, the last one relative, ending where the BBS will look.
  std::filesystem::create_symlink("bbs/doors.txt", directory.path() / "STEP");
  std::filesystem::create_symlink(directory.path() / "STEP", directory.path() / "DOORS.MNU");
  std::filesystem::create_symlink("nowhere/doors.txt", directory.path() / "LOST.MNU");
  TextFileWriter writer;
  writer.openForReplacement(directory / "DOORS.MNU");
  writer.write("new menu");
  writer.close();
  EXPECT_EQ(directory.read("bbs/doors.txt"), "new menu");
  EXPECT_TRUE(std::filesystem::is_symlink(directory.path() / "DOORS.MNU"));
  EXPECT_TRUE(std::filesystem::is_symlink(directory.path() / "STEP"));
  EXPECT_FALSE(directory.exists("bbs/doors.txt.zel-new"));
  // The directory "nowhere" does not exist, so following the link ends in 76, and the link must
  // not be replaced by a file instead.
  EXPECT_EQ(runErrorCode([&] { writer.openForReplacement(directory / "LOST.MNU"); }), 76);
  EXPECT_TRUE(std::filesystem::is_symlink(directory.path() / "LOST.MNU"));
}

TEST(TextFileReplacementTest, AbandonedWriterLeavesNoTemporary) {
  TempDirectory directory;
  directory.write("MENU.TXT", "old menu");
  {
    // The inner scope destroys the writer without a close, which must drop the new text and its
    // temporary.
    TextFileWriter writer;
    writer.openForReplacement(directory / "MENU.TXT");
    writer.write(std::string(1000, 'h'));
  }
  EXPECT_EQ(directory.read("MENU.TXT"), "old menu");
  EXPECT_FALSE(directory.exists("MENU.TXT.zel-new"));
}

TEST(TextFileReplacementTest, DiskFullKeepsTheOldFile) {
  TempDirectory directory;
  directory.write("MENU.TXT", "old menu");
  const std::string report = runInChild([&] {
    // The old menu has 8 bytes and fits under the limit; the new text of 131072 bytes does not.
    testing::limitFileSize(700);
    TextFileWriter writer;
    writer.openForReplacement(directory / "MENU.TXT");
    std::ostringstream result;
    // Two buffers' worth: the first goes out while the text is written.
    result << runErrorCode([&] { writer.write(std::string(128 * 1024, 'n')); }) << ' '
           << writer.isOpen();
    return result.str();
  });
  // The failure is reported by write itself with 61, and the writer is closed afterwards without a
  // call to close.
  EXPECT_EQ(report, "61 0");
  EXPECT_EQ(directory.read("MENU.TXT"), "old menu");
  EXPECT_FALSE(directory.exists("MENU.TXT.zel-new"));
}

TEST(TextFileReplacementTest, FailuresKeepTheCodesOfOutput) {
  TempDirectory directory;
  std::filesystem::create_directory(directory.path() / "SUB");
  TextFileWriter writer;
  // A missing directory gives 76, a directory in place of the file 75, and a name with a wildcard
  // 64.
  EXPECT_EQ(runErrorCode([&] { writer.openForReplacement(directory / "NODIR/MENU.TXT"); }), 76);
  EXPECT_EQ(runErrorCode([&] { writer.openForReplacement(directory / "SUB"); }), 75);
  EXPECT_EQ(runErrorCode([&] { writer.openForReplacement(directory / "*.TXT"); }), 64);
  EXPECT_FALSE(writer.isOpen());
}

// A rename asks for write permission on the directory and not on the file it replaces. A read-only
// target would therefore be replaced without complaint unless its own mode is checked, and 75
// shows that it is.
TEST(TextFileReplacementTest, ReadOnlyTargetIsRefused) {
  TempDirectory directory;
  testing::openToOthers(directory.path(), true);
  directory.write("MENU.TXT", "old menu");
  chmod((directory / "MENU.TXT").c_str(), 0444);
  const std::string report = runInChild(
      [&] {
        TextFileWriter writer;
        return std::to_string(
            runErrorCode([&] { writer.openForReplacement(directory / "MENU.TXT"); }));
      },
      Privilege::kUnprivileged);
  EXPECT_EQ(report, "75");
  EXPECT_EQ(directory.read("MENU.TXT"), "old menu");
  EXPECT_FALSE(directory.exists("MENU.TXT.zel-new"));
}

TEST(TextFileReplacementTest, ClosedDirectoryWritesInPlace) {
  TempDirectory directory;
  testing::openToOthers(directory.path(), false);
  directory.write("MENU.TXT", "old menu, longer than the new");
  // The file may be written by anyone although its directory takes no new entries from the child,
  // so writing in place is the one way left.
  chmod((directory / "MENU.TXT").c_str(), 0666);
  const std::string report = runInChild(
      [&] {
        TextFileWriter writer;
        std::ostringstream result;
        result << runErrorCode([&] {
          writer.openForReplacement(directory / "MENU.TXT");
          writer.write("new");
          writer.close();
        }) << ' '
               << runErrorCode([&] { writer.openForReplacement(directory / "OTHER.TXT"); });
        return result.str();
      },
      Privilege::kUnprivileged);
  // The existing menu succeeds in place. OTHER.TXT has no file to rewrite and cannot be created,
  // so it gives 75.
  EXPECT_EQ(report, "0 75");
  // The old text was longer, so the file must also be cut to the new length.
  EXPECT_EQ(directory.read("MENU.TXT"), "new");
  EXPECT_FALSE(directory.exists("OTHER.TXT"));
}

// A directory may take new files and yet refuse to let this user replace one, or
// hold a temporary left from when it took them: the menu is rewritten in place.
TEST(TextFileReplacementTest, DirectoryThatRefusesTheRenameWritesInPlace) {
  // One round of the loop below: a mode for the directory, and whether a temporary is already
  // there.
  struct Case {
    const char* name;
    mode_t directoryMode;
    bool leftover;
  };
  // Under 0755 another user can neither create nor rename, yet can open the leftover. Under 01777
  // anyone can create, but the sticky bit lets just the owner of a file or of the directory rename
  // over it. In both, the temporary can be opened and the rename is what fails.
  for (const Case& c : {Case{"closed, with a leftover", 0755, true},
                        Case{"sticky, menu of another user", 01777, false}}) {
    SCOPED_TRACE(c.name);
    TempDirectory directory;
    directory.write("MENU.TXT", "old menu, longer than the new");
    chmod((directory / "MENU.TXT").c_str(), 0666);
    if (c.leftover) {
      directory.write("MENU.TXT.zel-new", "left by a killed run");
      chmod((directory / "MENU.TXT.zel-new").c_str(), 0666);
    }
    // Set after the files are in place, since the mode decides what the child may do with them.
    chmod(directory.path().c_str(), c.directoryMode);
    const std::string report = runInChild(
        [&] {
          TextFileWriter writer;
          return std::to_string(runErrorCode([&] {
            writer.openForReplacement(directory / "MENU.TXT");
            writer.write("new");
            writer.close();
          }));
        },
        Privilege::kUnprivileged);
    EXPECT_EQ(report, "0");
    EXPECT_EQ(directory.read("MENU.TXT"), "new");
  }
}

// In place, nothing is written before close: a writer given up, or a disk that
// fills during the one write, leaves the old contents whole.
TEST(TextFileReplacementTest, ClosedDirectoryKeepsTheOldContentsOnAFailure) {
  TempDirectory directory;
  testing::openToOthers(directory.path(), false);
  // 10 + 600 = 610 bytes, longer than the limit of 300 set below, so part of the old text lies
  // beyond what the child can write.
  const std::string old = "old menu, " + std::string(600, 'o');
  directory.write("MENU.TXT", old);
  chmod((directory / "MENU.TXT").c_str(), 0666);
  const std::string report = runInChild(
      [&] {
        std::ostringstream result;
        {
          TextFileWriter abandoned;
          abandoned.openForReplacement(directory / "MENU.TXT");
          abandoned.write(std::string(2000, 'n'));
        }
        // Compared inside the child before the second attempt, so damage done by the abandoned
        // writer is not blamed on the failed one.
        result << (directory.read("MENU.TXT") == old) << " ";
        // The new text breaks off after 300 bytes. Under this limit the child cannot put back old
        // bytes beyond 300, so the old file must not be cut before the new text is written; the
        // first 300 bytes have to be restored.
        testing::limitFileSize(300);
        TextFileWriter writer;
        result << runErrorCode([&] {
          writer.openForReplacement(directory / "MENU.TXT");
          writer.write(std::string(2000, 'n'));
          writer.close();
        });
        return result.str();
      },
      Privilege::kUnprivileged);
  // The 1 stands for contents unchanged by the abandoned writer, the 61 for the full disk met by
  // the second.
  EXPECT_EQ(report, "1 61");
  EXPECT_EQ(directory.read("MENU.TXT"), old);
}

}  // namespace
}  // namespace zel
