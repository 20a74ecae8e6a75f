// Runs the built zel-setup and zel in a fresh ZEL directory, and reads what they
// leave there.
#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_directory.h"

namespace zel::testing {

// An empty door record text's bytes after the description: a blank last user,
// then times used, time and date all zero.
inline const std::string kUnusedDoorTail = std::string(22, ' ') + std::string(7, '\0');

// One 56-byte ZEL.DAT record holding `text` (at most 54 bytes), the rest zero.
inline std::string record(const std::string& text) {
  std::string bytes;
  bytes += static_cast<char>(text.size());
  bytes += '\0';
  bytes += text;
  return bytes + std::string(56 - bytes.size(), '\0');
}

// A header record with the record count `count` (below 100 * 100).
inline std::string headerRecord(int count) {
  return record(std::string{static_cast<char>(count / 100), static_cast<char>(count % 100)});
}

// A never-used door's record.
inline std::string unusedDoor(const std::string& description) {
  return record(description + std::string(25 - description.size(), ' ') + kUnusedDoorTail);
}

// `path` as zel-setup shows it: with "\" between its components on Windows.
inline std::string shownPath(std::string path) {
  if (std::filesystem::path::preferred_separator == '\\')
    std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

class SetupProgramTest : public ::testing::Test {
 protected:
  ProgramResult setup(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment = {"LC_ALL=C.UTF-8"},
                      const std::vector<int>& closed = {}) {
    return runProgram(builtProgram("zel-setup"), arguments, directory.path().string(), environment,
                      closed);
  }
  ProgramResult zel(const std::vector<std::string>& arguments) {
    return runProgram(builtProgram("zel"), arguments, directory.path().string());
  }
  // With "/" between its components on every host; shownPath(dir()) as zel-setup
  // shows it.
  std::string dir() const { return directory.path().generic_string(); }

  // Every file below the directory with its bytes, to show that nothing changed.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory.path()))
      if (entry.is_regular_file())
        found[entry.path().lexically_relative(directory.path()).string()] =
            directory.read(entry.path().lexically_relative(directory.path()).string());
    return found;
  }

  TempDirectory directory;
};

}  // namespace zel::testing
