// No display file takes the place of ZEL's own files or of another display file:
// config refuses each such name, and a run, zel-setup bulletins and web that meet
// one in a hand-edited ZEL.CFG leave it alone (a run logging 55 with the setting).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fault_run.h"
#include "support/temp_directory.h"
#include "zel_directory_fixture.h"

namespace zel {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Runs each row of a table of forbidden display-file targets against a fresh ZEL directory and
// checks that the protected files keep their contents. A row with a zel-setup command must be
// refused with status 1, while a row without one runs zel on door 2, which must still succeed and
// log the refused setting. Placeholders in the rows are filled in only once the temporary
// directory exists. The expected configuration and database are captured before the program
// starts, so that the checks afterwards have something to compare with.
struct OwnFileCase {
  std::string what;
  // The lines added to ZEL.CFG by hand (DIR stands for the directory), or none.
  std::vector<std::string> lines;
  // The zel-setup command (DIR as above), or none for a run of zel.
  std::vector<std::string> setup;
  std::string loggedSetting;  // a run's: the setting its ERROR.LOG entry names
  // ZEL.DAT is a link to DIR/away/z.dat, a file of one name out of the directory.
  bool databaseAway = false;
};

// The text is taken by value, so the constant table keeps its placeholders for the next directory.
std::string withDirectory(std::string text, const TempDirectory& directory) {
  for (std::size_t at = text.find("DIR"); at != std::string::npos; at = text.find("DIR", at))
    text.replace(at, 3, directory.path().string());
  return text;
}

// Names differ in case from the files on disk in several rows (zel.dat, error.log, top.pcb), so a
// plain comparison of spellings would not be enough to pass. An empty command list selects a run
// of zel, and only such rows fill in the logged setting.
const OwnFileCase kCases[] = {
    {"config top-doors ZEL.CFG", {}, {"config", "DIR", "top-doors", "DIR/ZEL.CFG"}, ""},
    {"config web zel.dat through .. and the directory's own name",
     {},
     {"config", "DIR", "web", "DIR/../NAME/zel.dat"},
     ""},
    {"config recent USAGE.LOG", {}, {"config", "DIR", "recent", "DIR/USAGE.LOG"}, ""},
    {"config top-players ERROR.LOG", {}, {"config", "DIR", "top-players", "DIR/error.log"}, ""},
    {"config web the menu", {}, {"config", "DIR", "web", "DIR/DOORS.PCB"}, ""},
    {"config menu ZEL.CFG", {}, {"config", "DIR", "menu", "DIR/ZEL.CFG"}, ""},
    {"config top-doors ZEL.DAT's journal",
     {},
     {"config", "DIR", "top-doors", "DIR/ZEL.DAT.zel-journal"},
     ""},
    {"config top-doors a link to ZEL.CFG", {}, {"config", "DIR", "top-doors", "DIR/LINK"}, ""},
    {"config web another setting's file",
     {"TOP-DOORS=DIR/TOP.PCB"},
     {"config", "DIR", "web", "DIR/top.pcb"},
     ""},
    {"bulletins with RECENT=ZEL.DAT", {"RECENT=DIR/ZEL.DAT"}, {"bulletins", "DIR"}, ""},
    {"web into ZEL.CFG", {}, {"web", "DIR", "DIR/ZEL.CFG"}, ""},
    {"a run with WEB=USAGE.LOG", {"WEB=DIR/USAGE.LOG"}, {}, "web"},
    {"a run with TOP-DOORS=ZEL.CFG", {"TOP-DOORS=DIR/ZEL.CFG"}, {}, "top-doors"},
    {"a run with WEB=zel.dat", {"WEB=DIR/zel.dat"}, {}, "web"},
    {"a run with TOP-DOORS=visits.dat", {"TOP-DOORS=DIR/visits.dat"}, {}, "top-doors"},
    {"a run with TOP-DOORS a link to ZEL.DAT's journal", {"TOP-DOORS=DIR/JLINK"}, {}, "top-doors"},
    {"a run with TOP-DOORS the menu", {"TOP-DOORS=DIR/DOORS.PCB"}, {}, "top-doors"},
    {"a run with TOP-DOORS a door's callers in USAGESUM",
     {"TOP-DOORS=DIR/usagesum/door0002.sum"},
     {},
     "top-doors"},
    {"config top-doors a new file in USAGESUM",
     {},
     {"config", "DIR", "top-doors", "DIR/USAGESUM/NEW.TXT"},
     ""},
    {"a run with WEB the top list's file", {"TOP-DOORS=DIR/TOP.PCB", "WEB=DIR/TOP.PCB"}, {}, "web"},
    {"a run with TOP-DOORS the file ZEL.DAT links to",
     {"TOP-DOORS=DIR/away/z.dat"},
     {},
     "top-doors",
     true},
};

TEST(OwnFiles, AreNeverADisplayFilesTarget) {
  for (const OwnFileCase& row : kCases) {
    SCOPED_TRACE(row.what);
    TempDirectory directory;
    writeZelDirectory(directory, 3);
    directory.write("USAGE.LOG", "the sysop's own history\r\n");
    directory.write("ERROR.LOG", "the sysop's own log\r\n");
    fs::create_symlink(directory / "ZEL.CFG", directory.path() / "LINK");
    // The journal does not exist at this point, so JLINK dangles: the refusal has to work from
    // where the link points, not from an existing file.
    fs::create_symlink(directory / "ZEL.DAT.zel-journal", directory.path() / "JLINK");
    fs::create_directory(directory.path() / "USAGESUM");
    directory.write("USAGESUM/DOOR0002.SUM", "the summary of a door\n");
    if (row.databaseAway) {
      fs::create_directory(directory / "away");
      // The move comes first because a link cannot be created while ZEL.DAT still exists under
      // that name.
      fs::rename(directory / "ZEL.DAT", directory / "away/z.dat");
      fs::create_symlink(directory / "away/z.dat", directory / "ZEL.DAT");
    }
    std::string configuration = directory.read("ZEL.CFG") + "\r\n";  // an empty line 16
    for (const std::string& line : row.lines)
      configuration += withDirectory(line, directory) + "\r\n";
    directory.write("ZEL.CFG", configuration);
    const std::string database = directory.read("ZEL.DAT");

    FaultOptions options;
    options.newSession = true;
    if (row.setup.empty()) {
      const FaultResult run = runZelWithFault(runArguments(directory, 2), options);
      EXPECT_EQ(run.exitStatus, 0) << run.standardOutput;
      const std::string log = directory.read("ERROR.LOG");
      EXPECT_NE(log.find("Error in ZEL:  55\r\n" + row.loggedSetting + ": "), std::string::npos)
          << log;
      // A find from the end limited to position 0 matches only a prefix: the old entry must still
      // open the log, with the new one after it.
      EXPECT_EQ(log.rfind("the sysop's own log\r\n", 0), 0U);
      // Door 2 starts at 100 * 2 + 99 = 299 uses and must reach 300, so a refused display file
      // does not cost the caller's use.
      EXPECT_EQ(timesUsed(directory.read("ZEL.DAT"), 2), timesUsed(database, 2) + 1);
      EXPECT_EQ(directory.read("ZEL.DAT").size(), database.size());
      // The fixture creates no menu, so finding the table end shows that this run wrote one and
      // that no top list replaced it.
      EXPECT_NE(directory.read("DOORS.PCB").find(kTableEnd), std::string::npos);
    } else {
      std::vector<std::string> arguments;
      for (std::string word : row.setup) {
        word = withDirectory(word, directory);
        // With a directory /tmp/abc the word becomes /tmp/abc/../abc/zel.dat, which leads back to
        // the database by another spelling.
        const std::size_t name = word.find("NAME");
        if (name != std::string::npos) word.replace(name, 4, directory.path().filename().string());
        arguments.push_back(word);
      }
      const FaultResult setup = runWithFault("zel-setup", arguments, options);
      EXPECT_EQ(setup.exitStatus, 1) << setup.standardOutput;
      EXPECT_EQ(directory.read("ZEL.DAT"), database);
      EXPECT_EQ(directory.read("ERROR.LOG"), "the sysop's own log\r\n");
    }
    EXPECT_EQ(directory.read("ZEL.CFG"), configuration);
    EXPECT_EQ(directory.read("USAGE.LOG"), "the sysop's own history\r\n");
    EXPECT_EQ(directory.read("USAGESUM/DOOR0002.SUM"), "the summary of a door\n");
    EXPECT_FALSE(directory.exists("ZEL.DAT.zel-journal"));
    // Only the row giving both settings the same file has two lines; the top list keeps TOP.PCB,
    // so no web page may appear in it.
    if (row.lines.size() == 2) {
      EXPECT_EQ(directory.read("TOP.PCB").find("<html"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace zel
