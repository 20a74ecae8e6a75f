// Drop files as boards write them for a caller, John Smith, whose alias is Johnny:
// their lines without line ends, for the tests to join with CR LF or LF.
#pragma once

#include <string>
#include <vector>

namespace zel::testing {

using Lines = std::vector<std::string>;

inline std::string joinedLines(const Lines& lines, const std::string& lineEnd) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + lineEnd;
  return bytes;
}

// DOOR.SYS in its 52-line form: the full name on line 10, the alias on line 36.
inline Lines doorSys52() {
  return {"COM1:",
          "38400",
          "8",
          "1",
          "38400",
          "Y",
          "Y",
          "Y",
          "Y",
          "John Smith",
          "Springfield, IL",
          "555 555-1212",
          "555 555-1212",
          "SECRET",
          "110",
          "42",
          "01/15/93",
          "3600",
          "60",
          "GR",
          "23",
          "Y",
          "1,2,3",
          "7",
          "12/31/99",
          "14",
          "Y",
          "0",
          "0",
          "0",
          "9999",
          "03/14/93",
          "10:00",
          "10:30",
          "32768",
          "Johnny",
          "0",
          "0",
          "0",
          "N",
          "Y",
          "Y",
          "0",
          "0",
          "0",
          "0",
          "0",
          "0",
          "0",
          "0",
          "0",
          ""};
}

// The older 31-line DOOR.SYS, which has no alias line.
inline Lines doorSys31() {
  Lines lines = doorSys52();
  lines.resize(31);
  return lines;
}

// DOOR32.SYS: the real name on line 6, the handle on line 7.
inline Lines door32Sys() {
  return {"2",  "1234", "38400", "Test Board 1.0", "42", "John Smith", "Johnny", "110",
          "60", "1",    "1"};
}

// DORINFO1.DEF: the caller's first and last name on lines 7 and 8.
inline Lines dorinfoDef() {
  return {"THE NIGHT OWL",
          "SAM",
          "SYSOP",
          "COM1",
          "38400 BAUD,N,8,1",
          "0",
          "JOHN",
          "SMITH",
          "SPRINGFIELD, IL",
          "1",
          "110",
          "60",
          "-1"};
}

// CHAIN.TXT: the alias on line 2, the real name on line 3.
inline Lines chainTxt() {
  return {"42",         "Johnny",
          "John Smith", "",
          "23",         "M",
          "1500",       "01/15/93",
          "80",         "25",
          "110",        "0",
          "0",          "1",
          "1",          "3600",
          "C:\\BBS\\",  "C:\\BBS\\DATA\\",
          "SYSOP.LOG",  "38400",
          "1",          "THE NIGHT OWL",
          "SAM SYSOP",  "36000",
          "0",          "0",
          "0",          "0",
          "0",          "8N1",
          "38400",      "1"};
}

}  // namespace zel::testing
