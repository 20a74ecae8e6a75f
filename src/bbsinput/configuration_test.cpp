/*
 * Tests how the bytes of ZEL.CFG become a Configuration and how its first line picks a dialect.
 * The fixture's tests write a file into a temporary directory, read it through readConfiguration,
 * then check the fields, or the code and file name of the RunError thrown. The dialect test needs
 * no file: it sets bbsType by hand and goes straight to the lookup.
 */
#include "bbsinput/configuration.h"

#include <gtest/gtest.h>

#include <string>

#include "bbsinput/dialect.h"
#include "foundation/run_error.h"
#include "support/run_error_code.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

// Lines joined with CR LF after each.
std::string lines(std::initializer_list<std::string> texts) {
  // The last text gets its line end too, so a test that needs an unfinished last line appends it
  // outside this call.
  std::string bytes;
  for (const auto& text : texts) bytes += text + "\r\n";
  return bytes;
}

class ConfigurationFile : public ::testing::Test {
 protected:
  // Reads the file anew on each call, so a test may overwrite ZEL.CFG and read again.
  Configuration read() { return readConfiguration(directory.path().string()); }
  // Turns a thrown RunError into its code. A read that succeeds gives 0, so a failure that does
  // not come shows as a mismatch with 53 or 62.
  std::uint16_t failureCode() {
    try {
      read();
    } catch (const RunError& error) {
      return error.code;
    }
    return 0;
  }
  // Spelled with a backslash because the failure tests compare it with the file name the error
  // carries.
  std::string path() const { return directory.path().string() + "\\ZEL.CFG"; }

  testing::TempDirectory directory;
};

TEST_F(ConfigurationFile, FifteenLinesInOrderWithTheFirstUpperCased) {
  directory.write("ZEL.CFG",
                  lines({"Pcb", "C:\\PCB\\GEN\\DOORS", "@X0E", "@X09", "@X01", "@X02", "@X03",
                         "@X04", "@X05", "@X06", "@X07", "@X08", "@X0A", " @X0B ", "@X0C",
                         " door32.sys real ", "a seventeenth line is a note"}));
  const Configuration configuration = read();
  EXPECT_EQ(configuration.bbsType, "PCB");
  EXPECT_EQ(dialectFor(configuration), Dialect::kPcb);
  EXPECT_EQ(configuration.menuFile, "C:\\PCB\\GEN\\DOORS");
  // Kept in the order of the file's lines, since the loop below pairs code and expectation by
  // index alone.
  const Text codes[] = {configuration.titleCode,
                        configuration.frameCode,
                        configuration.numberHeadingCode,
                        configuration.descriptionHeadingCode,
                        configuration.lastUserHeadingCode,
                        configuration.timesUsedHeadingCode,
                        configuration.lastUsedHeadingCode,
                        configuration.numberCode,
                        configuration.descriptionCode,
                        configuration.lastUserCode,
                        configuration.timesUsedCode,
                        configuration.timeCode,
                        configuration.dateCode};
  const Text expected[] = {"@X0E", "@X09", "@X01", "@X02", "@X03",   "@X04", "@X05",
                           "@X06", "@X07", "@X08", "@X0A", " @X0B ", "@X0C"};
  for (int line = 0; line < 13; ++line) {
    SCOPED_TRACE(line + 3);
    EXPECT_EQ(codes[line], expected[line]);  // taken whole, blanks included
  }
  EXPECT_EQ(configuration.callerLayoutLine, " door32.sys real ");  // taken whole too
  EXPECT_TRUE(configuration.namedSettings.empty());
}

