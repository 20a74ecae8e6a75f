// What the fuzz targets share: cutting one input into the parts of a run and a
// scratch directory for the files made from them.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zel::fuzzing {

// Parts of an input are separated by this line, easy to write in a seed by hand.
inline constexpr std::string_view kPartSeparator = "\n#ZEL#\n";

// The input cut at each separator, with exactly `count` parts: missing ones are
// empty, and the last takes whatever follows.
inline std::vector<std::string> splitParts(const std::uint8_t* data, std::size_t size,
                                           std::size_t count) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (parts.size() + 1 < count) {
    const std::size_t end = input.find(kPartSeparator, start);
    if (end == std::string_view::npos) break;
    parts.emplace_back(input.substr(start, end - start));
    start = end + kPartSeparator.size();
  }
  parts.emplace_back(start <= input.size() ? input.substr(start) : std::string_view{});
  parts.resize(count);
  return parts;
}

// One directory for the whole fuzzing process, under TMPDIR (fuzz/run.sh points
// that at a folder it removes afterwards).
inline const std::string& scratchDirectory() {
  static const std::string directory = [] {
    const char* base = ::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/zel-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) ::abort();
    return pattern;
  }();
  return directory;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (descriptor < 0) ::abort();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t stored = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (stored <= 0) ::abort();
    done += static_cast<std::size_t>(stored);
  }
  ::close(descriptor);
}

}  // namespace zel::fuzzing
