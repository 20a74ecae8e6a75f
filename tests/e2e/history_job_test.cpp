// The usage history through build/zel: a directory that asks for it gets one line
// for each use counted, agreeing with ZEL.DAT; every other directory gets nothing.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/door_job_files.h"
#include "support/drop_files.h"

namespace zel {
namespace {

using testing::database;
using testing::doorText;
using testing::joinedLines;
using testing::kCrLf;
using testing::ProgramResult;
using testing::ZelDirectory;

// Runs the real program in a scratch directory and checks the USAGE.LOG it leaves behind. Each
// test writes ZEL.CFG through configureWith, then ZEL.DAT and a drop file, and only then starts
// the run. The history is split by linesOf, and each line is compared with a ZEL.DAT record by
// expectStampOfRecord, so the two files have to agree on the time of a use. The remaining tests
// cover a directory that does not ask for a history and one where the history cannot be written.
const std::string kHeading = "date,time,door,node,caller,ZEL usage log format 1\r\n";

// Fifteen lines of the default dialect, an empty line 16 and then `after`.
void configureWith(const ZelDirectory& zel, const std::vector<std::string>& after) {
  std::vector<std::string> lines{"WILDCAT", zel.path + "/DOORS.TXT"};
  lines.resize(16);
  lines.insert(lines.end(), after.begin(), after.end());
  zel.configure(lines);
}

// A line end closes a line and does not open another: "a\r\nb\r\n" and "a\r\nb" both give two
// lines, and empty text gives none. Without a further line end, `end` is npos and substr cuts the
// oversized length down to what is left.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find(kCrLf, at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 2;
  }
  return lines;
}

// The line of one use is stamped with the record's own reading of the clock: its
// year is this one, its month, day, hour and minute those of ZEL.DAT.
void expectStampOfRecord(const std::string& line, const std::string& zelDat, int door,
                         const std::string& rest) {
  static const std::regex stamp(R"((\d{4})-(\d\d)-(\d\d),(\d\d):(\d\d):(\d\d),(.*))");
  std::smatch parts;
  ASSERT_TRUE(std::regex_match(line, parts, stamp)) << line;
  // Records are 56 bytes and door 1 starts at byte 56; the text begins two bytes into the record.
  // Positions in byte() count from 1, so for door 2 `text` is 114 and byte(53), the month, is
  // zelDat[166].
  const std::size_t text = static_cast<std::size_t>(door) * 56 + 2;
  auto byte = [&](std::size_t position) {
    return static_cast<int>(static_cast<unsigned char>(zelDat[text + position - 1]));
  };
  const std::time_t now = std::time(nullptr);
  const int year = std::localtime(&now)->tm_year + 1900;
  // One year of slack lets the test pass when New Year falls between the run and this check.
  EXPECT_LE(std::abs(std::stoi(parts[1]) - year), 1);
  EXPECT_EQ(std::stoi(parts[2]), byte(53));
  EXPECT_EQ(std::stoi(parts[3]), byte(54));
  EXPECT_EQ(std::stoi(parts[4]), byte(51));
  EXPECT_EQ(std::stoi(parts[5]), byte(52));
  // The seconds have no counterpart among the record bytes read here, so only their range is
  // checked.
  EXPECT_LT(std::stoi(parts[6]), 60);
  EXPECT_EQ(parts[7], rest);
}

