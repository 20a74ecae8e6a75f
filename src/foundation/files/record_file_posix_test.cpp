// Record files on a POSIX host: the lock as another process sees it, permission
// bits for another user, a file-size limit, and forked children locking one file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/files/record_file.h"
#include "foundation/files/record_file_test_fixture.h"
#include "support/child_process.h"
#include "support/run_error_code.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::Privilege;
using testing::runErrorCode;
using testing::runInChild;
using testing::TempDirectory;

// The range another process holds on the file, seen with a lock test of our own.
bool lockedElsewhere(const std::string& path, off_t start, off_t length) {
  // The probe needs a descriptor of its own: open file description locks conflict between two
  // openings of a file even inside one process, so a lock held through file_ shows here.
  const int descriptor = ::open(path.c_str(), O_RDWR);
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = start;
  probe.l_len = length;
  // F_OFD_GETLK takes no lock. It sets l_type to F_UNLCK when the asked range is free, and
  // otherwise describes the lock in the way.
  const bool taken = fcntl(descriptor, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  ::close(descriptor);
  return taken;
}

// Records count from 1, so record 2 of 56 bytes covers bytes 56 to 111. The ranges on either side,
// 0 to 55 and 112 to 167, must stay free.
TEST_F(RecordFileTest, LockCoversTheRecordBytesUntilUnlockOrClose) {
  file_.open(path(), 56);
  file_.lockRecord(2);
  EXPECT_TRUE(lockedElsewhere(path(), 56, 56));
  EXPECT_FALSE(lockedElsewhere(path(), 0, 56));
  EXPECT_FALSE(lockedElsewhere(path(), 112, 56));
  file_.unlockRecord(2);
  EXPECT_FALSE(lockedElsewhere(path(), 56, 56));
  // Record 3 starts at byte 112 and is not unlocked here: the close alone has to free it.
  file_.lockRecord(3);
  file_.close();
  EXPECT_FALSE(lockedElsewhere(path(), 112, 56));
}

TEST_F(RecordFileTest, ReadOnlyFileOpensForReading) {
  testing::openToOthers(directory_.path(), false);
  write(
      std::string("\x02\x00"
                  "RO",
                  4));
  // Permission bits do not hold back root, so the part that depends on them runs in an
  // unprivileged child.
  chmod(path().c_str(), 0444);
  const std::string report = runInChild(
      [&] {
        RecordFile file;
        file.open(path(), 56);
        std::ostringstream result;
        result << file.readText(1) << ' ' << runErrorCode([&] { file.writeText(1, "X"); }) << ' '
               << runErrorCode([&] { file.lockRecord(1); });
        return result.str();
      },
      Privilege::kUnprivileged);
  // The text is read, the write is refused with 75, and the lock call reports no error.
  EXPECT_EQ(report, "RO 75 0");
}

TEST_F(RecordFileTest, RefusedEverywayOrInAClosedDirectory) {
  testing::openToOthers(directory_.path(), false);
  write("secret");
  chmod(path().c_str(), 0000);
  const std::string report = runInChild(
      [&] {
        RecordFile file;
        std::ostringstream result;
        result << runErrorCode([&] { file.open(path(), 56); }) << ' '
               << runErrorCode([&] { file.open(path("NEW.DAT"), 56); });
        return result.str();
      },
      Privilege::kUnprivileged);
  // The first 75 comes from the file's own mode, the second from a directory in which the child
  // cannot create NEW.DAT.
  EXPECT_EQ(report, "75 75");
  EXPECT_FALSE(directory_.exists("NEW.DAT"));
}

TEST_F(RecordFileTest, WriteOnlyFileStillWrites) {
  testing::openToOthers(directory_.path(), false);
  write(std::string(4, '.'));
  chmod(path().c_str(), 0222);
  const std::string report = runInChild(
      [&] {
        RecordFile file;
        file.open(path(), 56);
        file.writeText(1, "W");
        return std::string("written");
      },
      Privilege::kUnprivileged);
  EXPECT_EQ(report, "written");
  // Length 1 in two bytes and the letter W replace three of the four dots; the fourth stays.
  EXPECT_EQ(read(), std::string("\x01\x00W.", 4));
}

TEST_F(RecordFileTest, ShortWriteIsDiskFullAndClosesTheFile) {
  const std::string report = runInChild([&] {
    // Record 2 starts at byte 56 and "ABC" needs five bytes, up to 61. A limit of 57 lets one byte
    // through, which makes the write short rather than refused outright.
    testing::limitFileSize(57);
    RecordFile file;
    file.open(path(), 56);
    std::ostringstream result;
    result << runErrorCode([&] { file.writeText(2, "ABC"); }) << ' ' << file.isOpen() << ' '
           << runErrorCode([&] { file.readText(1); });
    return result.str();
  });
  EXPECT_EQ(report, "61 0 52");
}

TEST_F(RecordFileTest, LockedIncrementsFromManyProcessesLoseNoCount) {
  constexpr int kProcesses = 4;
  constexpr int kIncrements = 100;
  file_.open(path(), 56);
  // The count needs a starting text, since a record past the end reads as empty and std::stoi
  // throws on that.
  file_.writeText(2, "0");
  file_.close();
  const int succeeded = testing::runSimultaneousChildren(kProcesses, [&](int) {
    RecordFile file;
    file.open(path(), 56);
    for (int i = 0; i < kIncrements; ++i) {
      // The lock spans both the read and the write. Without it two children could read the same
      // number and store the same sum, and the total would fall below 4 * 100 = 400.
      file.lockRecord(2);
      file.writeText(2, std::to_string(std::stoi(file.readText(2)) + 1));
      file.unlockRecord(2);
    }
    return 0;
  });
  EXPECT_EQ(succeeded, kProcesses);
  file_.open(path(), 56);
  EXPECT_EQ(file_.readText(2), std::to_string(kProcesses * kIncrements));
}

}  // namespace
}  // namespace zel
