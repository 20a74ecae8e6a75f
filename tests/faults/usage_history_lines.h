// The usage history of a fault run's directory read as its line format says: the
// heading, then one line for each use by JOHN SMITH (the fixture's caller).
#pragma once

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/temp_directory.h"

namespace zel::testing {

inline const std::string kHistoryHeading = "date,time,door,node,caller,ZEL usage log format 1";

// Line 16 empty, the history on after it.
inline void switchHistoryOn(const TempDirectory& directory) {
  directory.write("ZEL.CFG", directory.read("ZEL.CFG") + "\r\nHISTORY=ON\r\n");
}

struct HistoryLines {
  bool headed = false;
  long uses = 0;
  std::map<int, long> byDoor;
  std::vector<std::string> others;  // lines that are neither the heading nor a use
  bool endsWithLineEnd = false;
};

inline HistoryLines readHistory(const TempDirectory& directory) {
  static const std::regex use(R"(\d{4}-\d\d-\d\d,\d\d:\d\d:\d\d,(\d+),,"JOHN SMITH")");
  HistoryLines lines;
  if (!directory.exists("USAGE.LOG")) return lines;
  const std::string text = directory.read("USAGE.LOG");
  lines.endsWithLineEnd = text.size() >= 2 && text.substr(text.size() - 2) == "\r\n";
  bool first = true;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 2;
    std::smatch parts;
    if (first && line == kHistoryHeading) {
      lines.headed = true;
    } else if (std::regex_match(line, parts, use)) {
      ++lines.uses;
      ++lines.byDoor[std::stoi(parts[1])];
    } else {
      lines.others.push_back(line);
    }
    first = false;
  }
  return lines;
}

}  // namespace zel::testing
