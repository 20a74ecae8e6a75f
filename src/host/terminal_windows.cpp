#include <windows.h>

#include <string>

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

// A console that takes virtual-terminal codes, once asked to: every console of
// Windows 10 and later. The mode goes back at the end of the run with the others
// (KeyboardIgnored).
bool terminalTakesCodes() {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (!GetConsoleMode(output, &mode)) return false;
  if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
  return SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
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

void writeAll(DWORD which, std::string_view bytes) {
  HANDLE output = GetStdHandle(which);
  if (output == nullptr || output == INVALID_HANDLE_VALUE || bytes.empty()) return;
  DWORD mode = 0;
  if (GetConsoleMode(output, &mode)) {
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
