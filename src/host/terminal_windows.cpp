#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/console_codes.h"
#include "host/terminal.h"
#include "host/terminal_environment.h"
#include "host/windows_text.h"

namespace zel {
namespace {

bool isConsole(DWORD which) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

}  // namespace

bool standardInputIsTerminal() { return isConsole(STD_INPUT_HANDLE); }

bool standardOutputIsTerminal() { return isConsole(STD_OUTPUT_HANDLE); }

namespace {

// A console that refuses virtual-terminal codes is given them through its own
// calls: the codes the screen sends are read back and acted on here.
struct CodesByCalls {
  HANDLE console;
  WORD plainAttribute;
  CONSOLE_CURSOR_INFO plainCursor;
  ConsoleCodeReader reader;
  int regionTop = 0;  // 0: the whole window scrolls
  int regionBottom = 0;
};

std::unique_ptr<CodesByCalls> codesByCalls;

// For tests: a console that would take the codes is treated as one that does not.
bool codesRefusedOnPurpose() {
  const char* value = std::getenv("ZEL_TEST_CONSOLE_WITHOUT_CODES");
  return value != nullptr && *value != '\0';
}

bool startCodesByCalls(HANDLE console) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  CONSOLE_CURSOR_INFO cursor{};
  if (!GetConsoleScreenBufferInfo(console, &info) || !GetConsoleCursorInfo(console, &cursor)) {
    return false;
  }
  codesByCalls.reset(
      new CodesByCalls{console, info.wAttributes, cursor, ConsoleCodeReader(info.wAttributes)});
  return true;
}

}  // namespace

// A console that takes virtual-terminal codes, once asked to: every console of
// Windows 10 and later. The mode goes back at the end of the run with the others
// (KeyboardIgnored). A console that refuses them is driven by its calls instead.
bool terminalTakesCodes() {
  if (codesByCalls) return true;
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (!GetConsoleMode(output, &mode)) return false;
  if (!codesRefusedOnPurpose()) {
    if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
    if (SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
  }
  return startCodesByCalls(output);
}

std::optional<TerminalSize> terminalSize() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) return std::nullopt;
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  if (columns <= 0 || rows <= 0) return std::nullopt;
  return TerminalSize{columns, rows};
}

// The console shows Unicode whatever its code page: glyphs go to it as UTF-8,
// which writeAll hands over as UTF-16.
LocaleCharacters localeCharacters() {
  return standardOutputIsTerminal() ? LocaleCharacters::kUtf8 : environmentCharacters();
}

namespace {

void writeConsoleText(HANDLE output, std::string_view bytes) {
  std::wstring text = wideText(bytes);
  std::size_t done = 0;
  while (done < text.size()) {
    DWORD written = 0;
    const DWORD piece = static_cast<DWORD>(text.size() - done);
    if (!WriteConsoleW(output, text.data() + done, piece, &written, nullptr) || written == 0) {
      return;
    }
    done += written;
  }
}

// Fills `length` cells from `from` with blanks in `attribute`.
void blank(HANDLE console, COORD from, DWORD length, WORD attribute) {
  DWORD done = 0;
  FillConsoleOutputCharacterW(console, L' ', length, from, &done);
  FillConsoleOutputAttribute(console, attribute, length, from, &done);
}

// Down a row; at the bottom of the scrolling region the region moves up a row
// instead, its last row blank in the current colours.
void index(CodesByCalls& codes, const CONSOLE_SCREEN_BUFFER_INFO& info) {
  const SHORT top = info.srWindow.Top;
  const int rows = info.srWindow.Bottom - top + 1;
  const int regionTop = codes.regionTop > 0 ? codes.regionTop : 1;
  const int regionBottom = codes.regionBottom > 0 ? std::min(codes.regionBottom, rows) : rows;
  const int row = info.dwCursorPosition.Y - top + 1;
  if (row != regionBottom) {
    COORD below = info.dwCursorPosition;
    below.Y = static_cast<SHORT>(std::min<int>(below.Y + 1, info.srWindow.Bottom));
    SetConsoleCursorPosition(codes.console, below);
    return;
  }
  SMALL_RECT region{info.srWindow.Left, static_cast<SHORT>(top + regionTop - 1),
                    info.srWindow.Right, static_cast<SHORT>(top + regionBottom - 1)};
  if (regionTop < regionBottom) {
    SMALL_RECT moved = region;
    moved.Top = static_cast<SHORT>(moved.Top + 1);
    CHAR_INFO fill{};
    fill.Char.UnicodeChar = L' ';
    fill.Attributes = info.wAttributes;
    ScrollConsoleScreenBufferW(codes.console, &moved, &region, COORD{region.Left, region.Top},
                               &fill);
  } else {
    blank(codes.console, COORD{region.Left, region.Bottom},
          static_cast<DWORD>(region.Right - region.Left + 1), info.wAttributes);
  }
}

void perform(CodesByCalls& codes, const ConsoleOperation& operation) {
  using Kind = ConsoleOperation::Kind;
  HANDLE console = codes.console;
  if (operation.kind == Kind::kText) {
    writeConsoleText(console, operation.text);
    return;
  }
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(console, &info)) return;
  const SMALL_RECT window = info.srWindow;
  const DWORD width = static_cast<DWORD>(window.Right - window.Left + 1);
  switch (operation.kind) {
    case Kind::kMoveCursor:
      SetConsoleCursorPosition(
          console,
          COORD{static_cast<SHORT>(std::min<int>(window.Left + operation.column - 1, window.Right)),
                static_cast<SHORT>(std::min<int>(window.Top + operation.row - 1, window.Bottom))});
      return;
    case Kind::kAttribute:
      SetConsoleTextAttribute(console, static_cast<WORD>(operation.attribute));
      return;
    case Kind::kEraseScreen:
      for (SHORT row = window.Top; row <= window.Bottom; ++row) {
        blank(console, COORD{window.Left, row}, width, info.wAttributes);
      }
      return;
    case Kind::kEraseLine:
      blank(console, COORD{window.Left, info.dwCursorPosition.Y}, width, info.wAttributes);
      return;
    case Kind::kHideCursor:
    case Kind::kShowCursor: {
      CONSOLE_CURSOR_INFO cursor = codes.plainCursor;
      cursor.bVisible = operation.kind == Kind::kShowCursor ? TRUE : FALSE;
      SetConsoleCursorInfo(console, &cursor);
      return;
    }
    case Kind::kScrollRegion:
      codes.regionTop = operation.row;
      codes.regionBottom = operation.column;
      SetConsoleCursorPosition(console, COORD{window.Left, window.Top});
      return;
    case Kind::kIndex:
      index(codes, info);
      return;
    case Kind::kText:
      return;
  }
}

void writeAll(DWORD which, std::string_view bytes) {
  HANDLE output = GetStdHandle(which);
  if (output == nullptr || output == INVALID_HANDLE_VALUE || bytes.empty()) return;
  if (which == STD_OUTPUT_HANDLE && codesByCalls && codesByCalls->console == output) {
    for (const ConsoleOperation& operation : codesByCalls->reader.read(bytes)) {
      perform(*codesByCalls, operation);
    }
    return;
  }
  DWORD mode = 0;
  if (GetConsoleMode(output, &mode)) {
    writeConsoleText(output, bytes);
    return;
  }
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written == 0) {
      return;
    }
    bytes.remove_prefix(written);
  }
}

}  // namespace

void writeStandardOutput(std::string_view bytes) { writeAll(STD_OUTPUT_HANDLE, bytes); }

void writeStandardError(std::string_view bytes) { writeAll(STD_ERROR_HANDLE, bytes); }

}  // namespace zel
