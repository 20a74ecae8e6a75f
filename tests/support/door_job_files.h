// The files of a ZEL directory as whole-run tests write and read them: ZEL.DAT
// built from door texts, ZEL.CFG from its lines, the menu's frame bytes.
#pragma once

#include <string>
#include <vector>

#include "database/database_test_files.h"
#include "support/program_run.h"
#include "support/temp_directory.h"

namespace zel::testing {

inline const std::string kCrLf = "\r\n";

inline std::string rule(std::size_t length) { return std::string(length, '\xC4'); }
inline std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}
inline std::string twoDigits(unsigned char value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

// A door's 54-byte text: description, last user, then times used and last use.
inline std::string doorText(const std::string& description, const std::string& lastUser = "",
                            std::string usage = std::string(7, '\0')) {
  return padded(description, 25) + padded(lastUser, 22) + usage;
}
// ZEL.DAT for the door texts given: the header's count is doors + 1.
inline std::string database(const std::vector<std::string>& doors) {
  std::string bytes = record(std::string{'\0', static_cast<char>(doors.size() + 1)});
  for (const std::string& door : doors) bytes += record(door);
  return bytes;
}

struct ZelDirectory {
  TempDirectory directory;
  std::string path = directory.path().string();

  void configure(const std::vector<std::string>& lines) const {
    std::string text;
    for (const std::string& line : lines) text += line + kCrLf;
    directory.write("ZEL.CFG", text);
  }
  // Line 1 and the menu DOORS.TXT, no display codes, and line 16 unless empty.
  void configureFor(const std::string& bbsType, const std::string& line16 = "") const {
    std::vector<std::string> lines{bbsType, path + "/DOORS.TXT"};
    lines.resize(15);
    if (!line16.empty()) lines.push_back(line16);
    configure(lines);
  }
  void configureDefault() const { configureFor("WILDCAT"); }
  ProgramResult run(const std::string& door, const std::string& callerFile) const {
    return runProgram(builtProgram("zel"), {door, path, path + "/" + callerFile});
  }
};

}  // namespace zel::testing
