#include "host/terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "host/terminal_environment.h"

namespace zel {
namespace {

// How long a full, non-blocking standard output may stay full before its bytes
// are given up.
constexpr int kOutputStallMilliseconds = 2000;

}  // namespace

bool standardInputIsTerminal() { return isatty(STDIN_FILENO) == 1; }

bool standardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

bool terminalTakesCodes() {
  const char* term = std::getenv("TERM");
  return term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
}

std::optional<TerminalSize> terminalSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return std::nullopt;
  }
  return TerminalSize{size.ws_col, size.ws_row};
}

LocaleCharacters localeCharacters() {
  // A locale named for its character set has that set: loading it from the disk
  // to be told so costs a terminal run more than all its drawing.
  const LocaleCharacters named = environmentCharacters();
  if (named != LocaleCharacters::kOther) return named;
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = current != nullptr ? current : "C";
  if (std::setlocale(LC_CTYPE, "") == nullptr) return environmentCharacters();
  const LocaleCharacters characters = charactersNamed(nl_langinfo(CODESET));
  // Byte classification elsewhere must not change under the run's feet.
  std::setlocale(LC_CTYPE, previous.c_str());
  return characters;
}

namespace {

void writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{descriptor, POLLOUT, 0};
      if (poll(&ready, 1, kOutputStallMilliseconds) > 0) continue;
    }
    return;
  }
}

}  // namespace

void writeStandardOutput(std::string_view bytes) { writeAll(STDOUT_FILENO, bytes); }

void writeStandardError(std::string_view bytes) { writeAll(STDERR_FILENO, bytes); }

}  // namespace zel
