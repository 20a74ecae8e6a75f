/*
 * Puts the console into raw input and the alternate screen, and turns its key events into UTF-8
 * bytes. The constructor saves both console modes in file-level variables, since the control
 * handler has no object to reach; giveBack restores them from the destructor or that handler,
 * whichever comes first. Once a wait or read fails, readTyped returns nothing more.
 */
#include <windows.h>

#include <string_view>

#include "host/full_screen.h"

namespace zel {
namespace {

constexpr std::string_view kEnter = "\x1b[?1049h\x1b[?1h\x1b[?25l";
constexpr std::string_view kLeave = "\x1b[0m\x1b[?25h\x1b[?1l\x1b[?1049l";

DWORD foundInputMode = 0;
DWORD foundOutputMode = 0;
// The control handler runs on a thread of its own, so giveBack exchanges this flag atomically and
// only the first caller restores.
volatile LONG holding = 0;

void writeConsole(std::string_view bytes) {
  DWORD wrote = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &wrote,
            nullptr);
}

void giveBack() {
  if (InterlockedExchange(&holding, 0) == 0) return;
  SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), foundInputMode);
  // Written before the output mode is put back, as the found mode may not interpret escape codes.
  writeConsole(kLeave);
  SetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), foundOutputMode);
}

// Break and close events end the program: the console is given back first.
BOOL WINAPI onConsoleEvent(DWORD /*event*/) {
  giveBack();
  // FALSE passes the event on to the next handler, by default the one that ends the process.
  return FALSE;
}

void appendUtf8(std::string& out, const wchar_t* wide, int count) {
  if (count <= 0) return;
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, count, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return;
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(size));
  WideCharToMultiByte(CP_UTF8, 0, wide, count, out.data() + at, size, nullptr, nullptr);
}

}  // namespace

FullScreenTerminal::FullScreenTerminal() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!GetConsoleMode(input, &foundInputMode) || !GetConsoleMode(output, &foundOutputMode)) return;
  // Keys as VT codes, so that both hosts read the same bytes; Ctrl-C a key too.
  const DWORD raw = ENABLE_VIRTUAL_TERMINAL_INPUT | ENABLE_WINDOW_INPUT;
  if (!SetConsoleMode(input, raw)) SetConsoleMode(input, ENABLE_WINDOW_INPUT);
  SetConsoleMode(output,
                 foundOutputMode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);
  holding = 1;
  taken_ = true;
  writeConsole(kEnter);
}

FullScreenTerminal::~FullScreenTerminal() {
  giveBack();
  SetConsoleCtrlHandler(onConsoleEvent, FALSE);
}

std::string FullScreenTerminal::readTyped(std::chrono::milliseconds limit) {
  std::string typed;
  if (!taken_ || gone_) return typed;
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD wait = static_cast<DWORD>(limit.count());
  for (;;) {
    const DWORD ready = WaitForSingleObject(input, wait);
    if (ready == WAIT_TIMEOUT) return typed;
    if (ready != WAIT_OBJECT_0) {
      gone_ = true;
      return typed;
    }
    INPUT_RECORD records[64];
    DWORD got = 0;
    if (!ReadConsoleInputW(input, records, 64, &got)) {
      gone_ = true;
      return typed;
    }
    for (DWORD i = 0; i < got; ++i) {
      const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
      // Key releases, window events and keys without a character add nothing.
      if (records[i].EventType != KEY_EVENT || !key.bKeyDown || key.uChar.UnicodeChar == 0)
        continue;
      // One record may stand for several presses: a count of 3 adds the character three times.
      for (WORD repeat = 0; repeat < key.wRepeatCount; ++repeat)
        appendUtf8(typed, &key.uChar.UnicodeChar, 1);
    }
    // After the first character, 25 ms without input ends the read: enough for the rest of an
    // escape code, short for a lone Esc.
    wait = typed.empty() ? static_cast<DWORD>(limit.count()) : 25;
  }
}

}  // namespace zel
