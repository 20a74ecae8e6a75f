/*
 * Pins down how a caller file's layout is found and spelled, through tables of literal inputs and
 * expected results. Layout words are parsed, then written and read back, then file names are
 * matched, and last both are weighed against the board dialect in one choice. The functions take
 * plain text, so no drop file or ZEL.CFG has to exist. A failed row is named by its trace, and the
 * rows after it still run.
 */
#include "bbsinput/caller_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zel {
namespace {

// A rejected text must give nullopt and not a default CallerFileLayout, which would pass for
// FIRSTLINE. The choice is kept even where a layout has one name: "PCBOARD.SYS ALIAS" parses to
// kAlias and is not folded into kUsual.
TEST(CallerLayoutWord, LayoutWordsAloneOrWithRealOrAlias) {
  using L = CallerLayout;
  using N = NameChoice;
  const struct {
    std::string text;
    std::optional<CallerFileLayout> layout;
  } cases[] = {
      {"PCBOARD.SYS", CallerFileLayout{L::kPcboardSys}},
      {"FIRSTLINE", CallerFileLayout{L::kFirstLine}},
      {"DOOR.SYS", CallerFileLayout{L::kDoorSys}},
      {"DOOR32.SYS", CallerFileLayout{L::kDoor32Sys}},
      {"DORINFO", CallerFileLayout{L::kDorinfo}},
      {"CHAIN.TXT", CallerFileLayout{L::kChainTxt}},
      {"DOOR32.SYS REAL", CallerFileLayout{L::kDoor32Sys, N::kReal}},
      {"door32.sys  real", CallerFileLayout{L::kDoor32Sys, N::kReal}},
      {"  Door.Sys Alias   ", CallerFileLayout{L::kDoorSys, N::kAlias}},
      {"chain.txt REAL", CallerFileLayout{L::kChainTxt, N::kReal}},
      {"PCBOARD.SYS ALIAS", CallerFileLayout{L::kPcboardSys, N::kAlias}},
      {"FIRSTLINE REAL", CallerFileLayout{L::kFirstLine, N::kReal}},
      // Anything else is a note, as a sixteenth line always could be.
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"DOOR32", std::nullopt},
      {"DOOR32.SY", std::nullopt},
      {"DOOR32.SYSREAL", std::nullopt},
      {"DOOR32.SYS REALNAME", std::nullopt},
      {"DOOR32.SYS REAL ALIAS", std::nullopt},
      {"DOOR32.SYS\tREAL", std::nullopt},
      {"DORINFO1.DEF", std::nullopt},
      {"REAL", std::nullopt},
      {"USERINFO.DAT", std::nullopt},
      {"use DOOR32.SYS here", std::nullopt},
      {"\xE4OOR.SYS", std::nullopt},  // only a-z change case
  };
  for (const auto& c : cases) {
    // The quotes tell the empty text from the blank-only one in a failure message.
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(parseCallerLayout(c.text), c.layout);
  }
}

// Runs every layout in kCallerLayouts with every choice, so a layout added there is covered
// without a new row. kUsual writes no suffix, and the missing suffix must read back as kUsual.
TEST(CallerLayoutWord, WrittenFormsReadBackAsTheSameLayout) {
  for (const CallerLayout layout : kCallerLayouts) {
    EXPECT_EQ(callerLayoutOfFileName("/bbs/" + callerLayoutFileName(layout)), layout);
    for (const NameChoice choice : {NameChoice::kUsual, NameChoice::kReal, NameChoice::kAlias}) {
      const CallerFileLayout written{layout, choice};
      SCOPED_TRACE(callerLayoutText(written));
      EXPECT_EQ(parseCallerLayout(callerLayoutText(written)), written);
    }
  }
  // The loops would also pass if writer and parser shared a wrong spelling; these literals fix the
  // text itself.
  EXPECT_EQ(callerLayoutText({CallerLayout::kDoor32Sys, NameChoice::kReal}), "DOOR32.SYS REAL");
  EXPECT_EQ(callerLayoutText({CallerLayout::kDorinfo}), "DORINFO");
  EXPECT_EQ(callerLayoutFileName(CallerLayout::kDorinfo), "DORINFO1.DEF");
  EXPECT_EQ(callerLayoutFileName(CallerLayout::kFirstLine), "USERINFO.DAT");
}

