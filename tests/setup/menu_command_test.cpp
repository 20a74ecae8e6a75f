// zel-setup menu and the commands that rewrite the menu after a change: the menu
// is the one a run of zel writes, byte for byte, less that run's own use.
#include <gtest/gtest.h>

#include <filesystem>

#include "setup/setup_program_fixture.h"

namespace zel::testing {
namespace {

// Splits at CR LF only, so a lone CR or LF stays inside its line and shows up as a difference.
// What follows the last CR LF is a line too, even when empty: "a\r\nb\r\n" gives three.
std::vector<std::string> menuLines(const std::string& menu) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = menu.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(menu.substr(start, end - start));
  lines.push_back(menu.substr(start));
  return lines;
}

class MenuCommandTest : public SetupProgramTest {
 protected:
  // A directory of `dialect` with two pages of doors, one of them deleted.
  std::string makeDirectory(const std::string& dialect) {
    // The dialect names the subdirectory as well, which lets one test hold set-ups of all four
    // side by side.
    const std::string zelDirectory = dir() + "/" + dialect;
    std::filesystem::create_directory(zelDirectory);
    std::vector<std::string> init = {"init", zelDirectory, "--dialect", dialect};
    for (int door = 1; door <= 18; ++door)
      init.insert(init.end(), {"--door", "Door number " + std::to_string(door)});
    // EXPECT rather than ASSERT, because ASSERT returns without a value and won't compile in a
    // function that returns a string.
    EXPECT_EQ(setup(init).exitStatus, 0);
    // Deleting keeps the record and the numbers after it: door 5 can be restored later, and the
    // next door added is 19.
    EXPECT_EQ(setup({"delete", zelDirectory, "5"}).exitStatus, 0);
    return zelDirectory;
  }
  std::string menuOf(const std::string& dialect) const {
    return directory.read(dialect + (dialect == "ansi" ? "/DOORS.ANS" : "/DOORS.MNU"));
  }
};

TEST_F(MenuCommandTest, WritesTheBytesOfTheRunThatFollowsLessItsUse) {
  for (const std::string dialect : {"pcb", "default", "pipe", "ansi"}) {
    SCOPED_TRACE(dialect);
    const std::string zelDirectory = makeDirectory(dialect);
    // The last command to write this menu was the delete in makeDirectory, not init. The menu
    // command must arrive at the same bytes from the files alone.
    const std::string byInit = menuOf(dialect);
    const auto written = setup({"menu", zelDirectory});
    ASSERT_EQ(written.exitStatus, 0) << written.standardError;
    EXPECT_EQ(written.standardOutput,
              "Wrote the doors menu " +
                  shownPath(zelDirectory + (dialect == "ansi" ? "/DOORS.ANS" : "/DOORS.MNU")) +
                  ".\n");
    const std::string beforeRun = menuOf(dialect);
    EXPECT_EQ(beforeRun, byInit);
    // Records are 56 bytes and door n begins at n * 56, so door 3 takes bytes 168 to 223. Record 0
    // lies before door 1.
    EXPECT_EQ(directory.read(dialect + "/ZEL.DAT").substr(56 * 3, 56),
              unusedDoor("Door number 3"));  // no use counted

    directory.write(dialect + "/USERINFO.DAT", "ALICE ADAMS\r\n");
    // The name begins at offset 84 and spaces fill the rest: 84 + 11 + 49 makes 144 bytes. Only
    // the pcb run reads this file; the other dialects take the same caller from USERINFO.DAT.
    directory.write(dialect + "/PCBOARD.SYS",
                    std::string(84, ' ') + "ALICE ADAMS" + std::string(49, ' '));
    const auto run = zel(
        {"3", zelDirectory, zelDirectory + (dialect == "pcb" ? "/PCBOARD.SYS" : "/USERINFO.DAT")});
    ASSERT_EQ(run.exitStatus, 0);
    const std::string byRun = menuOf(dialect);
    // Every line as before but door 3's, which has the run's use.
    const std::vector<std::string> before = menuLines(beforeRun), after = menuLines(byRun);
    // The loop indexes both lists by the length of the first, so unequal lengths must stop the
    // test here.
    ASSERT_EQ(before.size(), after.size());
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (before[i] == after[i]) continue;
      ++changed;
      EXPECT_NE(after[i].find("Door number 3 "), std::string::npos) << after[i];
      EXPECT_NE(after[i].find("ALICE ADAMS"), std::string::npos) << after[i];
    }
    // Menus that are wholly alike would pass through the loop without a single check, so the count
    // is what proves that the use appeared.
    EXPECT_EQ(changed, 1);

    // And from the database that run left, the run's own bytes.
    ASSERT_EQ(setup({"menu", zelDirectory}).exitStatus, 0);
    EXPECT_EQ(menuOf(dialect), byRun);
  }
}

