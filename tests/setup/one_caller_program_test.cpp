// One caller, one name: a board whose nodes write different drop files, counted as
// one caller by CALLER-NAME or by zel-setup callers --same, and names hidden from
// the lists, the page and stats' rankings without a byte of ZEL.DAT or USAGE.LOG
// changing.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "setup/setup_program_fixture.h"
#include "support/drop_files.h"

namespace zel::testing {
namespace {

class OneCallerTest : public SetupProgramTest {
 protected:
  // ALICE ADAMS, handle Wildcat: node 1's board writes door32.sys, node 2's DOOR.SYS.
  void SetUp() override {
    ASSERT_EQ(setup({"init", dir(), "--door", "Chess"}).exitStatus, 0);
    for (const auto& [name, value] : {std::pair<std::string, std::string>{"history", "on"},
                                      {"top-players", dir() + "/TOPP.ANS"},
                                      {"web", dir() + "/index.html"}})
      ASSERT_EQ(setup({"config", dir(), name, value}).exitStatus, 0);
    std::filesystem::create_directories(directory.path() / "n1");
    std::filesystem::create_directories(directory.path() / "n2");
    Lines door32 = door32Sys();
    door32[5] = "ALICE ADAMS";
    door32[6] = "Wildcat";
    directory.write("n1/door32.sys", joinedLines(door32, "\r\n"));
    Lines doorSys = doorSys52();
    doorSys[9] = "ALICE ADAMS";
    doorSys[35] = "Wildcat";
    doorSys[3] = "2";
    directory.write("n2/DOOR.SYS", joinedLines(doorSys, "\r\n"));
    directory.write("n1/USERINFO.DAT", "SYSOP\r\n");
  }
  void runs() {
    // The sysop first: the last use is ZEL.DAT's last user, which the menu and the page
    // show as it is.
    for (const char* file : {"n1/USERINFO.DAT", "n1/door32.sys", "n2/DOOR.SYS", "n1/door32.sys"})
      ASSERT_EQ(zel({"1", dir(), dir() + "/" + file}).exitStatus, 0);
  }
  // The callers every list, the page and stats rank.
  void expectRanked(const std::vector<std::string>& ranked, const std::string& absent) {
    ASSERT_EQ(setup({"bulletins", dir()}).exitStatus, 0);
    ASSERT_EQ(setup({"web", dir(), dir() + "/page.html"}).exitStatus, 0);
    const auto stats = setup({"stats", dir(), "--view", "callers", "--json"});
    ASSERT_EQ(stats.exitStatus, 0) << stats.standardError;
    const auto json = nlohmann::json::parse(stats.standardOutput);
    ASSERT_EQ(json["rows"].size(), ranked.size()) << stats.standardOutput;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
      EXPECT_EQ(json["rows"][i]["caller"], ranked[i]);
      for (const char* file : {"TOPP.ANS", "page.html", "index.html"})
        EXPECT_NE(directory.read(file).find(ranked[i]), std::string::npos) << file;
    }
    EXPECT_EQ(directory.read("TOPP.ANS").find(absent), std::string::npos);
    // The doors' last user is ZEL.DAT's, as the menu shows it.
    std::string page = directory.read("page.html");
    const std::string lastUser = "data-label=\"Last User\" class=\"f10\">" + absent + "<";
    for (std::size_t at; (at = page.find(lastUser)) != std::string::npos;)
      page.erase(at, lastUser.size());
    EXPECT_EQ(page.find(absent), std::string::npos) << page;
  }
};

TEST_F(OneCallerTest, CallerNameRealReadsOneNameOnEveryNode) {
  ASSERT_EQ(setup({"config", dir(), "caller-name", "real"}).exitStatus, 0);
  runs();
  expectRanked({"ALICE ADAMS", "SYSOP"}, "Wildcat");
}

TEST_F(OneCallerTest, SameCountsTheHandleAsTheRealNameAndHideLeavesANameOut) {
  runs();
  const auto listed = setup({"callers", dir()});
  EXPECT_NE(listed.standardOutput.find("Wildcat                      2"), std::string::npos)
      << listed.standardOutput;
  const std::string database = directory.read("ZEL.DAT"), history = directory.read("USAGE.LOG");

  const auto same = setup({"callers", dir(), "--same", "Wildcat", "ALICE ADAMS"});
  ASSERT_EQ(same.exitStatus, 0) << same.standardError;
  EXPECT_NE(directory.read("ZEL.CFG").find("\r\nSAME=Wildcat|ALICE ADAMS\r\n"), std::string::npos);
  expectRanked({"ALICE ADAMS", "SYSOP"}, "Wildcat");

  ASSERT_EQ(setup({"callers", dir(), "--hide", "SYSOP"}).exitStatus, 0);
  expectRanked({"ALICE ADAMS"}, "SYSOP");
  const auto stats = setup({"stats", dir(), "--view", "callers"});
  EXPECT_NE(stats.standardOutput.find("Left out of the ranking: 1 use by 1 hidden name"),
            std::string::npos)
      << stats.standardOutput;
  EXPECT_NE(stats.standardOutput.find(": 4 uses in all"), std::string::npos);  // totals keep it
  EXPECT_EQ(directory.read("ZEL.DAT"), database);
  EXPECT_EQ(directory.read("USAGE.LOG"), history);

  // Undone, each name is its own caller again; the file keeps no empty rule.
  ASSERT_EQ(setup({"callers", dir(), "--unsame", "Wildcat"}).exitStatus, 0);
  ASSERT_EQ(setup({"callers", dir(), "--unhide", "SYSOP"}).exitStatus, 0);
  EXPECT_EQ(directory.read("ZEL.CFG").find("SAME="), std::string::npos);
  EXPECT_EQ(directory.read("ZEL.CFG").find("HIDE="), std::string::npos);
  const auto again = setup({"stats", dir(), "--view", "callers", "--json"});
  EXPECT_EQ(nlohmann::json::parse(again.standardOutput)["rows"].size(), 3u);
  EXPECT_EQ(setup({"callers", dir(), "--hide", "A", "--unhide", "B"}).exitStatus, 2);
}

}  // namespace
}  // namespace zel::testing
