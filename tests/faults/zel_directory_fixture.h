// A ZEL directory for fault runs, its bytes written out here from the ZEL.DAT
// layout rather than by the code under test, and the checks that a run, however
// it ended, left the database and the menu whole.
//
// ZEL.DAT: 56-byte records, each a 16-bit little-endian length and that many text
// bytes. Record 1 holds the record count as two digit bytes (100 * b1 + b2); record
// d + 1 holds door d's 54-byte text:
//   position  width  field
//   1         25     description
//   26        22     last user
//   48        3      times used, digit bytes: 10000 * b48 + 100 * b49 + b50
//   51        4      hour, minute, month, day
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/temp_directory.h"

namespace zel::testing {

inline constexpr std::size_t kRecordLength = 56;
inline const std::string kFrameCode = "@X09";
inline const std::string kResetCode = "@X0F";  // the PCB dialect's
// The last line of every complete menu: frame code, bottom border, reset code.
inline const std::string kTableEnd = kFrameCode + "\xC0" + std::string(4, '\xC4') + "\xC1" +
                                     std::string(25, '\xC4') + "\xC1" + std::string(23, '\xC4') +
                                     "\xC1" + std::string(10, '\xC4') + "\xC1" +
                                     std::string(11, '\xC4') + "\xD9" + kResetCode + "\r\n";

inline std::string record(const std::string& text) {
  std::string bytes{static_cast<char>(text.size() & 0xFF), static_cast<char>(text.size() >> 8)};
  bytes += text;
  bytes.resize(kRecordLength, '\0');
  return bytes;
}

inline std::string doorText(int door) {
  std::string description = "Door " + std::to_string(door);
  description.resize(25, ' ');
  std::string lastUser = "NOBODY YET";
  lastUser.resize(22, ' ');
  // Times used 100 * door + 99, so that one more use changes two of its bytes; last
  // used at 00:00 on 01-01, a moment no run of a test falls on.
  return description + lastUser + std::string{0, static_cast<char>(door), 99, 0, 0, 1, 1};
}

// A PCB-dialect ZEL directory with `doors` doors (at most 99) and its menu file
// DOORS.PCB beside the database, or in `menuDirectory` when one is given.
inline void writeZelDirectory(const TempDirectory& directory, int doors,
                              const std::string& menuDirectory = "") {
  std::string database = record(std::string{0, static_cast<char>(doors + 1)});
  for (int door = 1; door <= doors; ++door) database += record(doorText(door));
  directory.write("ZEL.DAT", database);

  const std::string menuPath =
      (menuDirectory.empty() ? directory.path().string() : menuDirectory) + "/DOORS.PCB";
  std::string configuration = "PCB\r\n" + menuPath + "\r\n@X0E\r\n" + kFrameCode + "\r\n";
  for (int line = 5; line <= 15; ++line) configuration += "@X0B\r\n";
  directory.write("ZEL.CFG", configuration);

  std::string dropFile(144, ' ');
  dropFile.replace(84, 10, "JOHN SMITH");
  directory.write("PCBOARD.SYS", dropFile);
}

// The arguments of a run for `door`, as a BBS batch file gives them.
inline std::vector<std::string> runArguments(const TempDirectory& directory, int door) {
  return {std::to_string(door), directory.path().string(), directory / "PCBOARD.SYS"};
}

inline long timesUsed(const std::string& database, int door) {
  const std::string text = database.substr(static_cast<std::size_t>(door) * kRecordLength + 2, 54);
  auto byte = [&](std::size_t position) { return static_cast<unsigned char>(text[position - 1]); };
  return 10000L * byte(48) + 100L * byte(49) + byte(50);
}

// Every record of `after` is whole and is either its record in `before` or, for
// door `door` only, that record used once more by JOHN SMITH. Where a killed run
// left ZEL.DAT's journal behind (`journalPending`), the next opening completes
// the record it holds: one other door may then be used once more too.
inline void expectOldOrNewRecords(const std::string& before, const std::string& after, int door,
                                  bool journalPending = false) {
  ASSERT_EQ(after.size(), before.size()) << "ZEL.DAT changed its size";
  int completed = 0;
  for (std::size_t offset = 0; offset < before.size(); offset += kRecordLength) {
    const std::string old = before.substr(offset, kRecordLength);
    const std::string now = after.substr(offset, kRecordLength);
    if (now == old) continue;
    const int number = static_cast<int>(offset / kRecordLength);
    if (number != door) {
      ASSERT_TRUE(journalPending && ++completed == 1) << "a record the run does not use changed";
    }
    EXPECT_EQ(now.substr(0, 27), old.substr(0, 27)) << "length or description torn";
    EXPECT_EQ(now.substr(27, 22), "JOHN SMITH            ") << "last user torn";
    EXPECT_EQ(timesUsed(after, number), timesUsed(before, number) + 1) << "times used torn";
  }
}

// The menu callers read is `before` as it was, or a complete menu in its place:
// the same size (no field changes its width), the same start, the table end last.
inline void expectWholeMenu(const std::string& before, const std::string& after) {
  if (after == before) return;
  EXPECT_EQ(after.size(), before.size()) << "menu cut short or grown";
  EXPECT_EQ(after.substr(0, 5), "@CLS@");
  ASSERT_GE(after.size(), kTableEnd.size());
  EXPECT_EQ(after.substr(after.size() - kTableEnd.size()), kTableEnd) << "menu not complete";
}

}  // namespace zel::testing
