// Files a run cannot use: read-only, unreadable, a directory where a file belongs,
// a FIFO, a device or a socket in place of any file it opens. Each run ends, in
// time, with its failure on the screen and in ERROR.LOG under a code of the table.
// Run as an unprivileged user when the tests run as root, where permission bits
// refuse nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>

#include "fault_run.h"
#include "file_nodes.h"
#include "support/skip_test.h"
#include "support/temp_directory.h"
#include "zel_directory_fixture.h"

namespace zel {
namespace {

using namespace testing;
namespace fs = std::filesystem;

void makeDirectory(const TempDirectory& directory, const std::string& name) {
  fs::remove(directory.path() / name);
  fs::create_directory(directory.path() / name);
}

// The default dialect, whose caller file is a text file read line by line.
void useTextDropFile(const TempDirectory& directory) {
  std::string configuration = directory.read("ZEL.CFG");
  configuration.replace(0, 3, "WILDCAT");
  directory.write("ZEL.CFG", configuration);
}

void moveMenuInto(const TempDirectory& directory, const std::string& folder) {
  std::string configuration = directory.read("ZEL.CFG");
  const std::string menu = directory / "DOORS.PCB";
  configuration.replace(configuration.find(menu), menu.size(), directory / folder + "/DOORS.PCB");
  directory.write("ZEL.CFG", configuration);
  makeDirectory(directory, folder);
}

// Makes something that is not a regular file at `path`.
using NodeMaker = std::function<void(const std::string& path)>;

NodeMaker linkedTo(NodeMaker make) {
  return [make](const std::string& path) {
    make(path + ".node");
    fs::create_symlink(path + ".node", path);
  };
}

struct UnusableFile {
  std::string what;
  // Prepares the directory before it is given to the unprivileged user.
  std::function<void(const TempDirectory&)> prepare;
  // Takes rights away afterwards.
  std::function<void(const TempDirectory&)> restrict;
  std::string callerFile;  // empty: the directory's own PCBOARD.SYS
  int code;
  std::string message;
};

const char* const kAccessError = "Path/File Access Error";

struct NodeKind {
  const char* name;
  NodeMaker make;
};

const NodeKind kNodeKinds[] = {
    {"a FIFO", makeFifo}, {"a device", makeDeviceOrLink}, {"a socket", makeSocket}};

// Every file a run opens, each as a FIFO, a device and a socket: refused with 75
// without waiting on it.
std::vector<UnusableFile> nodeFiles() {
  struct Place {
    const char* what;
    const char* name;  // in the ZEL directory
    bool textDropFile;
    bool callerFile;
  };
  const Place places[] = {{"ZEL.CFG", "ZEL.CFG", false, false},
                          {"ZEL.DAT", "ZEL.DAT", false, false},
                          {"PCBOARD.SYS", "PCBOARD.SYS", false, false},
                          {"text drop file", "DROP.TXT", true, true}};
  std::vector<UnusableFile> files;
  for (const Place& place : places) {
    for (const NodeKind& kind : kNodeKinds) {
      files.push_back({std::string(place.what) + " is " + kind.name,
                       [place, kind](const TempDirectory& d) {
                         if (place.textDropFile) useTextDropFile(d);
                         fs::remove(d.path() / place.name);
                         kind.make(d / place.name);
                       },
                       [](const TempDirectory&) {}, place.callerFile ? place.name : "", 75,
                       kAccessError});
    }
  }
  // Opening the terminal of a process that has none fails as a missing device.
  files.push_back({"PCBOARD.SYS is /dev/tty without a terminal", [](const TempDirectory&) {},
                   [](const TempDirectory&) {}, "/dev/tty", 75, kAccessError});
  files.push_back({"text drop file is /dev/tty without a terminal", useTextDropFile,
                   [](const TempDirectory&) {}, "/dev/tty", 75, kAccessError});
  return files;
}

std::vector<UnusableFile> unusableFiles() {
  auto none = [](const TempDirectory&) {};
  auto mode = [](const char* name, fs::perms perms) {
    return [=](const TempDirectory& directory) { fs::permissions(directory.path() / name, perms); };
  };
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const fs::perms readOnlyDirectory =
      readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  return {
      {"read-only database", none, mode("ZEL.DAT", readOnly), "", 75, kAccessError},
      {"read-only menu directory", [](const TempDirectory& d) { moveMenuInto(d, "MENUS"); },
       mode("MENUS", readOnlyDirectory), "", 75, kAccessError},
      {"read-only menu in a read-only directory",
       [](const TempDirectory& d) {
         moveMenuInto(d, "MENUS");
         d.write("MENUS/DOORS.PCB", "old menu\r\n");
       },
       [=](const TempDirectory& d) {
         fs::permissions(d.path() / "MENUS/DOORS.PCB", readOnly);
         fs::permissions(d.path() / "MENUS", readOnlyDirectory);
       },
       "", 75, kAccessError},
      {"unreadable configuration", none, mode("ZEL.CFG", fs::perms::none), "", 75, kAccessError},
      {"configuration is a directory", [](const TempDirectory& d) { makeDirectory(d, "ZEL.CFG"); },
       none, "", 75, kAccessError},
      {"database is a directory", [](const TempDirectory& d) { makeDirectory(d, "ZEL.DAT"); }, none,
       "", 75, kAccessError},
      {"menu is a directory", [](const TempDirectory& d) { makeDirectory(d, "DOORS.PCB"); }, none,
       "", 75, kAccessError},
      {"PCBOARD.SYS is a directory",
       [](const TempDirectory& d) { makeDirectory(d, "PCBOARD.SYS"); }, none, "", 75, kAccessError},
      {"PCBOARD.SYS is a device", none, none, "/dev/zero", 75, kAccessError},
      {"text drop file is a device", useTextDropFile, none, "/dev/zero", 75, kAccessError},
  };
}

std::string logEntry(int code, const std::string& message) {
  return std::string(40, '\xC4') +
         "\r\n\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d  Error in ZEL:  " + std::to_string(code) +
         "\r\n" + message + "\r\n";
}

void expectRefused(const UnusableFile& file) {
  SCOPED_TRACE(file.what);
  TempDirectory directory;
  writeZelDirectory(directory, 3);
  file.prepare(directory);
  giveToUnprivilegedUser(directory.path());
  file.restrict(directory);

  std::vector<std::string> arguments = runArguments(directory, 2);
  if (!file.callerFile.empty()) {
    arguments[2] = file.callerFile[0] == '/' ? file.callerFile : directory / file.callerFile;
  }
  FaultOptions options;
  options.unprivileged = true;
  options.newSession = true;
  const FaultResult result = runZelWithFault(arguments, options);
  ASSERT_FALSE(result.hung) << "the run hung";
  EXPECT_EQ(result.exitStatus, 0) << result.standardOutput;
  EXPECT_NE(result.standardOutput.find(" Error:  " + file.message + "\r\n"), std::string::npos)
      << result.standardOutput;
  ASSERT_TRUE(directory.exists("ERROR.LOG"));
  const std::string log = directory.read("ERROR.LOG");
  EXPECT_TRUE(std::regex_match(log, std::regex(logEntry(file.code, file.message)))) << log;
}

TEST(UnusableFile, EndsInTimeWithACodeOfTheTableAndALogEntry) {
  for (const UnusableFile& file : unusableFiles()) expectRefused(file);
}

TEST(UnusableFile, AFifoADeviceOrASocketInPlaceOfAnyFileIsAccessRefused) {
  for (const UnusableFile& file : nodeFiles()) expectRefused(file);
}

struct MenuNode {
  const char* what;
  NodeMaker make;
};

// The menu path names the node: the run is refused with 75 and logged, the node
// stays as it was (no file put in its place, none written through a link) and
// nothing waits on it.
void expectMenuNodeKept(const MenuNode& node) {
  SCOPED_TRACE(node.what);
  TempDirectory directory;
  writeZelDirectory(directory, 3);
  const std::string menu = directory / "DOORS.PCB";
  node.make(menu);
  struct stat before {};
  ASSERT_EQ(::lstat(menu.c_str(), &before), 0);

  FaultOptions options;
  const FaultResult result = runZelWithFault(runArguments(directory, 2), options);
  ASSERT_FALSE(result.hung) << "the run hung";
  EXPECT_EQ(result.exitStatus, 0) << result.standardOutput;
  EXPECT_NE(result.standardOutput.find(" Error:  Path/File Access Error\r\n"), std::string::npos)
      << result.standardOutput;
  ASSERT_TRUE(directory.exists("ERROR.LOG"));
  const std::string log = directory.read("ERROR.LOG");
  EXPECT_TRUE(std::regex_match(log, std::regex(logEntry(75, kAccessError)))) << log;

  struct stat after {};
  ASSERT_EQ(::lstat(menu.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode, before.st_mode) << "replaced";
  EXPECT_EQ(after.st_ino, before.st_ino) << "replaced";
  if (S_ISLNK(before.st_mode)) {
    ASSERT_EQ(::lstat((menu + ".node").c_str(), &after), 0);
    EXPECT_FALSE(S_ISREG(after.st_mode)) << "replaced through the link";
  }
  EXPECT_FALSE(directory.exists("DOORS.PCB.zel-new"));
  EXPECT_FALSE(directory.exists("DOORS.PCB.node.zel-new"));
}

TEST(UnusableMenu, AFifoOrASocketIsRefusedAndLeftAsItIs) {
  for (const MenuNode& node :
       {MenuNode{"FIFO", makeFifo}, MenuNode{"link to a FIFO", linkedTo(makeFifo)},
        MenuNode{"socket", makeSocket}})
    expectMenuNodeKept(node);
}

TEST(UnusableMenu, ADeviceIsRefusedAndLeftAsItIs) {
  if (!runningAsRoot()) ZEL_SKIP_TEST("only root may make a device node");
  for (const MenuNode& node :
       {MenuNode{"device", makeDevice}, MenuNode{"link to a device", linkedTo(makeDevice)}})
    expectMenuNodeKept(node);
}

// The log itself unusable, and a failure to log: the report of a failure in the
// handler names the access refusal, and the run ends with 255.
TEST(UnusableFile, ALogThatIsNoFileEndsTheRunWithStatus255) {
  std::vector<NodeKind> kinds(std::begin(kNodeKinds), std::end(kNodeKinds));
  kinds.push_back({"a directory", [](const std::string& path) { fs::create_directory(path); }});
  for (const NodeKind& kind : kinds) {
    SCOPED_TRACE(std::string("ERROR.LOG is ") + kind.name);
    TempDirectory directory;
    writeZelDirectory(directory, 3);
    kind.make(directory / "ERROR.LOG");
    fs::remove(directory.path() / "ZEL.CFG");
    FaultOptions options;
    const FaultResult result = runZelWithFault(runArguments(directory, 2), options);
    ASSERT_FALSE(result.hung);
    EXPECT_EQ(result.exitStatus, 255);
    EXPECT_NE(result.standardOutput.find("\r\nPath/File access error in line "), std::string::npos)
        << result.standardOutput;
  }
}

}  // namespace
}  // namespace zel
