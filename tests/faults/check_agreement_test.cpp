// zel-setup check says whether a run would succeed: on every broken directory of
// the table its verdict (exit status, and the code it says a run stops with)
// is what a run of zel then does. Both run as an unprivileged user when the
// tests run as root, where permission bits refuse nothing, and without a
// controlling terminal, as a BBS starts a door.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "fault_run.h"
#include "file_nodes.h"
#include "support/skip_test.h"
#include "support/temp_directory.h"
#include "zel_directory_fixture.h"

namespace zel {
namespace {

using namespace testing;
namespace fs = std::filesystem;

using Change = std::function<void(const TempDirectory&)>;

// ZEL.CFG's line `line` (from 1) replaced.
Change configurationLine(int line, std::string text) {
  return [line, text](const TempDirectory& d) {
    std::string configuration = d.read("ZEL.CFG");
    std::size_t start = 0;
    for (int skipped = 1; skipped < line; ++skipped) start = configuration.find("\r\n", start) + 2;
    // Only the text before the CRLF is replaced, so the line end stays and the lines after it keep
    // their numbers.
    configuration.replace(start, configuration.find("\r\n", start) - start, text);
    d.write("ZEL.CFG", configuration);
  };
}

Change mode(const std::string& name, fs::perms perms) {
  // Replaces the whole mode rather than adding or removing bits, so the row states exactly what is
  // left.
  return [=](const TempDirectory& d) { fs::permissions(d.path() / name, perms); };
}

// A file of root's, where the unprivileged user cannot write it.
Change rootsFile(const std::string& name) {
  return [=](const TempDirectory& d) {
    // A file already there keeps its content and only changes owner; otherwise a filler is written
    // first.
    if (!d.exists(name)) d.write(name, "another user's\r\n");
    // Giving a file to user 0 takes root, hence `needsRoot` in the rows that use this. A failed
    // assertion leaves only this lambda: the row goes on, with the failure recorded.
    ASSERT_EQ(::lchown((d / name).c_str(), 0, 0), 0);
    fs::permissions(d.path() / name, fs::perms(0644));
  };
}

Change inMenus(const std::string& name) {
  return [=](const TempDirectory& d) {
    fs::create_directory(d.path() / "MENUS");
    configurationLine(2, d / ("MENUS/" + name))(d);
    if (name == "DOORS.PCB") fs::rename(d.path() / "DOORS.PCB", d.path() / "MENUS/DOORS.PCB");
  };
}

const Change kNothing = [](const TempDirectory&) {};

// A setting line after an empty line 16, its DIR the directory.
Change setting(const std::string& line) {
  return [line](const TempDirectory& d) {
    std::string text = line;
    for (std::size_t at = text.find("DIR"); at != std::string::npos; at = text.find("DIR", at))
      text.replace(at, 3, d.path().string());
    std::string configuration = d.read("ZEL.CFG");
    // The empty line is added only when the file has none, so several settings can be put in one
    // after another behind the same one.
    if (configuration.find("\r\n\r\n") == std::string::npos) configuration += "\r\n";
    d.write("ZEL.CFG", configuration + text + "\r\n");
  };
}

Change both(Change first, Change second) {
  return [=](const TempDirectory& d) {
    first(d);
    second(d);
  };
}

Change directoryOf(const std::string& name, fs::perms perms) {
  return [=](const TempDirectory& d) {
    // A directory already there is accepted. The mode is set separately, because the one given at
    // creation is subject to the umask.
    fs::create_directories(d.path() / name);
    fs::permissions(d.path() / name, perms);
  };
}

// One row of the table. The rows are filled in by position, so the order of the fields matters,
// and a row that needs a later default changed must also spell out those before it.
struct BrokenDirectory {
  std::string what;
  Change prepare;                          // on the directory before the unprivileged user gets it
  Change restrict;                         // afterwards
  int code;                                // what a run logs; 0 when it succeeds
  std::string callerFile = "PCBOARD.SYS";  // in the directory, or absolute
  bool needsRoot = false;                  // to leave a file of another user
  bool logged = true;                      // false: the run cannot log `code`, and ends 0
};

std::vector<BrokenDirectory> brokenDirectories() {
  const auto readOnly = fs::perms(0444);
  std::vector<BrokenDirectory> rows = {
      {"sound", kNothing, kNothing, 0},
      {"menu read-only", kNothing, mode("DOORS.PCB", readOnly), 75},
      {"menu owned by another user", kNothing, rootsFile("DOORS.PCB"), 75, "PCBOARD.SYS", true},
      {"menu directory not writable", inMenus("DOORS.PCB"), mode("MENUS", fs::perms(0555)), 0},
      {"menu directory not writable, no menu yet", inMenus("NEW.PCB"),
       mode("MENUS", fs::perms(0555)), 75},
      {"ZEL.DAT read-only", kNothing, mode("ZEL.DAT", readOnly), 75},
      {"ZEL.CFG read-only", kNothing, mode("ZEL.CFG", readOnly), 0},
      {"ZEL.CFG unreadable", kNothing, mode("ZEL.CFG", fs::perms::none), 75},
      {"a frame code too long for any line", configurationLine(4, std::string(32700, 'x')),
       kNothing, 5},
      {"a number code too long for a door's row", configurationLine(10, std::string(32700, 'x')),
       kNothing, 5},
      {"a leftover temporary of another user beside the menu", kNothing,
       rootsFile("DOORS.PCB.zel-new"), 0, "PCBOARD.SYS", true},
      {"a leftover temporary of another user where the menu is to be",
       [](const TempDirectory& d) { fs::remove(d.path() / "DOORS.PCB"); },
       rootsFile("DOORS.PCB.zel-new"), 75, "PCBOARD.SYS", true},
      {"a leftover ZEL.CFG.zel-new of another user", kNothing, rootsFile("ZEL.CFG.zel-new"), 0,
       "PCBOARD.SYS", true},
      {"/dev/tty as the caller file, without a terminal", kNothing, kNothing, 75, "/dev/tty"},
      {"a first-line caller file with LF line ends",
       [](const TempDirectory& d) {
         configurationLine(1, "DEFAULT")(d);
         d.write("USERINFO.DAT", "JOHN SMITH\nVILLAGE\n");
       },
       kNothing, 0, "USERINFO.DAT"},
      // The display files beside the menu, each as a run writes it.
      {"TOP-DOORS in a directory the user cannot write",
       both(setting("TOP-DOORS=DIR/BULLETINS/TOP.PCB"), directoryOf("BULLETINS", fs::perms(0755))),
       mode("BULLETINS", fs::perms(0555)), 75},
      {"WEB read-only in a writable directory",
       both(setting("WEB=DIR/PAGE.HTM"), [](const TempDirectory& d) { d.write("PAGE.HTM", "x"); }),
       mode("PAGE.HTM", readOnly), 75},
      {"TOP-DOORS with another user's temporary in a sticky directory",
       both(setting("TOP-DOORS=DIR/STICKY/TOP.PCB"), directoryOf("STICKY", fs::perms(01777))),
       [](const TempDirectory& d) {
         // The mode is set again after the directory has changed hands, and only then does root's
         // file take the temporary's name.
         fs::permissions(d.path() / "STICKY", fs::perms(01777));
         rootsFile("STICKY/TOP.PCB.zel-new")(d);
       },
       75, "PCBOARD.SYS", true},
      {"TOP-DOORS new in a ZEL directory the user cannot write", setting("TOP-DOORS=DIR/TOP.PCB"),
       mode(".", fs::perms(0555)), 75, "PCBOARD.SYS", false, false},
      {"WEB is /proc/self/mem", setting("WEB=/proc/self/mem"), kNothing, 57},
      {"WEB is ZEL.CFG", setting("WEB=DIR/ZEL.CFG"), kNothing, 55},
      {"TOP-DOORS is the menu", setting("TOP-DOORS=DIR/doors.pcb"), kNothing, 55},
      {"USAGE.LOG a dangling link",
       both(setting("HISTORY=ON"),
            [](const TempDirectory& d) {
              // GONE is never made, so the link cannot be followed to create the file either.
              fs::create_symlink(d / "GONE/USAGE.LOG", d.path() / "USAGE.LOG");
            }),
       kNothing, 76},
  };
  const struct {
    const char* what;
    void (*make)(const std::string&);
  } nodes[] = {{"a FIFO", makeFifo}, {"a device", makeDeviceOrLink}, {"a socket", makeSocket}};
  // Three kinds of node in the place of five files give 15 rows. Only an ERROR.LOG that is no
  // regular file is expected to leave the run successful; the others stop it with 75.
  for (const auto& node : nodes) {
    for (const char* name : {"ZEL.CFG", "ZEL.DAT", "DOORS.PCB", "PCBOARD.SYS", "ERROR.LOG"}) {
      // Copied for the lambda below, which runs after this function has returned and `nodes` is
      // gone.
      const std::string file = name;
      const auto make = node.make;
      rows.push_back({file + " is " + node.what,
                      [file, make](const TempDirectory& d) {
                        // The node can take the name only once the file is gone; removing a file
                        // that does not exist is no error.
                        fs::remove(d.path() / file);
                        make(d / file);
                      },
                      kNothing, file == "ERROR.LOG" ? 0 : 75});
    }
  }
  return rows;
}

// The code of the last entry of ERROR.LOG, or 0 for none.
int lastLoggedCode(const TempDirectory& directory) {
  // Some rows put a FIFO here, and opening one to read would block without a writer, so anything
  // but a regular file counts as no entry.
  if (!directory.exists("ERROR.LOG") || !fs::is_regular_file(directory.path() / "ERROR.LOG"))
    return 0;
  const std::string log = directory.read("ERROR.LOG");
  const std::size_t at = log.rfind("Error in ZEL: ");
  // The searched text is 14 characters long, so the number starts right behind it: "Error in ZEL:
  // 75" gives 75.
  return at == std::string::npos ? 0 : std::stoi(log.substr(at + 14));
}

// The codes check's problems say a run stops with.
std::set<int> namedCodes(const nlohmann::json& report) {
  std::set<int> codes;
  const std::regex stops("stops with error (\\d+)");
  for (const auto& finding : report["findings"]) {
    if (finding["level"] != "problem") continue;
    // A named copy, because the match refers into the string and must not outlive it.
    const std::string text = finding["text"];
    std::smatch match;
    // A problem that names no code becomes -1, which no row expects, so it fails the comparison
    // instead of passing unnoticed.
    codes.insert(std::regex_search(text, match, stops) ? std::stoi(match[1]) : -1);
  }
  return codes;
}

TEST(CheckAgreesWithTheRun, OnEveryBrokenDirectory) {
  for (const BrokenDirectory& row : brokenDirectories()) {
    SCOPED_TRACE(row.what);
    if (rowSkipped(row.needsRoot && !runningAsRoot(), "only root may leave a file of another user"))
      continue;
    TempDirectory directory;
    writeZelDirectory(directory, 3);
    // A run without a fault, for door 1, so that the rows start from a directory with a menu in
    // it.
    ASSERT_EQ(runZelWithFault(runArguments(directory, 1), {}).exitStatus, 0);  // the menu
    row.prepare(directory);
    giveToUnprivilegedUser(directory.path());
    // Must follow the hand-over: what belongs to root or is closed to the user has to be so when
    // the two programs start.
    row.restrict(directory);
    const std::string callerFile =
        row.callerFile[0] == '/' ? row.callerFile : directory / row.callerFile;

    FaultOptions options;
    options.unprivileged = true;
    options.newSession = true;
    // The check goes first, so that it judges the directory before the run has written anything to
    // it.
    const FaultResult check = runWithFault(
        "zel-setup", {"check", directory.path().string(), callerFile, "--door", "2", "--json"},
        options);
    ASSERT_FALSE(check.hung);
    // Without exceptions, output that is not JSON gives a discarded value, and the next assertion
    // can show it.
    const nlohmann::json report = nlohmann::json::parse(check.standardOutput, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << check.standardOutput;
    const FaultResult run = runZelWithFault({"2", directory.path().string(), callerFile}, options);
    ASSERT_FALSE(run.hung);
    // A run that stops with an error still exits 0, so the code has to come from ERROR.LOG.
    EXPECT_EQ(run.exitStatus, 0) << run.standardOutput;
    // Where the run cannot write its log, the row's own code stands in for comparing the verdict,
    // and the log must show no entry.
    const int code = row.logged ? lastLoggedCode(directory) : row.code;
    EXPECT_EQ(lastLoggedCode(directory), row.logged ? row.code : 0) << run.standardOutput;

    EXPECT_EQ(check.exitStatus, code == 0 ? 0 : 1) << report.dump(2);
    EXPECT_EQ(report["runWouldSucceed"], code == 0);
    // Sets, so several problems with the same code agree with the run, while one with a different
    // code does not.
    EXPECT_EQ(namedCodes(report), code == 0 ? std::set<int>{} : std::set<int>{code})
        << report.dump(2);
    // Some rows took away the write permission needed to remove entries from these directories.
    fs::permissions(directory.path(), fs::perms(0755));
    if (fs::exists(directory.path() / "MENUS"))
      fs::permissions(directory.path() / "MENUS", fs::perms(0755));
  }
}

}  // namespace
}  // namespace zel
