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

namespace zel {
namespace {

// How long a full, non-blocking standard output may stay full before its bytes
// are given up.
constexpr int kOutputStallMilliseconds = 2000;

// The character set a locale or code set name stands for: "UTF-8", "utf8",
// "IBM437", "CP437", "en_US.cp437", ...
LocaleCharacters charactersNamed(std::string_view name) {
  std::string lower;
  for (char c : name) {
    if (c != '-' && c != '_') lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  if (lower.find("utf8") != std::string::npos) return LocaleCharacters::kUtf8;
  if (lower.find("437") != std::string::npos) return LocaleCharacters::kCp437;
  return LocaleCharacters::kOther;
}

// The environment's own word on the character set, as the C library would read it.
LocaleCharacters environmentCharacters() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return charactersNamed(value);
  }
  return LocaleCharacters::kOther;
}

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

bool localeIsUtf8() { return localeCharacters() == LocaleCharacters::kUtf8; }

bool coloursWanted() {
  const char* noColour = std::getenv("NO_COLOR");
  return noColour == nullptr || *noColour == '\0';
}

void writeStandardOutput(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{STDOUT_FILENO, POLLOUT, 0};
      if (poll(&ready, 1, kOutputStallMilliseconds) > 0) continue;
    }
    return;
  }
}

}  // namespace zel
