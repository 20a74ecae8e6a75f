// zel-setup and the sysop's menu template: config takes only a template a run can
// fill in, check says what a run would meet in one, and the menu comes from it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "setup/setup_program_fixture.h"

namespace zel {
namespace {

using testing::SetupProgramTest;
using Json = nlohmann::json;

using TemplateProgramTest = SetupProgramTest;

const std::string kGood = "@CLS@@0E@THE DUNGEON {page}/{pages}\r\n{door:>3} {description}\r\n";

TEST_F(TemplateProgramTest, ConfigRefusesATemplateARunCouldNotFillInAndTakesAGoodOne) {
  ASSERT_EQ(setup({"init", dir(), "--door", "Chess"}).exitStatus, 0);
  const std::string before = directory.read("ZEL.CFG");
  const std::string menuBefore = directory.read("DOORS.MNU");
  directory.write("FIELD.TPL", "HEAD\r\n{door} {descripton}\r\n");
  directory.write("NOROW.TPL", "THE DUNGEON {title}\r\n");
  directory.write("LONG.TPL", "{door}\r\n" + std::string(32767, '-') + "{total}\r\n");
  const struct {
    std::string file;
    const char* says;
  } refusals[] = {
      {"FIELD.TPL",
       "FIELD.TPL: line 2 holds {descripton}, which is no field here; the nearest is "
       "{description}; every run would write ZEL's own table instead and log error 2"},
      {"NOROW.TPL", "no line holds a field of a row, such as {door}"},
      {"LONG.TPL", "line 2 could be 32782 characters long"},
      {"MISSING.TPL", "not found"},
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.file);
    const auto result = setup({"config", dir(), "menu-template", dir() + "/" + refusal.file});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.standardError.find(refusal.says), std::string::npos) << result.standardError;
    EXPECT_EQ(directory.read("ZEL.CFG"), before);
    EXPECT_EQ(directory.read("DOORS.MNU"), menuBefore);
  }
  EXPECT_EQ(setup({"config", dir(), "rows-per-page", "0"}).exitStatus, 1);

  // A good one is taken, and the menu is rewritten from it at once.
  directory.write("MENU.TPL", kGood);
  const auto taken = setup({"config", dir(), "menu-template", "MENU.TPL"});
  ASSERT_EQ(taken.exitStatus, 0) << taken.standardError;
  EXPECT_EQ(directory.read("ZEL.CFG"),
            before + "MENU-TEMPLATE=" + testing::shownPath(dir() + "/MENU.TPL") + "\r\n");
  EXPECT_EQ(directory.read("DOORS.MNU"), "@CLS@@0E@THE DUNGEON 1/1\r\n  1 Chess\r\n");
  ASSERT_EQ(setup({"config", dir(), "rows-per-page", "5"}).exitStatus, 0);
  EXPECT_EQ(setup({"config", dir(), "rows-per-page"}).standardOutput, "5\n");
}

TEST_F(TemplateProgramTest, CheckReportsWhatARunWouldMeetInTheTemplate) {
  ASSERT_EQ(setup({"init", dir(), "--door", "Chess"}).exitStatus, 0);
  EXPECT_EQ(setup({"check", dir()}).standardOutput.find("menu-template"), std::string::npos);
  directory.write("MENU.TPL", kGood);
  ASSERT_EQ(setup({"config", dir(), "menu-template", "MENU.TPL"}).exitStatus, 0);
  const auto fine = setup({"check", dir()});
  EXPECT_EQ(fine.exitStatus, 0) << fine.standardOutput;
  EXPECT_NE(fine.standardOutput.find("a template, can be filled in"), std::string::npos)
      << fine.standardOutput;

  // Spoiled after config took it: check finds it, and so does the next run.
  directory.write("MENU.TPL", "{door} {dor}\r\n");
  const auto found = setup({"check", dir(), "--json"});
  EXPECT_EQ(found.exitStatus, 1);
  bool reported = false;
  const Json report = Json::parse(found.standardOutput);
  for (const auto& finding : report["findings"]) {
    if (finding["subject"] != "menu-template") continue;
    reported = true;
    EXPECT_EQ(finding["level"], "problem");
    const std::string text = finding["text"];
    EXPECT_NE(text.find("line 1 holds {dor}, which is no field here; the nearest is {door}: a run "
                        "writes the file in ZEL's own table instead, then logs error 2"),
              std::string::npos)
        << text;
  }
  EXPECT_TRUE(reported) << found.standardOutput;
}

}  // namespace
}  // namespace zel