// The last component starts after a slash, a backslash or a drive colon, whatever the host:
// "D:DORINFO1.DEF" has only the colon. The whole component must match, so "PCBOARD.SYS.OLD" is
// refused, and a path ending in a slash leaves an empty component, which is no layout.
TEST(CallerLayoutFileName, BoardsDropFileNamesWhateverTheirCaseAndPath) {
  using L = CallerLayout;
  const struct {
    std::string path;
    std::optional<CallerLayout> layout;
  } cases[] = {
      {"C:\\PCB\\PCBOARD.SYS", L::kPcboardSys},
      {"/srv/bbs/node1/door.sys", L::kDoorSys},
      {"/SRV/BBS/NODE1/DOOR32.SYS", L::kDoor32Sys},
      {"C:\\BBS\\NODE1/Door32.Sys", L::kDoor32Sys},
      {"chain.txt", L::kChainTxt},
      {"D:DORINFO1.DEF", L::kDorinfo},
      {"C:\\BBS\\DORINFO.DEF", L::kDorinfo},
      {"/bbs/dorinfoa.def", L::kDorinfo},
      {"/bbs/DORINFO12.DEF", L::kDorinfo},
      {"C:\\WC30\\USERINFO.DAT", L::kFirstLine},
      {"/bbs/callinfo.bbs", L::kFirstLine},
      {"C:\\PCB\\PCBOARD.SYS   ", L::kPcboardSys},  // trailing blanks name the same file
      {"C:\\PCB\\PCBOARD.SYS.OLD", std::nullopt},
      {"C:\\PCB\\MY-PCBOARD.SYS", std::nullopt},
      {"C:\\DOOR.SYS\\CALLER.TXT", std::nullopt},
      {"/bbs/DORINFO.TXT", std::nullopt},
      {"/bbs/DORINF.DEF", std::nullopt},
      {"/bbs/door.sys/", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(callerLayoutOfFileName(c.path), c.layout);
  }
}

TEST(CallerLayoutChoice, LineSixteenOverFileNameOverDialect) {
  using L = CallerLayout;
  using N = NameChoice;
  using S = LayoutSource;
  const struct {
    const char* what;
    std::string bbsType;
    std::string line16;
    std::string callerFile;
    CallerFileLayout layout;
    LayoutSource source;
  } cases[] = {
      {"line 16 over the name",
       "PCB",
       "door32.sys real",
       "/bbs/DOOR.SYS",
       {L::kDoor32Sys, N::kReal},
       S::kConfigurationLine},
      {"line 16 over the dialect",
       "WILDCAT",
       "CHAIN.TXT",
       "/bbs/CALLER.TXT",
       {L::kChainTxt},
       S::kConfigurationLine},
      {"line 16 FIRSTLINE over a PCB name",
       "PCB",
       "FIRSTLINE",
       "/bbs/PCBOARD.SYS",
       {L::kFirstLine},
       S::kConfigurationLine},
      {"PCB dialect, DOOR32.SYS",
       "PCB",
       "",
       "/BBS/NODE1/DOOR32.SYS",
       {L::kDoor32Sys},
       S::kFileName},
      {"default dialect, PCBOARD.SYS",
       "DEFAULT",
       "",
       "C:\\PCB\\PCBOARD.SYS",
       {L::kPcboardSys},
       S::kFileName},
      {"PCB dialect, USERINFO.DAT",
       "PCB",
       "",
       "C:\\WC\\USERINFO.DAT",
       {L::kFirstLine},
       S::kFileName},
      {"a note on line 16",
       "PCB",
       "installed 03-12-1994 by the sysop",
       "/bbs/DORINFO2.DEF",
       {L::kDorinfo},
       S::kFileName},
      {"a misspelt word", "DEFAULT", "DOOR32.SIS", "/bbs/NODE1.DAT", {L::kFirstLine}, S::kDialect},
      {"PCB dialect, any other name", "PCB", "", "/bbs/NODE1.SYS", {L::kPcboardSys}, S::kDialect},
      {"default dialect, any other name",
       "WILDCAT",
       "",
       "/bbs/NODE1.SYS",
       {L::kFirstLine},
       S::kDialect},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Configuration configuration;
    // Set directly, past the upper-casing in configurationOfLines, so the rows spell the dialect
    // in capitals.
    configuration.bbsType = c.bbsType;
    configuration.callerLayoutLine = c.line16;
    const LayoutChoice choice = chooseCallerLayout(configuration, c.callerFile);
    EXPECT_EQ(choice.layout, c.layout);
    EXPECT_EQ(choice.source, c.source);
  }
  EXPECT_EQ(layoutSourceText(S::kConfigurationLine), "line 16 of ZEL.CFG");
}

}  // namespace
}  // namespace zel
