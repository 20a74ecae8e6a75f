/*
 * Writes drop files into temporary directories, reads them back under a given layout, and compares
 * the name, the node or the run error with what the file's bytes should give. The line-based cases
 * start from complete fixture files and change or cut one part, so a case differs from a good file
 * by that part alone. Name tests go through readCallerName; the node test calls readCallerDetails
 * and holds both entry points to the same name. The last test starts one step earlier: it lets
 * chooseCallerLayout pick the layout from a Configuration and a file name, then reads with the
 * result.
 */
#include "bbsinput/caller_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/drop_files.h"
#include "support/run_error_code.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using namespace testing;  // NOLINT: the drop file fixtures

// Constants without a NameChoice leave it at the type's default, for which the tests below expect
// the layout's usual name: John Smith from DOOR.SYS but Johnny from DOOR32.SYS.
constexpr CallerFileLayout kPcboard{CallerLayout::kPcboardSys};
constexpr CallerFileLayout kFirstLine{CallerLayout::kFirstLine};
constexpr CallerFileLayout kDoorSys{CallerLayout::kDoorSys};
constexpr CallerFileLayout kDoorSysReal{CallerLayout::kDoorSys, NameChoice::kReal};
constexpr CallerFileLayout kDoorSysAlias{CallerLayout::kDoorSys, NameChoice::kAlias};
constexpr CallerFileLayout kDoor32Sys{CallerLayout::kDoor32Sys};
constexpr CallerFileLayout kDoor32SysReal{CallerLayout::kDoor32Sys, NameChoice::kReal};
constexpr CallerFileLayout kDoor32SysAlias{CallerLayout::kDoor32Sys, NameChoice::kAlias};
constexpr CallerFileLayout kDorinfo{CallerLayout::kDorinfo};
constexpr CallerFileLayout kChainTxt{CallerLayout::kChainTxt};
constexpr CallerFileLayout kChainTxtReal{CallerLayout::kChainTxt, NameChoice::kReal};

// Takes its lines by value, so the fixture it was given stays whole and calls can be nested. The
// number counts from 1, as drop file lines do; 0 or a number past the last line makes at() throw
// instead of changing a wrong line.
Lines replaced(Lines lines, std::size_t number, const std::string& text) {
  lines.at(number - 1) = text;
  return lines;
}
// Cuts a copy to its first count lines. A count above the fixture's length would add empty lines
// instead, and an empty line is not the same to the reader as a missing one.
Lines firstLines(Lines lines, std::size_t count) {
  lines.resize(count);
  return lines;
}

class CallerFile : public ::testing::Test {
 protected:
  // Returns whatever readCallerName gives or lets its RunError through, so the error tests can
  // wrap this call in runErrorCode and runErrorFile.
  Text read(const std::string& name, const CallerFileLayout& layout) {
    return readCallerName(directory / name, layout);
  }

  // GoogleTest builds a new fixture object for each test, so no test sees another's files here.
  // Within one test the directory is shared, and writing the same name again replaces the earlier
  // content for the next case.
  TempDirectory directory;
};

// The name is 10 letters and blanks plus 12 padding blanks, 22 bytes in all, at offsets 84 to 105.
// The x and y bytes touch it on both sides, so an offset or width wrong by one would bring one of
// them into the result. The padding stays: the reader does not trim.
TEST_F(CallerFile, PcbNameIsTheBytesAtOffsets84To105) {
  const std::string name = "JOHN SMITH            ";
  directory.write("PCBOARD.SYS", std::string(84, 'x') + name + std::string(38, 'y') + "more");
  EXPECT_EQ(read("PCBOARD.SYS", kPcboard), name);
  // REAL or ALIAS changes nothing in a layout with one name.
  EXPECT_EQ(read("PCBOARD.SYS", {CallerLayout::kPcboardSys, NameChoice::kAlias}), name);
}

TEST_F(CallerFile, PcbNulBytesReadAsBlanks) {
  // NUL-padded in the file, and a file that ends inside the name.
  directory.write("PADDED.SYS",
                  std::string(84, 'x') + "JOHN" + std::string(18, '\0') + std::string(38, 'y'));
  // This file is 87 bytes long, so 19 of the name's 22 bytes lie past its end. They come back as
  // NUL and are turned into blanks, which keeps the name at its full width instead of failing the
  // read.
  directory.write("SHORT.SYS", std::string(84, 'x') + "ANN");
  EXPECT_EQ(read("PADDED.SYS", kPcboard), "JOHN                  ");
  EXPECT_EQ(read("SHORT.SYS", kPcboard), "ANN                   ");
}

