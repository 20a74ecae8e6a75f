// Whole runs through build/zel in the pipe and ANSI dialects: the menu as a board
// that reads pipe codes, or any board showing a plain ANSI file, receives it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "support/door_job_files.h"
#include "support/png_size.h"

namespace zel {
namespace {

using testing::database;
using testing::doorText;
using testing::kCrLf;
using testing::padded;
using testing::pngSize;
using testing::ProgramResult;
using testing::rule;
using testing::twoDigits;
using testing::ZelDirectory;

const std::string kEscape = "\x1B";

// The table's frame lines with `frame` before and `reset` after each.
std::string topBorder(const std::string& frame, const std::string& reset) {
  return frame + "\xDA" + rule(4) + "\xC2" + rule(25) + "\xC2" + rule(23) + "\xC2" + rule(10) +
         "\xC2" + rule(11) + "\xBF" + reset + kCrLf;
}
std::string separator(const std::string& frame, const std::string& reset) {
  return frame + "\xC3" + rule(4) + "\xC5" + rule(25) + "\xC5" + rule(23) + "\xC5" + rule(10) +
         "\xC5" + rule(11) + "\xB4" + reset + kCrLf;
}
std::string bottomBorder(const std::string& frame, const std::string& reset) {
  return frame + "\xC0" + rule(4) + "\xC1" + rule(25) + "\xC1" + rule(23) + "\xC1" + rule(10) +
         "\xC1" + rule(11) + "\xD9" + reset + kCrLf;
}

// "hh:mm mm-dd" of door `door`'s last use as ZEL.DAT holds it.
std::string lastUse(const std::string& zelDat, int door) {
  const std::size_t at = static_cast<std::size_t>(door) * 56 + 2 + 50;
  auto field = [&](std::size_t i) { return twoDigits(static_cast<unsigned char>(zelDat[at + i])); };
  return field(0) + ":" + field(1) + " " + field(2) + "-" + field(3);
}

TEST(DialectJob, APipeMenuTranslatesTheColoursAndDisarmsTheCaller) {
  ZelDirectory zel;
  // Attributes in either "@" form become pipe codes; the sysop's own pipe code stays.
  zel.configure({"Pipe", zel.path + "/DOORS.PIP", "@X0E", "@09@", "", "", "", "", "", "@X0b", "|07",
                 "", "", "", ""});
  const std::string caller = "|12Red@X0C%s\x1B[5m";
  zel.directory.write("USERINFO.DAT", caller + kCrLf);
  zel.directory.write("ZEL.DAT", database({doorText("Chess Club"), "DELETED"}));
  const ProgramResult result = zel.run("1", "USERINFO.DAT");
  ASSERT_EQ(result.exitStatus, 0) << result.standardOutput;

  const std::string zelDat = zel.directory.read("ZEL.DAT");
  EXPECT_EQ(zelDat.substr(56 + 2 + 25, 22), padded(caller, 22));  // kept as read
  const std::string reset = "|15|16", frame = "|09|16", bar = frame + "\xB3";
  EXPECT_EQ(zel.directory.read("DOORS.PIP"),
            "|CL|PO|12|16ZEL v1.0 - |11|16WYN Software    |15|16|14|16" + reset + kCrLf +
                "|PO|03|16Compiled 01-02-93 5:46am : WYN Software " + kCrLf +
                topBorder(frame, reset) + bar + " ## " + bar + "Description of Door      " + bar +
                "Last User              " + bar + "Times Used" + bar + "Last Used  " + bar + reset +
                kCrLf + separator(frame, reset) + bar + "|11|16   1" + bar +
                "|07Chess Club               " + bar + padded("!12Red\x86X0C%s [5m", 23) + bar +
                "         1" + bar + lastUse(zelDat, 1) + bar + reset + kCrLf +
                bottomBorder(frame, reset));
}

TEST(DialectJob, AnAnsiMenuEndsWithItsRecordAndRendersAsTheLinesItCounts) {
  ZelDirectory zel;
  zel.configure({"ANSI", zel.path + "/DOORS.ANS", "@X0E", "@X09", "@X0F", "@X0F", "@X0F", "@X0F",
                 "@X0F", "@X0B", "@X0A", "@X0E", "@X0D", "@X07", "@X07"});
  // A caller full of what boards and terminals read as codes.
  zel.directory.write("USERINFO.DAT", "@X0C|15%\x1B[2J\x1B[31m@|%" + kCrLf);
  std::vector<std::string> doors;
  for (int door = 1; door <= 20; ++door) doors.push_back(doorText("Door " + std::to_string(door)));
  zel.directory.write("ZEL.DAT", database(doors));
  const std::time_t before = std::time(nullptr);
  const ProgramResult result = zel.run("17", "USERINFO.DAT");
  const std::time_t after = std::time(nullptr);
  ASSERT_EQ(result.exitStatus, 0) << result.standardOutput;

  const std::string menu = zel.directory.read("DOORS.ANS");
  const std::string start = kEscape + "[0m" + kEscape + "[2J" + kEscape + "[H";
  ASSERT_EQ(menu.substr(0, start.size()), start);
  const std::size_t end = menu.size() - 129;
  ASSERT_EQ(menu[end], '\x1A');
  const std::string table = menu.substr(0, end);
  // Two pages with no pause between them: the first page's bottom border is
  // followed straight by the second title line.
  const std::string reset = kEscape + "[0;1;37;40m", frame = kEscape + "[0;1;34;40m";
  EXPECT_NE(table.find(bottomBorder(frame, reset) + kEscape + "[0;1;31;40mZEL v1.0 - "),
            std::string::npos);
  EXPECT_EQ(table.find('|'), std::string::npos);
  EXPECT_EQ(table.find('@'), std::string::npos);
  EXPECT_EQ(table.find('%'), std::string::npos);
  EXPECT_NE(
      table.find(frame + "\xB3" + kEscape + "[0;1;33;40m" + "\x86X0C!15\xF6 [2J [31m\x86!\xF6  "),
      std::string::npos);

  // The record: this file's size, 80 columns, and its lines.
  int lines = 0;
  for (std::size_t at = table.find(kCrLf); at != std::string::npos; at = table.find(kCrLf, at + 2))
    ++lines;
  EXPECT_EQ(lines, 5 + 16 + 1 + 5 + 4 + 1);
  const std::string sauce = menu.substr(end + 1);
  EXPECT_EQ(sauce.substr(0, 7), "SAUCE00");
  std::string dates[2];
  for (int i = 0; i < 2; ++i) {
    std::tm local{};
    const std::time_t t = i == 0 ? before : after;
    local = *std::localtime(&t);
    char text[9];
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    dates[i] = text;
  }
  EXPECT_TRUE(sauce.substr(82, 8) == dates[0] || sauce.substr(82, 8) == dates[1]);
  EXPECT_EQ(sauce.substr(90, 4), std::string({static_cast<char>(end & 0xFF),
                                              static_cast<char>((end >> 8) & 0xFF), 0, 0}));
  EXPECT_EQ(sauce.substr(96, 4), std::string({'\x50', '\0', static_cast<char>(lines), '\0'}));

  // A real ANSI reader takes the record's width and draws exactly the lines counted:
  // nothing in the caller's name moved its cursor.
  const std::string png = zel.path + "/menu.png";
  const std::string command =
      "ansilove -t ans -o " + png + " " + zel.path + "/DOORS.ANS >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const auto [width, height] = pngSize(zel.directory.read("menu.png"));
  EXPECT_EQ(width, 80u * 8);
  EXPECT_EQ(height, static_cast<unsigned>(lines) * 16);
}

}  // namespace
}  // namespace zel
