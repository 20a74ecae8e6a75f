#include "menu/dialect_table.h"

#include "menu/ansi_codes.h"
#include "menu/at_codes.h"
#include "menu/pipe_codes.h"

namespace zel {
namespace {

constexpr char kMenu[] = "DOORS.MNU";
constexpr char kMaker[] = "WYN Software    ";

constexpr DialectRow kRows[] = {
    {.dialect = Dialect::kPcb,
     .fileStart = kClearScreenCode,
     .titleLineStart = kPcbPauseOff,
     .pauseLine = kPcbPause,
     .maker = kMaker,
     .fileMark = "",
     .menuFileName = kMenu,
     .help = "codes like @X0B",
     .codeStarts = "@",
     .translatesAttributes = false,
     .ansiArt = false,
     .colourCode = pcbColourCode,
     .displayCodeAt = pcbCodeAt,
     .readCode = readAtCode},
    {.dialect = Dialect::kDefault,
     .fileStart = kClearScreenCode,
     .titleLineStart = kDefaultPauseOff,
     .pauseLine = kDefaultPause,
     // The default dialect has always spelled the maker's name in capitals here.
     .maker = "WYN SOFTWARE    ",
     .fileMark = "",
     .menuFileName = kMenu,
     .help = "the default; codes like @0B@",
     .codeStarts = "@",
     .translatesAttributes = false,
     .ansiArt = false,
     .colourCode = defaultColourCode,
     .displayCodeAt = defaultCodeAt,
     .readCode = readAtCode},
    {.dialect = Dialect::kPipe,
     .fileStart = kPipeClearScreen,
     .titleLineStart = kPipePauseOff,
     .pauseLine = kPipePause,
     .maker = kMaker,
     .fileMark = kPipeClearScreen,
     .menuFileName = kMenu,
     .help = "pipe codes like |11|16",
     .codeStarts = "@|",
     .translatesAttributes = true,
     .ansiArt = false,
     .colourCode = pipeColourCode,
     .displayCodeAt = pipeCodeAt,
     .readCode = readPipeCode},
    {.dialect = Dialect::kAnsi,
     .fileStart = kAnsiFileStart,
     .titleLineStart = "",
     .pauseLine = "",
     .maker = kMaker,
     .fileMark = "\x1B",
     // An ANSI menu is named as boards and viewers expect an ANSI file to be.
     .menuFileName = "DOORS.ANS",
     .help = "a plain ANSI file any board can show",
     // Any board may show an ANSI file and read "|" or "%" as a code.
     .codeStarts = "@|%",
     .translatesAttributes = true,
     .ansiArt = true,
     .colourCode = ansiColourCode,
     .displayCodeAt = ansiCodeAt,
     .readCode = readAnsiCode},
};

// The rows and the words name the same dialects in the same order.
constexpr bool rowsFollowTheWords() {
  if (std::size(kRows) != std::size(kDialectWords)) return false;
  for (std::size_t i = 0; i < std::size(kRows); ++i)
    if (kRows[i].dialect != kDialectWords[i].dialect) return false;
  return true;
}
static_assert(rowsFollowTheWords(), "a dialect needs its word and its row, in one order");

}  // namespace

std::span<const DialectRow> dialectRows() { return kRows; }

const DialectRow& dialectRow(Dialect dialect) {
  for (const DialectRow& row : kRows)
    if (row.dialect == dialect) return row;
  return kRows[1];
}

const DialectRow& dialectOfFile(std::string_view menu) {
  for (const DialectRow& row : kRows)
    if (!row.fileMark.empty() && startsWithCode(menu, row.fileMark)) return row;
  return dialectRow(Dialect::kDefault);
}

}  // namespace zel
