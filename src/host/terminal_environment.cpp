/*
 * Judges character sets by name and reads the environment's wishes on them and on colour.
 */
#include "host/terminal_environment.h"

#include <cstdlib>
#include <initializer_list>
#include <string>

namespace zel {

LocaleCharacters charactersNamed(std::string_view name) {
  std::string lower;
  for (char c : name) {
    // Case and separators go, so "en_US.UTF-8" becomes "enus.utf8" and matches below.
    if (c != '-' && c != '_') lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  if (lower.find("utf8") != std::string::npos) return LocaleCharacters::kUtf8;
  if (lower.find("437") != std::string::npos) return LocaleCharacters::kCp437;
  return LocaleCharacters::kOther;
}

LocaleCharacters environmentCharacters() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first non-empty variable decides even if its name is not recognised: LC_ALL=C with
    // LANG=en_US.UTF-8 gives kOther.
    if (value != nullptr && *value != '\0') return charactersNamed(value);
  }
  return LocaleCharacters::kOther;
}

bool localeIsUtf8() { return localeCharacters() == LocaleCharacters::kUtf8; }

bool coloursWanted() {
  const char* noColour = std::getenv("NO_COLOR");
  return noColour == nullptr || *noColour == '\0';
}

}  // namespace zel
