#include <windows.h>

#include <algorithm>

#include "host/keyboard_ignored.h"

namespace zel {
namespace {

// What the handler of a closed console writes, set before the handler is in force.
char suddenEndText[64];
volatile LONG suddenEndTextLength = 0;

BOOL WINAPI onConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      return TRUE;  // ignored: the run goes on
    default:
      // The console is going away and the process with it.
      if (suddenEndTextLength > 0) {
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), suddenEndText,
                  static_cast<DWORD>(suddenEndTextLength), &written, nullptr);
      }
      return FALSE;
  }
}

// A console mode as found, to be put back.
struct ConsoleMode {
  HANDLE console = nullptr;
  DWORD mode = 0;

  void take(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    if (GetConsoleMode(handle, &mode)) console = handle;
  }
  void putBack() {
    if (console != nullptr) SetConsoleMode(console, mode);
    console = nullptr;
  }
};

}  // namespace

struct KeyboardIgnored::Found {
  bool handlerInstalled = false;
  ConsoleMode input;
  ConsoleMode output;
};

KeyboardIgnored::KeyboardIgnored() : found_(std::make_unique<Found>()) {
  found_->input.take(STD_INPUT_HANDLE);
  found_->output.take(STD_OUTPUT_HANDLE);
  found_->handlerInstalled = SetConsoleCtrlHandler(onConsoleEvent, TRUE) != 0;
}

KeyboardIgnored::~KeyboardIgnored() { restore(); }

void KeyboardIgnored::restore() {
  Found& found = *found_;
  if (found.handlerInstalled) {
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    found.handlerInstalled = false;
  }
  found.input.putBack();
  found.output.putBack();
}

void KeyboardIgnored::setTextForSuddenEnd(std::string_view text) {
  suddenEndTextLength = 0;
  const std::size_t length = std::min(text.size(), sizeof suddenEndText - 1);
  std::copy_n(text.data(), length, suddenEndText);
  suddenEndTextLength = static_cast<LONG>(length);
}

}  // namespace zel
