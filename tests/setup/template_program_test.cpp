// zel-setup and the sysop's menu template: config takes only a template a run can
// fill in, check says what a run would meet in one, and the menu comes from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "setup/setup_program_fixture.h"

namespace zel {
namespace {

using testing::SetupProgramTest;
using Json = nlohmann::json;

using TemplateProgramTest = SetupProgramTest;

// The one row line serves as a pattern for each door. {door:>3} right-aligns the number in three
// columns, so door 1 named Chess comes out as "  1 Chess", and a single page turns {page}/{pages}
// into "1/1".
const std::string kGood = "@CLS@@0E@THE DUNGEON {page}/{pages}\r\n{door:>3} {description}\r\n";

TEST_F(TemplateProgramTest, ConfigRefusesATemplateARunCouldNotFillInAndTakesAGoodOne) {
  ASSERT_EQ(setup({"init", dir(), "--door", "Chess"}).exitStatus, 0);
  // Both files are kept as init left them. Each refusal below is compared with these same bytes,
  // so a refused value that changed either file would also fail the cases after it.
  const std::string before = directory.read("ZEL.CFG");
  const std::string menuBefore = directory.read("DOORS.MNU");
  directory.write("FIELD.TPL", "HEAD\r\n{door} {descripton}\r\n");
  directory.write("NOROW.TPL", "THE DUNGEON {title}\r\n");
  // The length reported is the longest a line could become once filled in, not its length in the
  // template. The dashes give 32767 and {total} is counted as 15, though it is written with 7
  // characters, which makes the 32782 expected below.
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
  // Refusing 0 must also leave ZEL.CFG alone, because the comparison after the good template
  // expects the first bytes plus one new line and nothing else.
  EXPECT_EQ(setup({"config", dir(), "rows-per-page", "0"}).exitStatus, 1);

  // A good one is taken, and the menu is rewritten from it at once.
  directory.write("MENU.TPL", kGood);
  const auto taken = setup({"config", dir(), "menu-template", "MENU.TPL"});
  ASSERT_EQ(taken.exitStatus, 0) << taken.standardError;
  // The template was named by a bare file name, but the setting is stored with the directory in
  // front.
  EXPECT_EQ(directory.read("ZEL.CFG"),
            before + "MENU-TEMPLATE=" + testing::shownPath(dir() + "/MENU.TPL") + "\r\n");
  EXPECT_EQ(directory.read("DOORS.MNU"), "@CLS@@0E@THE DUNGEON 1/1\r\n  1 Chess\r\n");
  ASSERT_EQ(setup({"config", dir(), "rows-per-page", "5"}).exitStatus, 0);
  // With no value after its name, config prints the setting instead of changing it.
  EXPECT_EQ(setup({"config", dir(), "rows-per-page"}).standardOutput, "5\n");
}

TEST_F(TemplateProgramTest, CheckReportsWhatARunWouldMeetInTheTemplate) {
  ASSERT_EQ(setup({"init", dir(), "--door", "Chess"}).exitStatus, 0);
  // With no template set, check says nothing about the setting, so the finding looked for later
  // can come only from the template.
  EXPECT_EQ(setup({"check", dir()}).standardOutput.find("menu-template"), std::string::npos);
  directory.write("MENU.TPL", kGood);
  ASSERT_EQ(setup({"config", dir(), "menu-template", "MENU.TPL"}).exitStatus, 0);
  const auto fine = setup({"check", dir()});
  EXPECT_EQ(fine.exitStatus, 0) << fine.standardOutput;
  // check wraps its lines at the terminal's width, and a long path moves the break.
  std::string unwrapped;
  for (const char c : fine.standardOutput) {
    const bool blank = c == ' ' || c == '\n' || c == '\r';
    // Each run of blanks becomes one space and leading blanks are dropped. For "template,\n  can"
    // the newline adds a space, and the two blanks after it are skipped because the text already
    // ends in one.
    if (!blank || (!unwrapped.empty() && unwrapped.back() != ' ')) unwrapped += blank ? ' ' : c;
  }
  EXPECT_NE(unwrapped.find("a template, can be filled in"), std::string::npos)
      << fine.standardOutput;

  // Spoiled after config took it: check finds it, and so does the next run.
  directory.write("MENU.TPL", "{door} {dor}\r\n");
  // The JSON form is parsed for this finding, so its long text can be searched without undoing
  // line wrapping first.
  const auto found = setup({"check", dir(), "--json"});
  EXPECT_EQ(found.exitStatus, 1);
  // Without this flag a report with no menu-template finding would pass, since the loop would skip
  // every entry and compare nothing.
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

TEST_F(TemplateProgramTest, PreviewOfADirectoryShowsTheMenuARunWouldWrite) {
  ASSERT_EQ(setup({"init", dir(), "--door", "Chess"}).exitStatus, 0);
  directory.write("MENU.TPL", kGood);
  // The order matters: the built-in case has to run before the template is set, because the
  // setting stays in the same directory afterwards.
  const struct {
    const char* name;
    std::vector<std::string> settings;
    std::string screen;
  } cases[] = {
      {"built-in",
       {},
       "ZEL v1.0 - WYN SOFTWARE    \n"
       "Compiled 01-02-93 5:46am : WYN Software \n"
       "┌────┬─────────────────────────┬───────────────────────┬──────────┬───────────┐\n"
       "│ ## │Description of Door      │Last User              │Times Used│Last Used  │\n"
       "├────┼─────────────────────────┼───────────────────────┼──────────┼───────────┤\n"
       "│   1│Chess                    │                       │         0│00:00 00-00│\n"
       "└────┴─────────────────────────┴───────────────────────┴──────────┴───────────┘\n"},
      {"templated", {"menu-template", "MENU.TPL"}, "THE DUNGEON 1/1\n  1 Chess\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.settings.empty()) {
      // Config otherwise rewrites the menu at once. With --no-menu DOORS.MNU keeps the built-in
      // table, so a preview that wrote the templated menu would show up as a changed file below.
      std::vector<std::string> config{"config", dir(), "--no-menu"};
      config.insert(config.end(), c.settings.begin(), c.settings.end());
      ASSERT_EQ(setup(config).exitStatus, 0);
    }
    const std::string menuBefore = directory.read("DOORS.MNU");
    // The expected table holds box characters in UTF-8, so the program is run under a UTF-8
    // locale.
    const auto shown = setup({"preview", dir()}, {"LC_ALL=C.UTF-8"});
    EXPECT_EQ(shown.exitStatus, 0) << shown.standardError;
    EXPECT_EQ(shown.standardOutput, c.screen);
    EXPECT_EQ(directory.read("DOORS.MNU"), menuBefore);  // nothing written
  }

  // A file alone, or after DIR, is shown as it is; a DIR that is none is refused.
  directory.write("MENU", "@X0FA file\r\n");
  // The first element spells out its type so that the compiler can deduce the list's element type;
  // the second can then be plain braces.
  for (const std::vector<std::string>& form :
       {std::vector<std::string>{"preview", "MENU"}, {"preview", dir(), "MENU"}}) {
    const auto shown = setup(form);
    EXPECT_EQ(shown.exitStatus, 0) << shown.standardError;
    // The colour code is @X and exactly two hex digits. The "A" after 0F is a hex digit too, but
    // it belongs to the text and must survive.
    EXPECT_EQ(shown.standardOutput, "A file\n");
  }
  // Here DIR is an ordinary file, so the command fails even though the file to show exists.
  const auto refused = setup({"preview", dir() + "/MENU", "MENU"});
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_NE(refused.standardError.find("MENU"), std::string::npos) << refused.standardError;
}

TEST_F(TemplateProgramTest, TheExampleTemplatesAreTakenAndARunWritesThem) {
  // Dialect and setting together decide which output is read back: a menu template gives DOORS.ANS
  // under ansi and DOORS.MNU under pcb, while a top-doors template gives TOPDOORS under both.
  const struct {
    const char* dialect;
    const char* file;
    const char* setting;
  } examples[] = {
      {"pcb", "pcb-logo-menu.MNU", "menu-template"},
      {"pcb", "pcb-compact-menu.MNU", "menu-template"},
      {"pcb", "pcb-wide-top-doors.MNU", "top-doors-template"},
      {"ansi", "ansi-logo-menu.ANS", "menu-template"},
      {"ansi", "ansi-compact-menu.ANS", "menu-template"},
      {"ansi", "ansi-wide-top-doors.ANS", "top-doors-template"},
  };
  for (const auto& example : examples) {
    SCOPED_TRACE(example.file);
    // All cases share one directory, so from the second on init meets an existing setup and needs
    // --force to set it up again in the case's dialect.
    ASSERT_EQ(setup({"init", dir(), "--force", "--dialect", example.dialect, "--door", "Chess",
                     "--door", "Trade Wars"})
                  .exitStatus,
              0);
    // This names the file the top-doors list goes to, the one read back in the top-doors cases.
    ASSERT_EQ(setup({"config", dir(), "top-doors", "TOPDOORS"}).exitStatus, 0);
    // A copy in the ZEL directory, which both hosts name alike.
    std::filesystem::copy_file(std::filesystem::path(ZEL_EXAMPLES_DIR) / "templates" / example.file,
                               directory.path() / example.file,
                               std::filesystem::copy_options::overwrite_existing);
    const auto taken = setup({"config", dir(), example.setting, dir() + "/" + example.file});
    ASSERT_EQ(taken.exitStatus, 0) << taken.standardError;
    directory.write("USERINFO.DAT", "ANN\r\n");
    const auto run = zel({"2", dir(), dir() + "/USERINFO.DAT"});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    // A template that can't be filled in makes a run fall back to ZEL's own table and log an
    // error, so a missing log is evidence that the template was used.
    EXPECT_FALSE(std::filesystem::exists(directory.path() / "ERROR.LOG"))
        << directory.read("ERROR.LOG");
    // The template's head is in the file the run wrote, not ZEL's own table.
    const std::string written =
        directory.read(std::string(example.setting) == "menu-template"
                           ? (std::string(example.dialect) == "ansi" ? "DOORS.ANS" : "DOORS.MNU")
                           : "TOPDOORS");
    // In code page 437 these two bytes are the corner and line that open ZEL's own table, shown as
    // "┌─" in the preview test.
    EXPECT_EQ(written.find("\xDA\xC4"), std::string::npos) << written;
    // Finding the second door shows that rows were filled in, not just the template's fixed text
    // copied.
    EXPECT_NE(written.find("Trade Wars"), std::string::npos) << written;
  }
}

}  // namespace
}  // namespace zel