TEST_F(ConfigurationFile, SettingsAfterLineSixteenAreReadInOrderAndNotesSkipped) {
  const std::string sixteen =
      lines({"PCB", "MENU", "", "", "", "", "", "", "", "", "", "", "", "", "", "HISTORY=ON"});
  directory.write(
      "ZEL.CFG",
      sixteen + lines({"my notes: history=off", " history = on ", "Bulletin-Dir=C:\\BBS\\BULL"}) +
          "HISTORY=off");
  const Configuration configuration = read();
  EXPECT_EQ(configuration.callerLayoutLine, "HISTORY=ON");  // line 16 is never a setting
  ASSERT_EQ(configuration.namedSettings.size(), 3u);
  EXPECT_EQ(configuration.namedSettings[0].line, 18);
  EXPECT_EQ(configuration.namedSettings[1].name, "BULLETIN-DIR");
  EXPECT_EQ(configuration.namedSettings[1].value, "C:\\BBS\\BULL");
  EXPECT_EQ(configuration.namedSettings[2].line, 20);
  EXPECT_FALSE(historySettingIsOn(configuration.namedSettings));  // the last line counts
}

TEST_F(ConfigurationFile, EmptyLinesAreEmptyCodesAndOnlyLineOneChangesCase) {
  directory.write("ZEL.CFG", lines({"wildcat", "c:\\menus\\doors.bbs", "", "", "", "", "", "", "",
                                    "", "", "", "", "", ""}));
  const Configuration configuration = read();
  EXPECT_EQ(configuration.bbsType, "WILDCAT");
  EXPECT_EQ(configuration.menuFile, "c:\\menus\\doors.bbs");
  EXPECT_EQ(configuration.titleCode, "");
  EXPECT_EQ(configuration.dateCode, "");
  EXPECT_EQ(configuration.callerLayoutLine, "");  // no sixteenth line
}

TEST_F(ConfigurationFile, ASixteenthLineWithoutALineEndOrAfterTheEndOfData) {
  const std::string fifteen =
      lines({"PCB", "MENU", "", "", "", "", "", "", "", "", "", "", "", "", "@X0C"});
  directory.write("ZEL.CFG", fifteen + "DOOR.SYS");
  EXPECT_EQ(read().callerLayoutLine, "DOOR.SYS");
  directory.write("ZEL.CFG", fifteen + "\x1A" + "DOOR.SYS\r\n");
  EXPECT_EQ(read().callerLayoutLine, "");
}

TEST_F(ConfigurationFile, FourteenLinesIsInputPastEnd) {
  // Two filled lines and twelve empty ones: one short of the fifteen that must be there.
  directory.write("ZEL.CFG",
                  lines({"PCB", "MENU", "", "", "", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(failureCode(), 62);
  EXPECT_EQ(testing::runErrorFile([&] { read(); }), path());
}

TEST_F(ConfigurationFile, MissingFileIsNamedInItsFailure) {
  // Nothing has been written to the directory, so opening the file is what fails.
  EXPECT_EQ(failureCode(), 53);
  EXPECT_EQ(testing::runErrorFile([&] { read(); }), path());
}

TEST(Dialect, OnlyAWholeDialectWordSelectsItsDialect) {
  // Near misses matter most here: a blank at either end, a longer word or lower case must fall
  // back to kDefault instead of matching in part.
  const struct {
    const char* bbsType;
    Dialect dialect;
  } cases[] = {{"PCB", Dialect::kPcb},        {"PCBOARD", Dialect::kDefault},
               {" PCB", Dialect::kDefault},   {"PCB ", Dialect::kDefault},
               {"", Dialect::kDefault},       {"pcb", Dialect::kDefault},  // read() upper-cases
               {"PIPE", Dialect::kPipe},      {"ANSI", Dialect::kAnsi},
               {"ANSI ", Dialect::kDefault},  {"PIPES", Dialect::kDefault},
               {"DEFAULT", Dialect::kDefault}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bbsType);
    Configuration configuration;
    configuration.bbsType = c.bbsType;
    EXPECT_EQ(dialectFor(configuration), c.dialect);
  }
  // The lookup takes the first row whose word matches, so two rows sharing a word would fail this
  // round trip.
  for (const Dialect dialect : kDialects) EXPECT_EQ(dialectForLine(dialectWord(dialect)), dialect);
}

}  // namespace
}  // namespace zel
