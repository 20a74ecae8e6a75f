// A sysop's first week: the slips a new sysop makes in ZEL.CFG through config or
// by hand, each refused or named as it happens, and the replies that say who
// takes a setting up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/setup_program_fixture.h"

namespace zel::testing {
namespace {

using FirstWeekTest = SetupProgramTest;

std::string unwrapped(std::string text) {
  for (std::size_t at; (at = text.find("\n    ")) != std::string::npos;) text.replace(at, 5, " ");
  return text;
}

// The host's separator, as zel-setup joins a directory and ZEL.DAT.
#ifdef _WIN32
#define ZEL_SEPARATOR "\\"
#else
#define ZEL_SEPARATOR "/"
#endif

std::string withDirectory(std::string text, const std::string& directory) {
  for (std::size_t at = 0; (at = text.find("DIR", at)) != std::string::npos;) {
    text.replace(at, 3, directory);
    at += directory.size();
  }
  return text;
}

constexpr char kCodeless[] =
    "), so callers see it as text in the menu and every bulletin, wherever this code goes";
constexpr char kBulletinsWrite[] =
    "; zel's runs write the file after each use where the history is on, zel-setup bulletins "
    "DIR at once.\n";

// Each command on a fresh board of eight doors in `dialect`: its exit status, its
// standard error (or, where that is empty, a line of its output), and whether
// ZEL.CFG is left as it was.
TEST_F(FirstWeekTest, ConfigRefusesWhatCallersWouldSeeAndSaysWhoTakesASetting) {
  struct Case {
    const char* name;
    const char* dialect;
    std::vector<std::string> arguments;  // "DIR" is the ZEL directory
    int status;
    std::string error;   // the whole of standard error
    std::string output;  // a part of standard output
    bool unchanged;      // ZEL.CFG as it was
  };
  const std::string refusedRed = std::string(
                                     "zel-setup: frame-code: \"red\" holds no display code of the "
                                     "ANSI dialect (such as ESC[0;1;36;40m, or @X0B, which zel "
                                     "turns into it") +
                                 kCodeless +
                                 "; give a code of the dialect, or add --force to keep this text\n";
  const std::string noDoor12 = "zel-setup: door 12 is not a listed door: DIR" ZEL_SEPARATOR
                               "ZEL.DAT has doors 1 to 8 (zel-setup list DIR "
                               "shows them)\n";
  const std::vector<Case> cases = {
      {"a colour's name in ANSI",
       "ansi",
       {"config", "DIR", "frame-code", "red"},
       1,
       refusedRed,
       "",
       true},
      {"a PCB code without its digits",
       "pcb",
       {"config", "DIR", "frame-code", "@X4G"},
       1,
       std::string("zel-setup: frame-code: \"@X4G\" holds no display code of the PCB dialect "
                   "(such as @X0B") +
           kCodeless + "; give a code of the dialect, or add --force to keep this text\n",
       "",
       true},
      {"a PCB code cut short in pipe codes",
       "pipe",
       {"config", "DIR", "number-code", "@X1"},
       1,
       std::string("zel-setup: number-code: \"@X1\" holds no display code of the pipe dialect "
                   "(such as |11|16, or @X0B, which zel turns into it") +
           kCodeless + "; give a code of the dialect, or add --force to keep this text\n",
       "",
       true},
      {"a PCB code in the default dialect",
       "default",
       {"config", "DIR", "title-code", "@X1E"},
       1,
       std::string("zel-setup: title-code: \"@X1E\" holds no display code of the default "
                   "dialect (such as @0B@") +
           kCodeless + "; give a code of the dialect, or add --force to keep this text\n",
       "",
       true},
      {"forced",
       "ansi",
       {"config", "DIR", "frame-code", "red", "--force"},
       0,
       std::string("zel-setup: warning: frame-code: \"red\" holds no display code of the ANSI "
                   "dialect (such as ESC[0;1;36;40m, or @X0B, which zel turns into it") +
           kCodeless + "\n",
       "is now \"red\"",
       false},
      {"a code of the dialect's own",
       "pipe",
       {"config", "DIR", "frame-code", "|11"},
       0,
       "",
       "is now \"|11\"",
       false},
      {"top-players-door without #",
       "pcb",
       {"config", "DIR", "top-players-door", "DIR/TOPP.ANS"},
       1,
       "zel-setup: top-players-door: the file's name needs a \"#\", which becomes each door's "
       "number (TOPP####.ANS gives TOPP0007.ANS for door 7); \"DIR/TOPP.ANS\" has none\n",
       "",
       true},
      {"recent",
       "pcb",
       {"config", "DIR", "recent", "DIR/RECENT.ANS"},
       0,
       "",
       kBulletinsWrite,
       false},
      {"top-doors-week",
       "pcb",
       {"config", "DIR", "top-doors-week", "DIR/W.ANS"},
       0,
       "",
       kBulletinsWrite,
       false},
      {"top-doors-month",
       "pcb",
       {"config", "DIR", "top-doors-month", "DIR/M.ANS"},
       0,
       "",
       kBulletinsWrite,
       false},
      {"top-doors-period",
       "pcb",
       {"config", "DIR", "top-doors-period", "DIR/P.ANS"},
       0,
       "",
       kBulletinsWrite,
       false},
      {"top-players",
       "pcb",
       {"config", "DIR", "top-players", "DIR/TP.ANS"},
       0,
       "",
       kBulletinsWrite,
       false},
      {"top-players-door with #",
       "pcb",
       {"config", "DIR", "top-players-door", "DIR/TOPP##.ANS"},
       0,
       "",
       kBulletinsWrite,
       false},
      {"recent-size",
       "pcb",
       {"config", "DIR", "recent-size", "5"},
       0,
       "",
       "; zel's runs take it from their next use where the history is on, zel-setup bulletins "
       "DIR from its next run.\n",
       false},
      {"web, which runs write",
       "pcb",
       {"config", "DIR", "web", "DIR/index.html"},
       0,
       "",
       "(was \"\"); zel uses it from its next run.\n",
       false},
      {"stats of a door the board lacks",
       "pcb",
       {"stats", "DIR", "--door", "12"},
       1,
       noDoor12,
       "",
       true},
      {"describe of that door", "pcb", {"describe", "DIR", "12", "Twelve"}, 1, noDoor12, "", true},
      {"stats of a door it has", "pcb", {"stats", "DIR", "--door", "8"}, 0, "", "door 8", true},
  };
  const std::string zd = shownPath(dir());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> init{"init", zd, "--dialect", c.dialect, "--force", "--no-menu"};
    for (int door = 1; door <= 8; ++door) init.insert(init.end(), {"--door", "Door"});
    ASSERT_EQ(setup(init).exitStatus, 0);
    const std::string before = directory.read("ZEL.CFG");
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments)
      arguments.push_back(withDirectory(argument, zd));
    const auto result = setup(arguments);
    EXPECT_EQ(result.exitStatus, c.status) << result.standardError;
    EXPECT_EQ(result.standardError, withDirectory(c.error, zd));
    EXPECT_NE(result.standardOutput.find(withDirectory(c.output, zd)), std::string::npos)
        << result.standardOutput;
    EXPECT_EQ(directory.read("ZEL.CFG") == before, c.unchanged);
  }
}

