// ZEL.CFG's lines, one row each in file order: the fifteen every run needs and
// the sixteenth that may name the caller file's layout. configurationOfLines
// fills a Configuration by these rows; zel-setup's config names the lines by
// them, and check counts them. The named settings after line 16 are
// named_settings.h's.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "bbsinput/configuration.h"

namespace zel {

// The lines a run needs; a file with fewer stops it with RunError 62.
inline constexpr std::size_t kRequiredLines = 15;
// The line after them, which a file may leave out.
inline constexpr int kCallerLayoutLine = 16;
// The display code lines among them.
inline constexpr int kFirstCodeLine = 3;
inline constexpr int kLastCodeLine = 15;

struct ConfigurationLine {
  int line;                    // 1 to 16
  Text Configuration::*field;  // where configurationOfLines puts it
  std::string_view name;       // the name zel-setup config gives it: "bbs", "title-code", ...
  std::string_view what;       // what it holds
};

// Every line in file order, line 1 first.
std::span<const ConfigurationLine> configurationLines();

// The line config names `name`, or nullptr.
const ConfigurationLine* lineNamed(std::string_view name);

// The name of line `line` (1 to 16).
std::string_view nameOfLine(int line);

}  // namespace zel