TEST_F(CallerFile, FirstLineEndsAtACarriageReturnOnly) {
  directory.write("USERINFO.DAT", "John Smith\r\nsecond line\r\n");
  // With no carriage return in the file, the end of the data ends the line, and the name comes
  // back at its full length because cutting to 22 is not done here.
  directory.write("LONG.DAT", "A Caller With A Very Long Name Indeed");
  directory.write("UNIX.DAT", "John Smith\nsecond line\n");
  EXPECT_EQ(read("USERINFO.DAT", kFirstLine), "John Smith");
  EXPECT_EQ(read("LONG.DAT", kFirstLine), "A Caller With A Very Long Name Indeed");
  // A line feed alone is part of the line, as it always was for this file.
  EXPECT_EQ(read("UNIX.DAT", kFirstLine), "John Smith\nsecond line\n");
  EXPECT_EQ(read("USERINFO.DAT", {CallerLayout::kFirstLine, NameChoice::kReal}), "John Smith");
}

// Expects the name from the lines each layout uses, whatever the line ends, the letter case of the
// file name or the length of the name.
TEST_F(CallerFile, EachLayoutTakesItsNameLines) {
  const std::string longName = "Bartholomew Fitzgerald-Montgomery III";
  struct Case {
    const char* what;
    std::string fileName;
    std::string bytes;
    CallerFileLayout layout;
    std::string name;
  };
  const std::vector<Case> cases = {
      {"DOOR.SYS", "DOOR.SYS", joinedLines(doorSys52(), "\r\n"), kDoorSys, "John Smith"},
      {"DOOR.SYS real", "DOOR.SYS", joinedLines(doorSys52(), "\n"), kDoorSysReal, "John Smith"},
      {"DOOR.SYS alias, 52 lines", "door.sys", joinedLines(doorSys52(), "\n"), kDoorSysAlias,
       "Johnny"},
      {"DOOR.SYS alias, 31 lines", "DOOR.SYS", joinedLines(doorSys31(), "\r\n"), kDoorSysAlias,
       "John Smith"},
      {"DOOR.SYS alias, 35 lines", "DOOR.SYS", joinedLines(firstLines(doorSys52(), 35), "\n"),
       kDoorSysAlias, "John Smith"},
      {"DOOR.SYS alias empty", "DOOR.SYS", joinedLines(replaced(doorSys52(), 36, ""), "\r\n"),
       kDoorSysAlias, "John Smith"},
      {"DOOR.SYS name empty", "DOOR.SYS", joinedLines(replaced(doorSys31(), 10, ""), "\r\n"),
       kDoorSys, ""},
      {"DOOR.SYS, 10 lines without a last line end", "DOOR.SYS",
       joinedLines(firstLines(doorSys52(), 9), "\r\n") + "John Smith", kDoorSysAlias, "John Smith"},
      {"DOOR32.SYS", "DOOR32.SYS", joinedLines(door32Sys(), "\r\n"), kDoor32Sys, "Johnny"},
      {"DOOR32.SYS real", "door32.sys", joinedLines(door32Sys(), "\n"), kDoor32SysReal,
       "John Smith"},
      {"DOOR32.SYS alias", "DOOR32.SYS", joinedLines(door32Sys(), "\n"), kDoor32SysAlias, "Johnny"},
      {"DOOR32.SYS lone CRs", "DOOR32.SYS", joinedLines(door32Sys(), "\r"), kDoor32Sys, "Johnny"},
      {"DOOR32.SYS NUL padded", "DOOR32.SYS",
       joinedLines(replaced(door32Sys(), 7, std::string("John\0ny\0\0", 9)), "\r\n") +
           std::string(64, '\0'),
       kDoor32Sys, "Johnny"},
      {"DOOR32.SYS long handle", "DOOR32.SYS",
       joinedLines(replaced(door32Sys(), 7, longName), "\n"), kDoor32Sys, longName},
      {"DORINFO", "DORINFO1.DEF", joinedLines(dorinfoDef(), "\r\n"), kDorinfo, "JOHN SMITH"},
      {"DORINFO, LF", "dorinfo1.def", joinedLines(dorinfoDef(), "\n"), kDorinfo, "JOHN SMITH"},
      {"DORINFO real",
       "DORINFO1.DEF",
       joinedLines(dorinfoDef(), "\n"),
       {CallerLayout::kDorinfo, NameChoice::kReal},
       "JOHN SMITH"},
      {"DORINFO no last name", "DORINFO1.DEF", joinedLines(replaced(dorinfoDef(), 8, ""), "\r\n"),
       kDorinfo, "JOHN"},
      {"DORINFO no first name", "DORINFO1.DEF", joinedLines(replaced(dorinfoDef(), 7, ""), "\n"),
       kDorinfo, "SMITH"},
      {"DORINFO no name", "DORINFO1.DEF",
       joinedLines(replaced(replaced(dorinfoDef(), 7, ""), 8, ""), "\n"), kDorinfo, ""},
      {"DORINFO, 8 lines", "DORINFO1.DEF", joinedLines(firstLines(dorinfoDef(), 8), "\r\n"),
       kDorinfo, "JOHN SMITH"},
      {"CHAIN.TXT", "CHAIN.TXT", joinedLines(chainTxt(), "\r\n"), kChainTxt, "Johnny"},
      {"CHAIN.TXT real", "chain.txt", joinedLines(chainTxt(), "\n"), kChainTxtReal, "John Smith"},
      {"CHAIN.TXT alias",
       "CHAIN.TXT",
       joinedLines(chainTxt(), "\n"),
       {CallerLayout::kChainTxt, NameChoice::kAlias},
       "Johnny"},
      {"CHAIN.TXT ends at 0x1A", "CHAIN.TXT",
       "42\r\nJohnny\r\n\x1A"
       "ignored\r\n",
       kChainTxt, "Johnny"},
  };
  // A directory for each case keeps a file left by one case from being read by the next, since
  // many cases share a file name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDirectory files;
    files.write(c.fileName, c.bytes);
    EXPECT_EQ(readCallerName(files / c.fileName, c.layout), c.name);
    EXPECT_EQ(files.read(c.fileName), c.bytes);  // read only
  }
}

