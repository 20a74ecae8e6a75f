/*
 * Reads single key presses from a Windows console. Discarding and waiting both begin by asking for
 * the console's input handle and do nothing when standard input is not a console. The wait turns
 * line input and echo off, takes input records one by one until a key goes down, and then puts
 * back the mode it found.
 */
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

void waitForOneKey(std::optional<std::chrono::milliseconds> limit) {
  HANDLE input = consoleInput();
  if (input == nullptr) return;
  const auto deadline =
      std::chrono::steady_clock::now() + limit.value_or(std::chrono::milliseconds(0));
  DWORD found = 0;
  GetConsoleMode(input, &found);
  // Key by key, not echoed, Ctrl-C a key like any other.
  SetConsoleMode(input, found & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                                    ENABLE_PROCESSED_INPUT));
  for (;;) {
    if (limit) {
      // Rounded up, so that 0.4 ms left still waits 1 ms instead of counting as expired.
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 ||
          WaitForSingleObject(input, static_cast<DWORD>(left.count())) != WAIT_OBJECT_0)
        break;
    }
    INPUT_RECORD record{};
    DWORD got = 0;
    if (!ReadConsoleInputW(input, &record, 1, &got) || got == 0) break;
    // Key releases, mouse and focus records also end the wait above, so they are consumed here and
    // the loop goes round.
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) break;
  }
  SetConsoleMode(input, found);
}

}  // namespace zel
