// Which drop file layout the caller's name is read from, and why. The layout
// words, the caller file names that imply a layout, and ZEL.CFG line 16 are read
// here and nowhere else, so zel and zel-setup always agree on them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "bbsinput/configuration.h"
#include "foundation/files/text_line_reader.h"
#include "foundation/text/text.h"

namespace zel {

// The drop file layouts; each is one row of kCallerLayoutRows below.
enum class CallerLayout { kPcboardSys, kFirstLine, kDoorSys, kDoor32Sys, kDorinfo, kChainTxt };

// Which of a layout's names to take: the layout's usual one, the real name or the
// alias. PCBOARD.SYS, FIRSTLINE and DORINFO have only one name.
enum class NameChoice { kUsual, kReal, kAlias };

// A drop file holding the name in one fixed record rather than in lines.
struct NameRecord {
  std::int32_t length = 0;  // the record's bytes; 0 for a file of lines
  int namePosition = 0;     // counted from 1
  int nameWidth = 0;
};

// One drop file layout: what zel-setup calls it, the names boards give its file,
// and where its names and node are. Lines are counted from 1; 0 is no line.
struct CallerLayoutRow {
  CallerLayout layout;
  std::string_view word;      // ZEL.CFG line 16's word, and zel-setup's
  std::string_view fileName;  // the name boards give a file of the layout (node 1)
  // The names that imply the layout, without regard to case; one "*" stands for
  // any run of characters, none included.
  std::array<std::string_view, 2> impliedBy{};
  LineEnds lineEnds = LineEnds::kAnyBreak;
  NameRecord record{};
  // The real name: its line, or two lines joined by one blank (a first and a
  // last name; an empty one is left out).
  std::array<int, 2> realNameLines{};
  // The handle; a layout without one gives its real name for ALIAS.
  int handleLine = 0;
  // Only some forms of the file have the handle line; when it is missing or
  // empty, the real name serves.
  bool handleMayBeMissing = false;
  // What the layout gives without REAL or ALIAS after its word.
  NameChoice usual = NameChoice::kReal;
  int nodeLine = 0;             // read when the file has it
  bool nodeInFileName = false;  // the digit of DORINFOn.DEF
};

// Every layout, in the order a sysop is shown them:
//   PCBOARD.SYS  the 22 bytes at offset 84 of a 144-byte record
//   FIRSTLINE    line 1, a carriage return ending it (USERINFO.DAT, CALLINFO.BBS)
//   DOOR.SYS     line 10, the full name; ALIAS: line 36 of the 52-line form
//   DOOR32.SYS   line 7, the handle; REAL: line 6
//   DORINFO      lines 7 and 8, first and last name, joined by one blank
//   CHAIN.TXT    line 2, the alias; REAL: line 3
inline constexpr CallerLayoutRow kCallerLayoutRows[] = {
    {.layout = CallerLayout::kPcboardSys,
     .word = "PCBOARD.SYS",
     .fileName = "PCBOARD.SYS",
     .impliedBy = {"PCBOARD.SYS"},
     .record = {.length = 144, .namePosition = 85, .nameWidth = 22}},
    // The first-line file keeps the old rule that a line feed alone is part of a
    // line; the other drop files come from boards that end lines in LF.
    {.layout = CallerLayout::kFirstLine,
     .word = "FIRSTLINE",
     .fileName = "USERINFO.DAT",
     .impliedBy = {"USERINFO.DAT", "CALLINFO.BBS"},
     .lineEnds = LineEnds::kCarriageReturn,
     .realNameLines = {1, 0}},
    {.layout = CallerLayout::kDoorSys,
     .word = "DOOR.SYS",
     .fileName = "DOOR.SYS",
     .impliedBy = {"DOOR.SYS"},
     .realNameLines = {10, 0},
     .handleLine = 36,
     .handleMayBeMissing = true,
     .nodeLine = 4},
    {.layout = CallerLayout::kDoor32Sys,
     .word = "DOOR32.SYS",
     .fileName = "DOOR32.SYS",
     .impliedBy = {"DOOR32.SYS"},
     .realNameLines = {6, 0},
     .handleLine = 7,
     .usual = NameChoice::kAlias,
     .nodeLine = 11},
    {.layout = CallerLayout::kDorinfo,
     .word = "DORINFO",
     .fileName = "DORINFO1.DEF",
     .impliedBy = {"DORINFO*.DEF"},
     .realNameLines = {7, 8},
     .nodeInFileName = true},
    {.layout = CallerLayout::kChainTxt,
     .word = "CHAIN.TXT",
     .fileName = "CHAIN.TXT",
     .impliedBy = {"CHAIN.TXT"},
     .realNameLines = {3, 0},
     .handleLine = 2,
     .usual = NameChoice::kAlias},
};

inline constexpr auto kCallerLayouts = [] {
  std::array<CallerLayout, std::size(kCallerLayoutRows)> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = kCallerLayoutRows[i].layout;
  return all;
}();

const CallerLayoutRow& callerLayoutRow(CallerLayout layout);

struct CallerFileLayout {
  CallerLayout layout = CallerLayout::kFirstLine;
  NameChoice choice = NameChoice::kUsual;
  bool operator==(const CallerFileLayout&) const = default;
};

// What decided a run's layout.
enum class LayoutSource { kConfigurationLine, kFileName, kDialect };

struct LayoutChoice {
  CallerFileLayout layout;
  LayoutSource source = LayoutSource::kDialect;
};

// A layout word, alone or followed by blanks and REAL or ALIAS, without regard to
// the case of a-z and to blanks at either end ("door32.sys  real"). Anything else,
// the empty text included, is no layout: nullopt.
std::optional<CallerFileLayout> parseCallerLayout(const Text& text);

// The layout a caller file's own name stands for (its last component, without
// regard to case: PCBOARD.SYS, DOOR.SYS, DOOR32.SYS, CHAIN.TXT, DORINFO*.DEF,
// USERINFO.DAT, CALLINFO.BBS); nullopt for any other name.
std::optional<CallerLayout> callerLayoutOfFileName(const Text& callerFile);

// CALLER-NAME: which name every layout that carries both gives, where line 16
// chooses none, so that one caller is one name on nodes whose boards write
// different drop files. REAL or ALIAS in any case; USUAL, no line or any other
// value: each layout's usual one.
inline constexpr std::string_view kCallerNameSetting = "CALLER-NAME";
NameChoice callerNameChoice(const std::vector<NamedSetting>& settings);

// The layout a run reads its caller file in: ZEL.CFG line 16 when it is a layout,
// else the caller file's name, else the dialect (PCB reads PCBOARD.SYS, every
// other dialect FIRSTLINE). Its name is line 16's REAL or ALIAS, else CALLER-NAME's.
LayoutChoice chooseCallerLayout(const Configuration& configuration, const Text& callerFile);

// "DOOR32.SYS", "FIRSTLINE", ...: the word parseCallerLayout takes.
Text callerLayoutWord(CallerLayout layout);
// Every layout's word, in the order of kCallerLayoutRows.
std::vector<Text> callerLayoutWordList();
// The name boards give a file of the layout: "DOOR32.SYS", "DORINFO1.DEF" (node 1),
// "USERINFO.DAT" for FIRSTLINE. callerLayoutOfFileName gives the layout back.
Text callerLayoutFileName(CallerLayout layout);
// The word, then " REAL" or " ALIAS" when chosen: the form zel-setup writes.
Text callerLayoutText(const CallerFileLayout& layout);
// "line 16 of ZEL.CFG", "the caller file's name" or "the dialect".
Text layoutSourceText(LayoutSource source);

}  // namespace zel
