#include <windows.h>

#include "host/keyboard.h"

namespace zel {
namespace {

constexpr DWORD kPauseMilliseconds = 250;

HANDLE consoleInput() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  return GetConsoleMode(input, &mode) ? input : nullptr;
}

}  // namespace

void discardTypedKeys() {
  if (HANDLE input = consoleInput()) FlushConsoleInputBuffer(input);
}

void pauseBeforeKeyWait() { Sleep(kPauseMilliseconds); }

void waitForOneKey() {
  HANDLE input = consoleInput();
  if (input == nullptr) return;
  DWORD found = 0;
  GetConsoleMode(input, &found);
  // Key by key, not echoed, Ctrl-C a key like any other.
  SetConsoleMode(input, found & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                                    ENABLE_PROCESSED_INPUT));
  for (;;) {
    INPUT_RECORD record{};
    DWORD got = 0;
    if (!ReadConsoleInputW(input, &record, 1, &got) || got == 0) break;
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) break;
  }
  SetConsoleMode(input, found);
}

}  // namespace zel