// An unusable or absent node gives an empty text and no error, so a bad node line never costs the
// run its name.
TEST_F(CallerFile, TheNodeIsTheOneTheDropFileStates) {
  struct Case {
    const char* what;
    std::string fileName;
    std::string bytes;
    CallerFileLayout layout;
    std::string node;
  };
  // A node line is trimmed of blanks and then of leading zeros: " 007 " becomes "007" and then
  // "7". "1A" fails the digit check and "123456" is longer than five digits, so both give nothing.
  // DORINFO takes the character at index 7 of the file name: "4" in DORINFO4.DEF, but "." in
  // DORINFO.DEF and "A" in DORINFOA.DEF, which are no digits. The PCBOARD.SYS case is all digits
  // to show that the record path leaves the node empty whatever the bytes are.
  const std::vector<Case> cases = {
      {"DOOR.SYS line 4", "DOOR.SYS", joinedLines(replaced(doorSys52(), 4, "12"), "\r\n"),
       kDoorSysAlias, "12"},
      {"DOOR.SYS blanks and zeros", "DOOR.SYS",
       joinedLines(replaced(doorSys31(), 4, " 007 "), "\n"), kDoorSys, "7"},
      {"DOOR.SYS no number", "DOOR.SYS", joinedLines(replaced(doorSys31(), 4, "1A"), "\n"),
       kDoorSys, ""},
      {"DOOR.SYS six digits", "DOOR.SYS", joinedLines(replaced(doorSys31(), 4, "123456"), "\n"),
       kDoorSys, ""},
      {"DOOR32.SYS line 11", "DOOR32.SYS", joinedLines(replaced(door32Sys(), 11, "3"), "\r\n"),
       kDoor32Sys, "3"},
      {"DOOR32.SYS of 10 lines", "DOOR32.SYS", joinedLines(firstLines(door32Sys(), 10), "\n"),
       kDoor32SysReal, ""},
      {"DORINFO4.DEF", "DORINFO4.DEF", joinedLines(dorinfoDef(), "\r\n"), kDorinfo, "4"},
      {"DORINFO.DEF", "DORINFO.DEF", joinedLines(dorinfoDef(), "\r\n"), kDorinfo, ""},
      {"DORINFOA.DEF", "DORINFOA.DEF", joinedLines(dorinfoDef(), "\r\n"), kDorinfo, ""},
      {"CHAIN.TXT", "CHAIN.TXT", joinedLines(chainTxt(), "\r\n"), kChainTxt, ""},
      {"first line", "USERINFO.DAT", "John Smith\r\n3\r\n", kFirstLine, ""},
      {"PCBOARD.SYS", "PCBOARD.SYS", std::string(144, '1'), kPcboard, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDirectory files;
    files.write(c.fileName, c.bytes);
    const CallerDetails details = readCallerDetails(files / c.fileName, c.layout);
    EXPECT_EQ(details.node, c.node);
    // readCallerName returns the name part of readCallerDetails, so this holds the two together
    // should either get its own way of reading.
    EXPECT_EQ(details.name, readCallerName(files / c.fileName, c.layout));
  }
}

// A line the name needs is read without asking has() first, so the reader's own error at the end
// of the data reaches the caller.
TEST_F(CallerFile, TooFewLinesIs62) {
  struct Case {
    const char* what;
    std::string bytes;
    CallerFileLayout layout;
  };
  const std::vector<Case> cases = {
      {"empty first-line file", "", kFirstLine},
      {"DOOR.SYS of 9 lines", joinedLines(firstLines(doorSys52(), 9), "\r\n"), kDoorSysAlias},
      {"DOOR.SYS, first line only", "COM1:\r\n", kDoorSys},
      {"DOOR32.SYS of 6 lines", joinedLines(firstLines(door32Sys(), 6), "\n"), kDoor32Sys},
      {"DOOR32.SYS of 5 lines, real", joinedLines(firstLines(door32Sys(), 5), "\n"),
       kDoor32SysReal},
      {"DOOR32.SYS ending at 0x1A",
       joinedLines(firstLines(door32Sys(), 6), "\r\n") + "\x1A" + "Johnny\r\n", kDoor32Sys},
      {"DORINFO of 7 lines", joinedLines(firstLines(dorinfoDef(), 7), "\r\n"), kDorinfo},
      {"CHAIN.TXT of 2 lines, real", joinedLines(firstLines(chainTxt(), 2), "\n"), kChainTxtReal},
      {"empty CHAIN.TXT", "", kChainTxt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One file name serves every layout here, as the layout comes from the argument and not from
    // the name.
    directory.write("DROP.FILE", c.bytes);
    EXPECT_EQ(runErrorCode([&] { read("DROP.FILE", c.layout); }), 62);
  }
  // The lines that are there are enough for a name on an earlier line.
  directory.write("DOOR32.SYS", joinedLines(firstLines(door32Sys(), 6), "\n"));
  EXPECT_EQ(read("DOOR32.SYS", kDoor32SysReal), "John Smith");
  directory.write("CHAIN.TXT", joinedLines(firstLines(chainTxt(), 2), "\r\n"));
  EXPECT_EQ(read("CHAIN.TXT", kChainTxt), "Johnny");
}

// A drop file is read no further than its first 64 KiB: a name whose line lies
// within them is the same however large the file, and what lies beyond them is
// never reached (so a huge or hostile file costs nothing).
TEST_F(CallerFile, NoMoreThan64KiBAreRead) {
  // Must equal kMostBytesRead in caller_name.cpp, which is private to that file; change both
  // together.
  constexpr std::size_t kBound = 64 * 1024;
  // DOOR.SYS whose first nine lines fill all but `room` bytes of the bound.
  auto doorSysWithRoom = [](std::size_t room) {
    Lines lines = doorSys52();
    const std::size_t others = joinedLines(firstLines(lines, 9), "\r\n").size();
    lines[8] += std::string(kBound - room - others, 'Y');
    return joinedLines(lines, "\r\n");
  };
  struct Case {
    const char* what;
    std::string bytes;
    CallerFileLayout layout;
    std::string name;  // empty: 62
  };
  // "John Smith" and its CR LF take 12 bytes, so a room of 12 puts the line feed on the last byte
  // read. A room of 4 leaves just "John", which counts as a whole line because the data ends
  // there. A room of 0 leaves no tenth line at all, hence error 62.
  const Case cases[] = {
      {"a name before a megabyte", "John Smith\r\n" + std::string(1 << 20, 'x'), kFirstLine,
       "John Smith"},
      {"DOOR.SYS, the name line's end the bound's last byte", doorSysWithRoom(12), kDoorSys,
       "John Smith"},
      {"DOOR.SYS, the name line cut by the bound", doorSysWithRoom(4), kDoorSys, "John"},
      {"DOOR.SYS, the name line past the bound", doorSysWithRoom(0), kDoorSys, ""},
      {"a first line longer than the bound", std::string(kBound + 100, 'A'), kFirstLine,
       std::string(kBound, 'A')},
      {"NUL bytes up to the bound, then a name", std::string(kBound, '\0') + "John\r\n", kFirstLine,
       std::string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    directory.write("DROP.FILE", c.bytes);
    if (c.name.empty() && c.layout.layout != CallerLayout::kFirstLine) {
      EXPECT_EQ(runErrorCode([&] { read("DROP.FILE", c.layout); }), 62);
    } else {
      EXPECT_EQ(read("DROP.FILE", c.layout), c.name);
    }
  }
}

TEST_F(CallerFile, MissingFileIs53NamedAndNothingIsCreated) {
  // The list covers both ways of opening the file: kPcboard goes through RecordFile and the others
  // through TextLineReader. Each must report the full path it was given and leave nothing behind.
  for (const CallerFileLayout& layout :
       {kPcboard, kFirstLine, kDoorSysAlias, kDoor32Sys, kDorinfo, kChainTxtReal}) {
    SCOPED_TRACE(callerLayoutText(layout));
    EXPECT_EQ(runErrorCode([&] { read("DOOR32.SYS", layout); }), 53);
    EXPECT_EQ(runErrorFile([&] { read("DOOR32.SYS", layout); }), directory / "DOOR32.SYS");
    EXPECT_FALSE(directory.exists("DOOR32.SYS"));
  }
}

// CALLER-NAME over every layout, each read by its file's name: a file that
// carries both names gives the chosen one, a file with one gives it, and no line
// gives each layout's usual name. Every row of the layout table has a case.
TEST(CallerNameSetting, EveryLayoutGivesTheChosenName) {
  const struct Case {
    CallerLayout layout;
    std::string fileName;
    std::string bytes;
    std::string usual;
    std::string real;
    std::string alias;
  } cases[] = {
      {CallerLayout::kPcboardSys, "PCBOARD.SYS",
       std::string(84, 'x') + "JOHN SMITH            " + std::string(38, 'y'),
       "JOHN SMITH            ", "JOHN SMITH            ", "JOHN SMITH            "},
      {CallerLayout::kFirstLine, "USERINFO.DAT", "John Smith\r\nJohnny\r\n", "John Smith",
       "John Smith", "John Smith"},
      {CallerLayout::kDoorSys, "DOOR.SYS", joinedLines(doorSys52(), "\r\n"), "John Smith",
       "John Smith", "Johnny"},
      {CallerLayout::kDoor32Sys, "DOOR32.SYS", joinedLines(door32Sys(), "\r\n"), "Johnny",
       "John Smith", "Johnny"},
      {CallerLayout::kDorinfo, "DORINFO1.DEF", joinedLines(dorinfoDef(), "\r\n"), "JOHN SMITH",
       "JOHN SMITH", "JOHN SMITH"},
      {CallerLayout::kChainTxt, "CHAIN.TXT", joinedLines(chainTxt(), "\r\n"), "Johnny",
       "John Smith", "Johnny"},
  };
  // A new row in the layout table fails here until a case is added above, and ASSERT_NE stops the
  // test before any file is read.
  for (const CallerLayoutRow& row : kCallerLayoutRows) {
    const auto* found = std::find_if(std::begin(cases), std::end(cases),
                                     [&](const Case& c) { return c.layout == row.layout; });
    ASSERT_NE(found, std::end(cases)) << row.word;
  }
  for (const Case& c : cases) {
    // The first element spells out the pair type and the braced ones after it take their type from
    // it, so it has to stay typed. "real" and "ALIAS" show that letter case does not matter, and
    // "nickname" that an unknown value falls back to the usual name.
    for (const auto& [value, name] : {std::pair<std::string, std::string>{"", c.usual},
                                      {"real", c.real},
                                      {"ALIAS", c.alias},
                                      {"usual", c.usual},
                                      {"nickname", c.usual}}) {
      SCOPED_TRACE(c.fileName + " CALLER-NAME=" + value);
      TempDirectory files;
      files.write(c.fileName, c.bytes);
      Configuration configuration;
      // An empty value stands for a configuration without the setting, not for a setting with an
      // empty value. The 17 is the first line that can hold a named setting.
      if (!value.empty()) configuration.namedSettings.push_back({"CALLER-NAME", value, 17});
      const LayoutChoice choice = chooseCallerLayout(configuration, files / c.fileName);
      EXPECT_EQ(choice.layout.layout, c.layout);
      EXPECT_EQ(readCallerName(files / c.fileName, choice.layout), name);
    }
  }
  // Line 16's own REAL or ALIAS goes before the setting.
  Configuration configuration;
  configuration.callerLayoutLine = "DOOR32.SYS ALIAS";
  configuration.namedSettings.push_back({"CALLER-NAME", "REAL", 17});
  EXPECT_EQ(chooseCallerLayout(configuration, "DOOR.SYS").layout, kDoor32SysAlias);
  configuration.callerLayoutLine = "DOOR32.SYS";
  EXPECT_EQ(chooseCallerLayout(configuration, "DOOR.SYS").layout, kDoor32SysReal);
}

}  // namespace
}  // namespace zel
