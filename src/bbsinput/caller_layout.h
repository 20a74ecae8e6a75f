// Which drop file layout the caller's name is read from, and why. The layout
// words, the caller file names that imply a layout, and ZEL.CFG line 16 are read
// here and nowhere else, so zel and zel-setup always agree on them.
#pragma once

#include <optional>

#include "bbsinput/configuration.h"
#include "foundation/text/text.h"

namespace zel {

// The drop file layouts, each with the line(s) its name comes from:
//   PCBOARD.SYS  the 22 bytes at offset 84 of a 144-byte record
//   FIRSTLINE    line 1, a carriage return ending it (USERINFO.DAT, CALLINFO.BBS)
//   DOOR.SYS     line 10, the full name; ALIAS: line 36 of the 52-line form
//   DOOR32.SYS   line 7, the handle; REAL: line 6
//   DORINFO      lines 7 and 8, first and last name, joined by one blank
//   CHAIN.TXT    line 2, the alias; REAL: line 3
enum class CallerLayout { kPcboardSys, kFirstLine, kDoorSys, kDoor32Sys, kDorinfo, kChainTxt };

// Every layout, in the order a sysop is shown them.
inline constexpr CallerLayout kCallerLayouts[] = {
    CallerLayout::kPcboardSys, CallerLayout::kFirstLine, CallerLayout::kDoorSys,
    CallerLayout::kDoor32Sys,  CallerLayout::kDorinfo,   CallerLayout::kChainTxt};

// Which of a layout's names to take: the layout's usual one, the real name or the
// alias. PCBOARD.SYS, FIRSTLINE and DORINFO have only one name.
enum class NameChoice { kUsual, kReal, kAlias };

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

// The layout a run reads its caller file in: ZEL.CFG line 16 when it is a layout,
// else the caller file's name, else the dialect (PCB reads PCBOARD.SYS, every
// other dialect FIRSTLINE).
LayoutChoice chooseCallerLayout(const Configuration& configuration, const Text& callerFile);

// "DOOR32.SYS", "FIRSTLINE", ...: the word parseCallerLayout takes.
Text callerLayoutWord(CallerLayout layout);
// The name boards give a file of the layout: "DOOR32.SYS", "DORINFO1.DEF" (node 1),
// "USERINFO.DAT" for FIRSTLINE. callerLayoutOfFileName gives the layout back.
Text callerLayoutFileName(CallerLayout layout);
// The word, then " REAL" or " ALIAS" when chosen: the form zel-setup writes.
Text callerLayoutText(const CallerFileLayout& layout);
// "line 16 of ZEL.CFG", "the caller file's name" or "the dialect".
Text layoutSourceText(LayoutSource source);

}  // namespace zel