TEST(HistoryJob, EachRunAppendsTheUseItCountsWithTheDropFilesNode) {
  ZelDirectory zel;
  configureWith(zel, {"HISTORY=ON"});
  zel.directory.write("ZEL.DAT", database({doorText("Chess Club"), doorText("Trade Routes")}));
  zel.directory.write("DOOR.SYS", joinedLines(testing::doorSys52(), "\r\n"));
  std::vector<std::string> dorinfo = testing::dorinfoDef();
  dorinfo[6] = "ANN";
  // The quotes and the comma would break a plain comma-separated field. The expected line has each
  // quote as the four characters \x22 and leaves the comma and apostrophe alone inside the quoted
  // name.
  dorinfo[7] = "\"ACE\", O'NEIL";
  zel.directory.write("DORINFO3.DEF", joinedLines(dorinfo, "\r\n"));

  // ZEL.DAT is kept after every run because the third run stamps door 2 again, which would replace
  // the time that the first history line must match.
  std::vector<std::string> zelDats;
  for (const auto& [door, file] : std::vector<std::pair<std::string, std::string>>{
           {"2", "DOOR.SYS"}, {"1", "DORINFO3.DEF"}, {"2", "DOOR.SYS"}}) {
    const ProgramResult result = zel.run(door, file);
    ASSERT_EQ(result.exitStatus, 0) << result.standardOutput;
    zelDats.push_back(zel.directory.read("ZEL.DAT"));
  }
  EXPECT_FALSE(zel.directory.exists("ERROR.LOG"));
  const std::string history = zel.directory.read("USAGE.LOG");
  // The heading is cut off once and exactly three lines must remain, so a heading repeated by a
  // later run would fail the count.
  ASSERT_EQ(history.substr(0, kHeading.size()), kHeading);
  const std::vector<std::string> lines = linesOf(history.substr(kHeading.size()));
  ASSERT_EQ(lines.size(), 3u) << history;
  // DOOR.SYS states node 1 on its line 4.
  expectStampOfRecord(lines[0], zelDats[0], 2, "2,1,\"John Smith\"");
  expectStampOfRecord(lines[1], zelDats[1], 1, "1,3,\"ANN \\x22ACE\\x22, O'NEIL\"");
  expectStampOfRecord(lines[2], zelDats[2], 2, "2,1,\"John Smith\"");
  // Checked separately, since linesOf gives the same result with or without the last line end.
  EXPECT_EQ(history.substr(history.size() - 2), kCrLf);
}

TEST(HistoryJob, WithoutHistoryOnADirectoryGetsNoFileAndTheSameBytes) {
  // The cases pin down that the word needs its equals sign, that a later line overrides an earlier
  // one, and that a value other than ON leaves the history off.
  const struct {
    const char* what;
    std::vector<std::string> after;
  } cases[] = {
      {"sixteen lines", {}},
      {"notes after line 16", {"HISTORY is wanted one day", "history on"}},
      {"off", {"HISTORY=OFF"}},
      {"on, then off", {"HISTORY=ON", "HISTORY=off"}},
      {"neither word", {"HISTORY=YES"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ZelDirectory zel;
    configureWith(zel, c.after);
    zel.directory.write("ZEL.DAT", database({doorText("Chess Club")}));
    zel.directory.write("USERINFO.DAT", "John Smith\r\n");
    const ProgramResult result = zel.run("1", "USERINFO.DAT");
    ASSERT_EQ(result.exitStatus, 0);
    EXPECT_FALSE(zel.directory.exists("USAGE.LOG"));
    EXPECT_FALSE(zel.directory.exists("ERROR.LOG"));
    // Counting the entries also catches a stray file under a name that the two checks above do not
    // look for.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(zel.directory.path()))
      ++files;
    EXPECT_EQ(files, 4u);  // ZEL.CFG, ZEL.DAT, USERINFO.DAT, DOORS.TXT
  }
}

TEST(HistoryJob, AHistoryThatCannotBeWrittenCostsNoCountAndIsLogged) {
  ZelDirectory zel;
  configureWith(zel, {"HISTORY=ON"});
  zel.directory.write("ZEL.DAT", database({doorText("Chess Club")}));
  zel.directory.write("USERINFO.DAT", "John Smith\r\n");
  zel.directory.write("DOORS.TXT", "the old menu");
  // A directory of that name makes opening the file for writing fail whatever the user's
  // permissions are, so the test also works as root.
  std::filesystem::create_directory(zel.directory.path() / "USAGE.LOG");

  const ProgramResult result = zel.run("1", "USERINFO.DAT");
  EXPECT_EQ(result.exitStatus, 0);
  // Counted: one use by John Smith.
  EXPECT_EQ(zel.directory.read("ZEL.DAT").substr(56 + 2 + 25, 25),
            testing::padded("John Smith", 22) + std::string("\x00\x00\x01", 3));
  const std::string log = zel.directory.read("ERROR.LOG");
  EXPECT_NE(log.find("  Error in ZEL:  75\r\nPath/File Access Error\r\n"), std::string::npos)
      << log;
  EXPECT_NE(result.standardOutput.find(" Error:  Path/File Access Error"), std::string::npos);
  // The run ended there, before the menu.
  EXPECT_EQ(zel.directory.read("DOORS.TXT"), "the old menu");
}

}  // namespace
}  // namespace zel
