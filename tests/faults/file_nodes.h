// What a run may find where a file belongs: a FIFO, a device or a socket, made
// for the test at a path of its own directory.
#pragma once

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fault_run.h"

namespace zel::testing {

inline void makeFifo(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); }

// A character device of the same numbers as the null device; only root may make
// one.
inline void makeDevice(const std::string& path) {
  ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
}

// The same where the tests may make one, else a link to the null device.
inline void makeDeviceOrLink(const std::string& path) {
  if (runningAsRoot()) {
    makeDevice(path);
  } else {
    std::filesystem::create_symlink("/dev/null", path);
  }
}

// A socket bound at the path, which stays once the socket is closed.
inline void makeSocket(const std::string& path) {
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  path.copy(address.sun_path, path.size());
  EXPECT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(listener);
}

}  // namespace zel::testing
