#include "host/full_screen.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string_view>

namespace zel {
namespace {

// Alternate screen on, keypad codes, cursor hidden; and back.
constexpr std::string_view kEnter = "\x1b[?1049h\x1b[?1h\x1b[?25l";
constexpr std::string_view kLeave = "\x1b[0m\x1b[?25h\x1b[?1l\x1b[?1049l";

constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// What a signal handler needs to give the terminal back: only these, so that it
// calls nothing but async-signal-safe functions.
termios foundModes{};
volatile sig_atomic_t holding = 0;

void giveBack() {
  if (holding == 0) return;
  holding = 0;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &foundModes);
  static_cast<void>(::write(STDOUT_FILENO, kLeave.data(), kLeave.size()));
}

// The terminal back, then the signal's own end of the program.
void onSignal(int signalNumber) {
  giveBack();
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
}

void writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
}

}  // namespace

FullScreenTerminal::FullScreenTerminal() {
  if (isatty(STDIN_FILENO) != 1 || tcgetattr(STDIN_FILENO, &foundModes) != 0) return;
  termios raw = foundModes;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  for (const int each : kHandledSignals) static_cast<void>(::sigaction(each, &action, nullptr));
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) return;
  holding = 1;
  taken_ = true;
  writeAll(kEnter);
}

FullScreenTerminal::~FullScreenTerminal() {
  giveBack();
  for (const int each : kHandledSignals) ::signal(each, SIG_DFL);
}

std::string FullScreenTerminal::readTyped(std::chrono::milliseconds limit) {
  std::string typed;
  if (!taken_ || gone_) return typed;
  pollfd input{STDIN_FILENO, POLLIN, 0};
  int wait = static_cast<int>(limit.count());
  for (;;) {
    const int ready = poll(&input, 1, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return typed;
    char bytes[256];
    const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      gone_ = true;
      return typed;
    }
    typed.append(bytes, static_cast<std::size_t>(got));
    // The rest of an escape code follows at once; a lone Esc has nothing after it.
    wait = 25;
  }
}

}  // namespace zel
