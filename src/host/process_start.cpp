/*
 * Gives closed standard descriptors the null device and ignores the signal for an exceeded
 * file-size limit. The descriptors are checked upwards from 0 because open returns the lowest free
 * number.
 */
#include "host/process_start.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace zel {
namespace {

// Only EBADF means closed; another fcntl failure leaves the descriptor alone.
bool isClosed(int descriptor) { return ::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF; }

bool openOnNullDevice(int descriptor) {
  int opened = -1;
  do {
    opened = ::open("/dev/null", O_RDWR);
  } while (opened < 0 && errno == EINTR);
  if (opened < 0) return false;
  // The lower descriptors are open by now, so the host gives this very one.
  if (opened == descriptor) return true;
  const bool moved = ::dup2(opened, descriptor) == descriptor;
  ::close(opened);
  return moved;
}

}  // namespace

bool prepareProcess() {
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    if (isClosed(descriptor) && !openOnNullDevice(descriptor)) return false;
  }
  struct sigaction ignored {};
  ignored.sa_handler = SIG_IGN;
  sigemptyset(&ignored.sa_mask);
  // An ignored signal stays ignored across exec, so a program started that way inherits this.
  static_cast<void>(::sigaction(SIGXFSZ, &ignored, nullptr));
  return true;
}

}  // namespace zel
