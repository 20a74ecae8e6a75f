// The size of a PNG image, as a renderer or a browser wrote it: the width and
// height of its header chunk, big-endian words at bytes 16 and 20.
#pragma once

#include <string>
#include <utility>

namespace zel::testing {

inline std::pair<unsigned, unsigned> pngSize(const std::string& png) {
  auto word = [&](std::size_t at) {
    unsigned value = 0;
    for (std::size_t i = 0; i < 4; ++i)
      value = value << 8 | static_cast<unsigned char>(png[at + i]);
    return value;
  };
  return {word(16), word(20)};
}

}  // namespace zel::testing
