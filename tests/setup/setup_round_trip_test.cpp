// zel-setup and zel together, as a new sysop meets them: a ZEL directory made by
// init, callers through the doors, the listing and the menu that result.
#include <gtest/gtest.h>

#include <ctime>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <thread>

#include "setup/setup_program_fixture.h"

namespace zel::testing {
namespace {

// The drop file of a caller: PCBOARD.SYS with the name at offset 84, or a text
// file whose first line is the name.
std::string callerFile(bool pcb, const std::string& name) {
  if (!pcb) return name + "\r\nSECOND LINE\r\n";
  // Blanks fill the 144 bytes, and replace() overwrites as many of them as the name is long, so
  // the size stays the same and the name is padded. This holds for names of up to 60 bytes.
  std::string bytes(144, ' ');
  bytes.replace(84, name.size(), name);
  return bytes;
}

// "HH:MM" and "MM-DD" of the local time, as ZEL.DAT keeps a last use.
std::pair<std::string, std::string> minuteAndDay(std::time_t when) {
  // localtime() returns a pointer to storage that its next call reuses, so the result is copied at
  // once. Call this from one thread at a time.
  const std::tm local = *std::localtime(&when);
  char time[8], date[8];
  std::strftime(time, sizeof time, "%H:%M", &local);
  std::strftime(date, sizeof date, "%m-%d", &local);
  return {time, date};
}

using RoundTripTest = SetupProgramTest;

// Callers take doors 1, 2 and 1, so door 1 must end with two uses and the third caller's name,
// door 2 with one use and the second's. The listing reads this from ZEL.DAT and the preview from
// the menu file. No zel-setup command rewrites the menu in between, so the names in it come from
// zel's own runs.
TEST_F(RoundTripTest, ThreeCallersOnTwoDoorsShowInTheListingAndTheMenu) {
  for (const std::string dialect : {"pcb", "default", "pipe", "ansi"}) {
    SCOPED_TRACE(dialect);
    const bool pcb = dialect == "pcb";
    const std::string zelDirectory = dir() + "/" + dialect;
    // A directory for each dialect keeps the rounds apart, so no init needs --force.
    std::filesystem::create_directory(zelDirectory);
    ASSERT_EQ(setup({"init", zelDirectory, "--dialect", dialect, "--door", "Chess Club", "--door",
                     "Trivia Tower"})
                  .exitStatus,
              0);
    const std::string names[] = {"ALICE ADAMS", "Bob Brown", "CAROL CRANE"};
    const int doors[] = {1, 2, 1};
    const std::time_t before = std::time(nullptr);
    for (int i = 0; i < 3; ++i) {
      const std::string caller = zelDirectory + "/CALLER" + std::to_string(i);
      // write() takes a name relative to the test's directory, while zel gets the full path; the
      // substr() cuts off that directory and the slash after it.
      directory.write(caller.substr(dir().size() + 1), callerFile(pcb, names[i]));
      const auto run = zel({std::to_string(doors[i]), zelDirectory, caller});
      ASSERT_EQ(run.exitStatus, 0);
      ASSERT_EQ(run.standardOutput.find("Error"), std::string::npos) << run.standardOutput;
    }
    std::set<std::pair<std::string, std::string>> possible;
    // A second's grace either side: the run's clock and this one may round a
    // moment at a minute's edge differently.
    const std::time_t after = std::time(nullptr);
    // Going through the seconds one by one also covers runs that cross a minute or midnight. The
    // set keeps one entry for each pair of minute and day.
    for (std::time_t t = before - 1; t <= after + 1; ++t) possible.insert(minuteAndDay(t));

    const auto listed = setup({"list", zelDirectory, "--json"});
    ASSERT_EQ(listed.exitStatus, 0) << listed.standardError;
    // Each last use fell within the runs; then the rest of the listing is exact.
    nlohmann::json json = nlohmann::json::parse(listed.standardOutput);
    for (auto& door : json["doors"]) {
      EXPECT_TRUE(possible.count({door["lastTime"], door["lastDate"]})) << door.dump();
      // The times depend on the clock and have been checked, so they are taken out to let the
      // remaining fields be compared exactly.
      door.erase("lastTime");
      door.erase("lastDate");
    }
    // As a JSON value the path gets its quotes from dump(), which also escapes the backslashes of
    // a Windows path.
    nlohmann::json database = shownPath(zelDirectory + "/ZEL.DAT");
    EXPECT_EQ(json, nlohmann::json::parse(R"({"database": )" + database.dump() + R"(,
        "recordCount": 3, "doors": [
          {"number": 1, "description": "Chess Club", "lastUser": "CAROL CRANE", "timesUsed": 2,
           "deleted": false, "damaged": false},
          {"number": 2, "description": "Trivia Tower", "lastUser": "Bob Brown", "timesUsed": 1,
           "deleted": false, "damaged": false}]})"));

    const auto preview =
        setup({"preview", zelDirectory + (dialect == "ansi" ? "/DOORS.ANS" : "/DOORS.MNU")});
    ASSERT_EQ(preview.exitStatus, 0) << preview.standardError;
    EXPECT_EQ(
        preview.standardOutput.substr(0, 28),
        "ZEL v1.0 - WYN " + std::string(dialect == "default" ? "SOFTWARE" : "Software") + "    \n");
    // The bars here are box-drawing characters of three bytes each in UTF-8, none of which is the
    // ASCII "|", so the search for leftover pipe codes below does not stop at them.
    EXPECT_NE(preview.standardOutput.find("\n│   1│Chess Club               │CAROL CRANE     "
                                          "       │         2│"),
              std::string::npos)
        << preview.standardOutput;
    // No code is left over, nor an ANSI file's record.
    EXPECT_EQ(preview.standardOutput.find_first_of("@|\x1B"), std::string::npos)
        << preview.standardOutput;
    EXPECT_EQ(preview.standardOutput.find("SAUCE"), std::string::npos);
    const std::string tableEnd =
        "\n└────┴─────────────────────────┴───────────────────────┴──────────┴───────────┘\n";
    // Sizes are unsigned: with output shorter than the expected end, the subtraction below would
    // wrap around and substr() would throw.
    ASSERT_GE(preview.standardOutput.size(), tableEnd.size());
    EXPECT_EQ(preview.standardOutput.substr(preview.standardOutput.size() - tableEnd.size()),
              tableEnd);
  }
}

// The two menus have the same table and differ in their codes, so both share the expected text
// after the first line. Codes for colours and pauses vanish, and the page break becomes a line
// holding only a form feed.
TEST_F(RoundTripTest, PreviewWritesPlainTextInBothDialectsAndBothCharacterSets) {
  // A page break between two small tables, as zel writes one after sixteen doors.
  const std::string pcbMenu =
      "@CLS@@POFF@@X0CZEL v1.0 - @X0BWYN Software    @X0F@X0F@X0F\r\n"
      "@POFF@@X03Compiled 01-02-93 5:46am : WYN Software \r\n"
      "@X09\xDA\xC4\xC4\xC4\xC4\xBF@X0F\r\n"
      "@X09\xB3@X0F   1@X09\xB3@X0F\r\n"
      "@X09\xC0\xC4\xC4\xC4\xC4\xD9@X0F\r\n"
      "@MORE@\r\n"
      "@X09\xB3@X0F  17@X09\xB3@X0F\r\n";
  const std::string defaultMenu =
      "@CLS@@NOPAUSE@@0C@ZEL v1.0 - @0B@WYN SOFTWARE    @0F@@0F@@0F@\r\n"
      "@NOPAUSE@@03@Compiled 01-02-93 5:46am : WYN Software \r\n"
      "@09@\xDA\xC4\xC4\xC4\xC4\xBF@0F@\r\n"
      "@09@\xB3@0F@   1@09@\xB3@0F@\r\n"
      "@09@\xC0\xC4\xC4\xC4\xC4\xD9@0F@\r\n"
      "@PAUSE@\r\n"
      "@09@\xB3@0F@  17@09@\xB3@0F@\r\n";
  const std::string utf8Rest =
      "Compiled 01-02-93 5:46am : WYN Software \n"
      "┌────┐\n│   1│\n└────┘\n\f\n│  17│\n";
  // Outside a UTF-8 locale the frame's CP437 bytes pass through as they are, one byte for each
  // character.
  const std::string rawRest =
      "Compiled 01-02-93 5:46am : WYN Software \n"
      "\xDA\xC4\xC4\xC4\xC4\xBF\n\xB3   1\xB3\n\xC0\xC4\xC4\xC4\xC4\xD9\n\f\n\xB3  17\xB3\n";
  struct Case {
    const char* name;
    const std::string& menu;
    std::string locale;
    std::string output;
  };
  const Case cases[] = {
      {"pcb, UTF-8", pcbMenu, "LC_ALL=C.UTF-8", "ZEL v1.0 - WYN Software    \n" + utf8Rest},
      {"pcb, bytes", pcbMenu, "LC_ALL=C", "ZEL v1.0 - WYN Software    \n" + rawRest},
      {"default, UTF-8", defaultMenu, "LC_ALL=C.UTF-8", "ZEL v1.0 - WYN SOFTWARE    \n" + utf8Rest},
      {"default, bytes", defaultMenu, "LC_ALL=C", "ZEL v1.0 - WYN SOFTWARE    \n" + rawRest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    directory.write("MENU", c.menu);
    // The list replaces the fixture's default environment, so the character set depends on this
    // case's locale alone.
    const auto result = setup({"preview", "MENU"}, {c.locale});
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(result.standardOutput, c.output);
  }
  const auto missing = setup({"preview", "NONE"});
  EXPECT_EQ(missing.exitStatus, 1);
  EXPECT_EQ(missing.standardError, "zel-setup: NONE: not found\n");
}

// Adders extend the file and rewrite the header's count while callers rewrite door 1. A lost
// update would show as a missing door, a low count of records or fewer than ten uses.
TEST_F(RoundTripTest, DoorsAddedWhileCallersUseADoorLoseNothing) {
  ASSERT_EQ(setup({"init", dir(), "--door", "Chess Club"}).exitStatus, 0);
  directory.write("USERINFO.DAT", "Caller\r\n");
  constexpr int kAdders = 4, kAddsEach = 5, kCallers = 2, kRunsEach = 5;
  std::vector<std::thread> workers;
  // The number is captured by value, because the loop changes it while the threads are already
  // running.
  for (int a = 0; a < kAdders; ++a)
    workers.emplace_back([&, a] {
      for (int i = 0; i < kAddsEach; ++i)
        setup({"add", dir(), "Door " + std::to_string(a) + "-" + std::to_string(i)});
    });
  for (int c = 0; c < kCallers; ++c)
    workers.emplace_back([&] {
      for (int i = 0; i < kRunsEach; ++i) zel({"1", dir(), dir() + "/USERINFO.DAT"});
    });
  // The database is read only after all the programs have ended.
  for (std::thread& worker : workers) worker.join();

  const std::string database = directory.read("ZEL.DAT");
  // The header, Chess Club and 4 * 5 added doors make 22 records. This is below 100, so the
  // count's high digit is 0 and the low one is the number itself.
  const int records = 2 + kAdders * kAddsEach;
  ASSERT_EQ(database.size(), static_cast<std::size_t>(records) * 56);
  EXPECT_EQ(database.substr(0, 4), std::string("\x02\x00\x00", 3) + static_cast<char>(records));
  // Door 1 counted every run: (0, 0, 10).
  EXPECT_EQ(database.substr(56 + 2 + 47, 3),
            std::string("\x00\x00", 2) + char(kCallers * kRunsEach));
  // The order of the new doors depends on how the programs took turns, so they are compared as a
  // set.
  std::set<std::string> added;
  for (int r = 3; r <= records; ++r) {
    // The first added door is record 3, whose text starts at 2 * 56 + 2 = 114.
    const std::string description = database.substr(static_cast<std::size_t>(r - 1) * 56 + 2, 25);
    added.insert(description.substr(0, description.find_last_not_of(' ') + 1));
  }
  std::set<std::string> expected;
  for (int a = 0; a < kAdders; ++a)
    for (int i = 0; i < kAddsEach; ++i)
      expected.insert("Door " + std::to_string(a) + "-" + std::to_string(i));
  // The file has room for exactly 20 added doors and 20 different names are expected, so equal
  // sets also mean that no door was stored twice.
  EXPECT_EQ(added, expected);
}

}  // namespace
}  // namespace zel::testing