// What a hand-edited ZEL.CFG holds that a run takes for text or for a note:
// check names each, the misspelt name with the one meant.
TEST_F(FirstWeekTest, CheckNamesWhatARunPassesOverWithoutAWord) {
  struct Case {
    const char* name;
    const char* dialect;
    int line;          // the line replaced, or 0 for one added at the end
    std::string text;  // "DIR" is the ZEL directory
    std::string finding;
  };
  const std::vector<Case> cases = {
      {"a colour's name in ANSI", "ansi", 4, "red",
       std::string("ZEL.CFG: warning\n    line 4, frame-code: \"red\" holds no display code of "
                   "the ANSI dialect (such as ESC[0;1;36;40m, or @X0B, which zel turns into it") +
           kCodeless + ". zel-setup config DIR frame-code CODE sets it.\n"},
      {"HISTORY misspelt", "pcb", 0, "HISTROY=ON",
       "ZEL.CFG: warning\n    line 18 names \"HISTROY\", which is no setting zel knows (HISTORY "
       "misspelt?), so zel takes the line for a note and ignores it. zel-setup config DIR history "
       "VALUE sets HISTORY.\n"},
      {"TOP-DOORS cut short", "pcb", 0, "top-door=DIR/TOP.ANS",
       "ZEL.CFG: warning\n    line 18 names \"TOP-DOOR\", which is no setting zel knows (TOP-DOORS "
       "misspelt?), so zel takes the line for a note and ignores it. zel-setup config DIR "
       "top-doors VALUE sets TOP-DOORS.\n"},
      {"a note of the sysop's", "pcb", 0, "Sysop=Ann, since 1994",
       "ZEL.CFG: note\n    line 18 names \"SYSOP\", which is no setting zel knows (the nearest "
       "is "},
      {"top-players-door without #", "pcb", 0, "TOP-PLAYERS-DOOR=DIR/TOPP.ANS",
       "top-players-door: warning\n    line 18, \"DIR/TOPP.ANS\", has no \"#\" in its file name, "
       "so zel-setup bulletins puts each door's number before its extension (DIR/TOPP7.ANS for "
       "door 7). Put a run of # where the number goes (TOPP####.ANS gives TOPP0007.ANS): "
       "zel-setup config DIR top-players-door PATH.\n"},
  };
  const std::string zd = shownPath(dir());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(setup({"init", zd, "--dialect", c.dialect, "--force", "--door", "Chess"}).exitStatus,
              0);
    std::string text = directory.read("ZEL.CFG");
    ASSERT_EQ(text.substr(text.size() - 12), "HISTORY=ON\r\n");  // line 17
    const std::string line = withDirectory(c.text, zd);
    if (c.line == 0) {
      text += line + "\r\n";
    } else {
      std::size_t at = 0;
      for (int skipped = 1; skipped < c.line; ++skipped) at = text.find("\r\n", at) + 2;
      text.replace(at, text.find("\r\n", at) - at, line);
    }
    directory.write("ZEL.CFG", text);
    const auto result = setup({"check", zd});
    EXPECT_EQ(result.exitStatus, 0) << result.standardOutput;
    EXPECT_NE(unwrapped(result.standardOutput).find(unwrapped(withDirectory(c.finding, zd))),
              std::string::npos)
        << result.standardOutput;
  }
}

}  // namespace
}  // namespace zel::testing
