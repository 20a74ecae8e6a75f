/*
 * Keeps the help of zel-setup as text compiled into the program and hands it out by topic. A topic
 * is looked up by name in a table of commands, and one that is not there gets the general help, so
 * a lookup has no failure to report. The version line is put together at compile time from a macro
 * that the build may set.
 */
#include "setup/setup_help.h"

#include <string_view>

namespace zel {
namespace {

#ifndef ZEL_VERSION
// Used when the build defines no version. A value from the build must be a quoted string literal,
// because versionText joins it to its neighbours as adjacent literals; a bare number would not
// compile.
#define ZEL_VERSION "0.0.0"
#endif

// A raw string, printed just as it stands: the spaces that align the columns, the line breaks and
// the last newline are all part of the output. The text starts right after the opening
// parenthesis, since a line break there would print as a blank first line. A closing parenthesis
// directly followed by a double quote would end the literal early.
constexpr std::string_view kProgramHelp =
    R"(zel-setup: prepares and looks after a ZEL directory (ZEL.DAT and ZEL.CFG).

Usage: zel-setup COMMAND ARGUMENTS...

Commands:
  init DIR [OPTIONS]             create ZEL.DAT and ZEL.CFG in DIR, with its doors
  list DIR [--json | --csv]      show every door of DIR/ZEL.DAT and its use
  add DIR "Description"          add a door after the last one
  describe DIR N "Description"   give door N a new description
  delete DIR N                   mark door N deleted: the menu leaves it out
  restore DIR N "Description"    bring the deleted door N back
  reset DIR (N | --all)          set the use of door N (or of every door) to zero
  preview MENUFILE               show a doors menu as a caller sees it

Options:
  -h, --help     this text; "zel-setup COMMAND --help" explains one command
  --version      the program's version

Changes to ZEL.DAT take the same record locks as zel itself, so they are safe
while callers use the doors on other nodes. Exit status: 0 on success, 1 when
the input or the files are refused (nothing is changed then), 2 for a wrong
command line.
)";

// Both views point into string literals, which live as long as the program, so the table copies
// nothing and its entries cannot dangle.
struct CommandHelp {
  std::string_view name;
  std::string_view text;
};

// A command's usage stands both here and in the general help above, so a change to its arguments
// has to be made in both. The names are matched exactly and in lower case, and the order of the
// entries matters only if a name occurs twice, when the first one wins.
constexpr CommandHelp kCommandHelp[] = {
    {"init", R"(Usage: zel-setup init DIR [--dialect pcb|default] [--menu PATH]
                      [--doors FILE | --door "Description" ...] [--force]

Creates DIR/ZEL.DAT, the door database, and DIR/ZEL.CFG, the configuration.
DIR must exist. The doors are numbered from 1 in the order given.

  --dialect pcb|default  the BBS's display-code dialect. pcb writes "PCB" on the
                         first line of ZEL.CFG: colour codes like @X0B and the
                         caller's name from PCBOARD.SYS. default (the default)
                         writes "DEFAULT": codes like @0B@ and a text drop file
                         (such as USERINFO.DAT) whose first line is the name.
  --menu PATH            the doors menu file that zel rewrites on every run
                         (default: DIR/DOORS.MNU); made absolute, since zel runs
                         in the BBS's own directory.
  --doors FILE           one door description per line (blank lines skipped)
  --door "Description"   one door; repeat for more
  --force                replace an existing ZEL.DAT and ZEL.CFG

A description has at most 25 characters; a longer one is cut, with a warning.
At most 9998 doors. Without --force, an existing ZEL.DAT or ZEL.CFG is left
alone and nothing is created.
)"},
    {"list", R"(Usage: zel-setup list DIR [--json | --csv]

Shows every door of DIR/ZEL.DAT: its number, description, last user, times
used and the time and date of its last use. Deleted doors are marked.

  --json   one JSON object: the header's record count and the doors
  --csv    one line per door, with a heading line
)"},
    {"add", R"(Usage: zel-setup add DIR "Description"

Adds a door after the last one and prints its number. The description has 1 to
25 characters.
)"},
    {"describe", R"(Usage: zel-setup describe DIR N "Description"

Gives door N a new description (1 to 25 characters). Its use is kept.
)"},
    {"delete", R"(Usage: zel-setup delete DIR N

Marks door N deleted: the menu no longer lists it, and the numbers of the other
doors stay as they are. The record keeps "DELETED" and as much of the old
description as fits, and the door's use. "zel-setup restore" brings it back.
)"},
    {"restore", R"(Usage: zel-setup restore DIR N "Description"

Brings the deleted door N back with the description given (1 to 25
characters). Its use, kept while it was deleted, comes back with it;
"zel-setup reset DIR N" sets it to zero.
)"},
    {"reset", R"(Usage: zel-setup reset DIR (N | --all)

Sets the times used of door N, or of every door with --all, back to zero and
forgets its last user and last use. Descriptions are kept.
)"},
    {"preview", R"(Usage: zel-setup preview MENUFILE

Shows a doors menu file as a caller would see it: the colour codes of both
dialects as terminal colours, @CLS@ as a cleared screen and a key press at each
page break. When the output is not a terminal, writes the plain text with the
display codes removed and a form feed between pages. Box characters are shown as
Unicode in a UTF-8 locale.
)"},
};

}  // namespace

// Compares the topic with each name in turn and returns a copy of the text. "list" stops at the
// second entry; "LIST", an unknown word or an empty topic runs through the table and gets the
// general help. The caller cannot tell from the result whether the topic was found, so a check for
// unknown commands must be made elsewhere.
Text helpText(const Text& topic) {
  for (const CommandHelp& help : kCommandHelp)
    if (help.name == topic) return Text(help.text);
  return Text(kProgramHelp);
}

// With the fallback version the three literals become "zel-setup 0.0.0" and a newline.
Text versionText() { return "zel-setup " ZEL_VERSION "\n"; }

}  // namespace zel
