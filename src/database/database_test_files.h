// Test fixtures for ZEL.DAT and the files written beside it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace zel::testing {

// One 56-byte record of ZEL.DAT holding `text` (at most 54 bytes) length-prefixed,
// the rest zero-filled.
inline std::string record(const std::string& text) {
  std::string bytes{static_cast<char>(text.size()), '\0'};
  bytes += text;
  bytes.resize(56, '\0');
  return bytes;
}

// The whole file. Read without the stream-buffer iterators, which GCC 12 reports as
// a possible null dereference once they are inlined at -O2.
inline std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(std::filesystem::file_size(path), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

}  // namespace zel::testing
