#include "foundation/files/file_name.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "foundation/files/text_line_reader.h"
#include "support/run_error_code.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::runErrorCode;
using testing::TempDirectory;

// Sets one environment variable for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() { unsetenv(name_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
};

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; });
  return text;
}

TEST(FileNameTest, ChecksInOrder) {
  unsetenv("ZEL_DRIVE_Q");
  struct Case {
    std::string name;
    int code;
  };
  const Case cases[] = {
      {"", 52},
      {"   ", 52},
      {std::string(" \0 \0", 4), 52},
      {"Q:\\ZEL\\ZEL.CFG", 68},
      {"Q:\\A+B\\*.*", 68},  // the drive is checked before the rest
      {"C:\\ZEL\\A\tB", 64},
      {std::string("C:\\ZEL\\A\0B", 10), 64},
      {"C:\\ZEL\\A\"B", 64},
      {"C:\\ZEL\\A+B", 64},
      {"C:\\ZEL\\A,B", 64},
      {"C:\\ZEL\\A:B", 64},
      {"C:\\ZEL\\A;B", 64},
      {"C:\\ZEL\\A<B", 64},
      {"C:\\ZEL\\A=B", 64},
      {"C:\\ZEL\\A>B", 64},
      {"C:\\ZEL\\A[B", 64},
      {"C:\\ZEL\\A]B", 64},
      {"C:\\ZEL\\A|B", 64},
      {"1:\\ZEL", 64},
      {"C:\\ ZEL\\ZEL.CFG", 64},
      {"C:\\ZEL\\.CFG", 64},
      {"C:\\ZEL\\...", 64},
      {"C:\\ZEL\\MENU.TXT.BAK", 64},
      {"C:\\..", 64},
      {"C:\\ZEL\\..\\..\\X", 64},
      {"C:\\ZEL\\*.TXT", 64},
      {"C:\\ZEL\\MENU.?XT", 64},
      {"C:\\" + std::string(127, 'A'), 64},
      {"C:\\" + std::string(63, 'A') + "\\.\\" + std::string(61, 'B'), 64},
      // Passing every check.
      {"C:\\ZEL\\..\\ZEL\\MENU.TXT", 0},
      {"C:\\Z*\\MENU.TXT", 0},
      {"C:\\ZEL\\A B.TXT", 0},
      {"C:\\" + std::string(126, 'A'), 0},
      {"C:\\ZEL\\MENU.TXT  \0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.name));
    EXPECT_EQ(runErrorCode([&] { resolveFileName(c.name); }), c.code);
  }
}

TEST(FileNameTest, AbsoluteForms) {
  std::string working = std::filesystem::current_path().string();
  std::replace(working.begin(), working.end(), '/', '\\');
  struct Case {
    std::string name;
    std::string absolute;
    std::string hostPath;
  };
  const Case cases[] = {
      {"C:\\ZEL\\MENU.TXT   ", "C:\\ZEL\\MENU.TXT", "/ZEL/MENU.TXT"},
      {"c:/zel//menu.txt", "C:\\zel\\menu.txt", "/zel/menu.txt"},
      {"C:\\ZEL\\.\\X\\..\\MENU.TXT", "C:\\ZEL\\.\\X\\..\\MENU.TXT", "/ZEL/MENU.TXT"},
      {"C:", "C:\\", "/"},
      {"/srv/bbs/zel/ZEL.CFG", "C:\\srv\\bbs\\zel\\ZEL.CFG", "/srv/bbs/zel/ZEL.CFG"},
      {"\\srv\\ZEL.CFG", "C:\\srv\\ZEL.CFG", "/srv/ZEL.CFG"},
      {"ZEL.CFG", "C:" + working + "\\ZEL.CFG",
       (std::filesystem::current_path() / "ZEL.CFG").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FileName name = resolveFileName(c.name);
    EXPECT_EQ(name.absolute, c.absolute);
    EXPECT_EQ(name.hostPath, c.hostPath);
    EXPECT_EQ(name.comparisonKey, upper(c.hostPath));
  }
}

// The host path once the components are matched on the disk, as an open does
// for a name that is not there as written.
std::string matchedHostPath(const Text& given, const WrittenNames& written = {}) {
  FileName name = resolveFileName(given, written);
  matchOnHost(name);
  return name.hostPath;
}

TEST(FileNameTest, ComponentsMatchWithoutRegardToCase) {
  TempDirectory directory;
  std::filesystem::create_directories(directory.path() / "Bbs" / "zel");
  directory.write("Bbs/zel/Menu.txt", "menu");
  directory.write("Bbs/zel/ZEL.CFG", "upper");
  directory.write("Bbs/zel/zel.cfg", "lower");
  const std::string root = directory.path().string();
  struct Case {
    std::string name;
    std::string hostPath;
  };
  const Case cases[] = {
      {"/BBS/ZEL/MENU.TXT", "/Bbs/zel/Menu.txt"},
      {"/bbs/ZeL/menu.TXT", "/Bbs/zel/Menu.txt"},
      {"/BBS/ZEL/ZEL.CFG", "/Bbs/zel/ZEL.CFG"},  // an exact match wins
      {"/bbs/zel/zel.cfg", "/Bbs/zel/zel.cfg"},
      {"/BBS/ZEL/NEW.TXT", "/Bbs/zel/NEW.TXT"},  // created as written
      {"/BBS/NODIR/MENU.TXT", "/Bbs/NODIR/MENU.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(matchedHostPath(root + c.name), root + c.hostPath);
    // Nothing is looked up before an open asks: the name is as written till then.
    EXPECT_EQ(resolveFileName(root + c.name).hostPath, root + c.name);
  }
  // What an open finds where the name as written names nothing.
  TextLineReader reader;
  reader.open(root + "/BBS/ZEL/MENU.TXT");
  EXPECT_EQ(reader.readLine(), "menu");
}

TEST(FileNameTest, CommandLineNamesAreLookedForAsWritten) {
  TempDirectory directory;
  for (const char* tree : {"Bbs/zel", "BBS/ZEL", "BBS/zel"}) {
    std::filesystem::create_directories(directory.path() / tree);
  }
  directory.write("Bbs/zel/ZEL.CFG", "written");
  directory.write("Bbs/zel/pcboard.sys", "written");
  const std::string root = directory.path().string();
  const WrittenNames written = {root + "/Bbs/zel"};
  struct Case {
    std::string name;
    std::string hostPath;
  };
  const Case cases[] = {
      // Over the exact match of the upper-cased name, as the command line had it.
      {upper(root) + "/BBS/ZEL\\ZEL.CFG", "/Bbs/zel/ZEL.CFG"},
      {upper(root) + "/BBS/ZEL", "/Bbs/zel"},
      // The rest of the name is matched as ever.
      {upper(root) + "/BBS/ZEL\\PCBOARD.SYS", "/Bbs/zel/pcboard.sys"},
      {upper(root) + "/BBS/ZEL\\NEW.DAT", "/Bbs/zel/NEW.DAT"},
      // Another name is not the command line's.
      {root + "/BBS/ZEL/ZEL.CFG", "/BBS/ZEL/ZEL.CFG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(matchedHostPath(c.name, written), root + c.hostPath);
  }
}

// One run keeps what its matching found; what it keeps must not hide a file made
// or removed since, nor outlive the run.
TEST(FileNameTest, ARunsMatchesStayTrueToTheDisk) {
  TempDirectory directory;
  std::filesystem::create_directories(directory.path() / "Bbs" / "zel");
  directory.write("Bbs/zel/menu.txt", "menu");
  const std::string root = directory.path().string();
  const ScopedVariable drive("ZEL_DRIVE_Q", root);
  const WrittenNames run = {"Q:\\BBS\\ZEL"};
  const auto matched = [&run](const char* name) { return matchedHostPath(name, run); };

  EXPECT_EQ(matched("Q:\\BBS\\ZEL\\MENU.TXT"), root + "/Bbs/zel/menu.txt");
  // A name that matched nothing is looked for again: here another program made it.
  EXPECT_EQ(matched("Q:\\BBS\\ZEL\\NEW.TXT"), root + "/Bbs/zel/NEW.TXT");
  directory.write("Bbs/zel/new.txt", "new");
  EXPECT_EQ(matched("Q:\\BBS\\ZEL\\NEW.TXT"), root + "/Bbs/zel/new.txt");
  // A file found before and removed since.
  std::filesystem::rename(directory.path() / "Bbs/zel/menu.txt",
                          directory.path() / "Bbs/zel/Menu.txt");
  EXPECT_EQ(matched("Q:\\BBS\\ZEL\\MENU.TXT"), root + "/Bbs/zel/Menu.txt");
  std::filesystem::remove(directory.path() / "Bbs/zel/Menu.txt");
  EXPECT_EQ(matched("Q:\\BBS\\ZEL\\MENU.TXT"), root + "/Bbs/zel/MENU.TXT");
  // The next run of the process sees the directories as they are then.
  std::filesystem::rename(directory.path() / "Bbs", directory.path() / "bBS");
  EXPECT_EQ(matchedHostPath("Q:\\BBS\\ZEL\\NEW.TXT", {"Q:\\BBS\\ZEL"}), root + "/bBS/zel/new.txt");
}

TEST(FileNameTest, DriveLettersMapToDirectories) {
  TempDirectory directory;
  std::filesystem::create_directories(directory.path() / "zel");
  const std::string root = directory.path().string();
  {
    const ScopedVariable drive("ZEL_DRIVE_Q", root);
    EXPECT_EQ(matchedHostPath("Q:\\ZEL\\ZEL.DAT"), root + "/zel/ZEL.DAT");
    EXPECT_EQ(resolveFileName("q:zel\\zel.dat").absolute, "Q:\\zel\\zel.dat");
    EXPECT_EQ(runErrorCode([] { resolveFileName("Q:\\ZEL\\..\\..\\X"); }), 64);
  }
  {
    const ScopedVariable drive("ZEL_DRIVE_Q", root + "/missing");
    EXPECT_EQ(runErrorCode([] { resolveFileName("Q:\\ZEL.DAT"); }), 68);
  }
  {
    const ScopedVariable drive("ZEL_DRIVE_C", root);
    EXPECT_EQ(matchedHostPath("C:\\ZEL\\MENU.TXT"), root + "/zel/MENU.TXT");
    // A host path is still a host path.
    EXPECT_EQ(matchedHostPath(root + "/ZEL"), root + "/zel");
  }
  EXPECT_EQ(runErrorCode([] { resolveFileName("Q:\\ZEL.DAT"); }), 68);
}

TEST(FileNameTest, TrailingBlanksNameTheSameFile) {
  TempDirectory directory;
  directory.write("MENU.TXT", "A\r\n");
  TextLineReader reader;
  reader.open(upper(directory.path().string()) + "\\MENU.TXT   ");
  EXPECT_EQ(reader.readLine(), "A");
}

}  // namespace
}  // namespace zel
