// Reading a menu over and over while runs rewrite it, as callers on other nodes
// do, and the test of a snapshot that a caller could have been shown.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "zel_directory_fixture.h"

namespace zel::testing {

// The file's bytes, or nothing when it cannot be opened.
inline std::optional<std::string> snapshot(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  ssize_t got = 0;
  while ((got = ::read(descriptor, buffer, sizeof buffer)) > 0)
    bytes.append(buffer, static_cast<std::size_t>(got));
  ::close(descriptor);
  return bytes;
}

// Reads `path` over and over until stopped, and keeps the first snapshot that is
// not whole by `isWhole`.
class MenuReader {
 public:
  MenuReader(std::string path, std::function<bool(const std::string&)> isWhole)
      : path_(std::move(path)), isWhole_(std::move(isWhole)), thread_([this] { read(); }) {}
  ~MenuReader() { stop(); }
  void stop() {
    stopped_ = true;
    if (thread_.joinable()) thread_.join();
  }
  int snapshots() const { return snapshots_; }
  int broken() const { return broken_; }
  const std::string& firstBroken() const { return firstBroken_; }

 private:
  void read() {
    while (!stopped_) {
      const std::optional<std::string> bytes = snapshot(path_);
      ++snapshots_;
      if (bytes && isWhole_(*bytes)) continue;
      if (broken_++ == 0) firstBroken_ = bytes ? *bytes : "(missing)";
    }
  }

  std::string path_;
  std::function<bool(const std::string&)> isWhole_;
  std::atomic<bool> stopped_{false};
  int snapshots_ = 0;
  int broken_ = 0;
  std::string firstBroken_;
  std::thread thread_;
};

// One of the menus of `sizes` bytes, complete from its first code to the table end.
inline bool isWholeMenu(const std::string& menu, const std::vector<std::size_t>& sizes) {
  return std::find(sizes.begin(), sizes.end(), menu.size()) != sizes.end() &&
         menu.compare(0, 5, "@CLS@") == 0 &&
         menu.compare(menu.size() - kTableEnd.size(), kTableEnd.size(), kTableEnd) == 0;
}

}  // namespace zel::testing
