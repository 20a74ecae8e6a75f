// A run whose console stops reading (a stuck pseudo-terminal, XOFF, a slow
// remote screen) while it writes its menu: another node's run must not wait for
// it, since the first run may write to the screen only while it holds no lock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "fault_run.h"
#include "support/temp_directory.h"
#include "zel_directory_fixture.h"

namespace zel {
namespace {

using namespace testing;

constexpr int kLockedDoor = 5;

// A write lock on one door's record of ZEL.DAT, as a usage update on another
// node takes it; released by release() or at destruction.
class DoorLock {
 public:
  DoorLock(const std::string& database, int door) {
    descriptor_ = ::open(database.c_str(), O_RDWR | O_CLOEXEC);
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(door) * static_cast<off_t>(kRecordLength);
    range.l_len = static_cast<off_t>(kRecordLength);
    locked_ = descriptor_ >= 0 && ::fcntl(descriptor_, F_OFD_SETLK, &range) == 0;
  }
  ~DoorLock() { release(); }
  DoorLock(const DoorLock&) = delete;
  DoorLock& operator=(const DoorLock&) = delete;
  bool locked() const { return locked_; }
  void release() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
  }

 private:
  int descriptor_ = -1;
  bool locked_ = false;
};

// Reads the terminal's output until `text` has come, for at most 10 s.
bool readUntil(int master, const std::string& text) {
  std::string seen;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (seen.find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > until) return false;
    pollfd ready{master, POLLIN, 0};
    if (::poll(&ready, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

// Reads everything until every writer is gone.
void drain(int master) {
  char buffer[4096];
  for (;;) {
    pollfd ready{master, POLLIN, 0};
    if (::poll(&ready, 1, 10000) <= 0 || ::read(master, buffer, sizeof buffer) <= 0) return;
  }
}

TEST(StalledConsole, DoesNotHoldUpAnotherNodesRun) {
  TempDirectory directory;
  writeZelDirectory(directory, 20);
  // Held so that the first run, once its status is out, waits for the database;
  // it then holds all of it from its usage update to the end of its menu, with
  // the console stalled.
  DoorLock door(directory / "ZEL.DAT", kLockedDoor);
  ASSERT_TRUE(door.locked());

  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string terminal = ::ptsname(master);
  const winsize size{25, 80, 0, 0};
  ::ioctl(master, TIOCSWINSZ, &size);

  // Built before the fork: the child only calls what is safe after one.
  const std::string program = builtProgram("zel");
  std::vector<std::string> arguments = runArguments(directory, 1);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::string termEntry = "TERM=xterm";
  std::vector<char*> envp{termEntry.data(), nullptr};
  const pid_t stalled = ::fork();
  ASSERT_GE(stalled, 0);
  if (stalled == 0) {
    ::setsid();
    const int slave = ::open(terminal.c_str(), O_RDWR);
    const int input = ::open("/dev/null", O_RDONLY);
    if (slave < 0 || input < 0) _exit(126);
    ::dup2(input, 0);
    ::dup2(slave, 1);
    ::dup2(slave, 2);
    ::execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }

  ASSERT_TRUE(readUntil(master, "Calculating Door Use..."));
  // Nobody reads the terminal from here on: once it is full, a write to it waits.
  const int filler = ::open(terminal.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(filler, 0);
  const std::string block(4096, 'x');
  while (::write(filler, block.data(), block.size()) > 0 || errno == EINTR) {
  }
  EXPECT_EQ(errno, EAGAIN);
  door.release();

  FaultOptions options;
  options.hangLimit = std::chrono::milliseconds(60000);  // the stalled run waits for ever
  const FaultResult other = runZelWithFault(runArguments(directory, 2), options);
  EXPECT_FALSE(other.hung) << "the other node waited for the stalled console";
  EXPECT_EQ(other.exitStatus, 0);
  EXPECT_NE(other.standardOutput.find(" Done.\r\n"), std::string::npos) << other.standardOutput;

  // The console reads again: the stalled run ends as usual.
  ::close(filler);
  drain(master);
  int status = 0;
  ASSERT_EQ(::waitpid(stalled, &status, 0), stalled);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ::close(master);
  EXPECT_FALSE(directory.exists("ERROR.LOG"));
  EXPECT_EQ(timesUsed(directory.read("ZEL.DAT"), 1), 200);
  EXPECT_EQ(timesUsed(directory.read("ZEL.DAT"), 2), 300);
}

}  // namespace
}  // namespace zel
