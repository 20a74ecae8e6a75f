// The terminal as the host shows it: whether standard input and output are one,
// its size, its character set, and the one way bytes reach standard output.
#pragma once

#include <optional>
#include <string_view>

namespace zel {

struct TerminalSize {
  int columns = 80;
  int rows = 25;
};

// Whether standard input / standard output is a terminal (the console).
bool standardInputIsTerminal();
bool standardOutputIsTerminal();

// Whether the terminal understands cursor and colour codes: TERM is set and not "dumb".
// On Windows every console does: one that refuses virtual-terminal codes has the
// codes written to it turned into its own calls. ZEL_TEST_CONSOLE_WITHOUT_CODES,
// set to anything but empty, makes any console be treated so (for tests).
bool terminalTakesCodes();

// The size of the terminal on standard output, or nothing when it reports none.
std::optional<TerminalSize> terminalSize();

// The character set of the locale, as far as showing CP437 texts goes.
enum class LocaleCharacters { kUtf8, kCp437, kOther };

// The locale's character set. Leaves the process locale as it was. On Windows:
// UTF-8 when standard output is the console, which shows Unicode; else what
// LC_ALL, LC_CTYPE or LANG name (as the terminals of POSIX layers set them).
LocaleCharacters localeCharacters();

// Whether the locale's character set is UTF-8.
bool localeIsUtf8();

// Whether colours may be shown: not when NO_COLOR is set to anything but empty.
bool coloursWanted();

// Writes all of `bytes` to standard output / standard error, unchanged (a
// console on Windows is given their UTF-8 as Unicode). A screen never fails a
// run, so a closed or broken output loses the bytes and nothing else happens.
void writeStandardOutput(std::string_view bytes);
void writeStandardError(std::string_view bytes);

}  // namespace zel