TEST_F(MenuCommandTest, EveryChangeTheMenuShowsRewritesItUnlessToldNot) {
  const std::string zelDirectory = makeDirectory("pcb");
  const std::string kOld = "the menu before the command\r\n";
  struct Step {
    std::vector<std::string> arguments;
    bool rewritten;
    std::string shown;  // a text the new menu holds
  };
  // The steps build on each other in one directory, so their order matters. Restoring door 5 needs
  // the delete in makeDirectory, and the step that sets bbs back to PCB undoes the PIPE of two
  // steps before.
  const Step steps[] = {
      {{"add", zelDirectory, "Poker Palace"}, true, "Poker Palace"},
      {{"describe", zelDirectory, "1", "Chess Club"}, true, "Chess Club"},
      {{"delete", zelDirectory, "2"}, true, ""},
      {{"restore", zelDirectory, "5", "Back Again"}, true, "Back Again"},
      {{"reset", zelDirectory, "--all"}, true, ""},
      {{"config", zelDirectory, "title-code", "@X0C"}, true, "@X0CZEL v1.0"},
      {{"config", zelDirectory, "bbs", "PIPE"}, true, "|CL"},
      {{"add", zelDirectory, "Word Wizard", "--no-menu"}, false, ""},
      {{"config", zelDirectory, "bbs", "PCB", "--no-menu"}, false, ""},
      {{"config", zelDirectory, "caller-layout", "DOOR32.SYS"}, false, ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.arguments[0] + " " + step.arguments[2]);
    // With a known text in its place before each step, a menu that was rewritten can be told from
    // one left alone, whatever the change.
    directory.write("pcb/DOORS.MNU", kOld);
    const auto result = setup(step.arguments);
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(result.standardError, "");
    const std::string menu = directory.read("pcb/DOORS.MNU");
    if (!step.rewritten) {
      EXPECT_EQ(menu, kOld);
      EXPECT_EQ(result.standardOutput.find("Wrote the doors menu"), std::string::npos);
      continue;
    }
    EXPECT_NE(menu.find(step.shown), std::string::npos) << menu;
    // The newline in front requires the sentence to start a line of its own after the command's
    // other output.
    EXPECT_NE(result.standardOutput.find("\nWrote the doors menu " +
                                         shownPath(zelDirectory + "/DOORS.MNU.\n")),
              std::string::npos)
        << result.standardOutput;
    // The menu written as part of the change must equal, byte for byte, the one the menu command
    // makes from the same files.
    ASSERT_EQ(setup({"menu", zelDirectory}).exitStatus, 0);
    EXPECT_EQ(directory.read("pcb/DOORS.MNU"), menu);
  }
  // A new menu path gets the menu; the old file stays as it was.
  ASSERT_EQ(setup({"config", zelDirectory, "menu", zelDirectory + "/NEW.MNU"}).exitStatus, 0);
  // The last step rewrote nothing, so DOORS.MNU still holds kOld, and its length is compared.
  EXPECT_EQ(directory.read("pcb/DOORS.MNU").size(), kOld.size());
  // "@CLS@" is expected because an earlier step put the dialect back to PCB. That step ran with
  // --no-menu, so this is the first menu written since in that dialect.
  EXPECT_EQ(directory.read("pcb/NEW.MNU").substr(0, 5), "@CLS@");
}

TEST_F(MenuCommandTest, AMenuThatCannotBeWrittenLeavesTheChangeMadeWithAWarning) {
  const std::string zelDirectory = makeDirectory("pcb");
  // Without ZEL.CFG the menu can't be made, but ZEL.DAT is still there, so add does its work,
  // exits with 0 and only warns.
  std::filesystem::remove(directory.path() / "pcb/ZEL.CFG");
  const auto added = setup({"add", zelDirectory, "Poker Palace"});
  EXPECT_EQ(added.exitStatus, 0);
  EXPECT_EQ(added.standardOutput, "Added door 19, \"Poker Palace\".\n");
  EXPECT_EQ(added.standardError, "zel-setup: warning: the doors menu is not rewritten: " +
                                     shownPath(zelDirectory + "/ZEL.CFG") +
                                     ": not found (zel-setup check " + zelDirectory +
                                     " explains; zel-setup menu " + zelDirectory +
                                     " writes it once mended)\n");
  // 1120 bytes: record 0 and doors 1 to 19, with the deleted door 5 still taking its place.
  EXPECT_EQ(directory.read("pcb/ZEL.DAT").size(), 20u * 56);

  // What is a warning for add is a failure for menu, which has nothing else to do. The second
  // directory is the parent of pcb and holds no ZEL.DAT of its own.
  const struct {
    std::string directory;
    std::string message;
  } refusals[] = {
      {zelDirectory, "zel-setup: " + shownPath(zelDirectory + "/ZEL.CFG") + ": not found\n"},
      {dir(), "zel-setup: " + shownPath(dir()) +
                  " is not a ZEL directory: it has no ZEL.DAT (zel-setup init " + dir() +
                  " creates one)\n"},
  };
  for (const auto& refusal : refusals) {
    const auto result = setup({"menu", refusal.directory});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, refusal.message);
  }
}

}  // namespace
}  // namespace zel::testing
