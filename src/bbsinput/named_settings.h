// The named settings of ZEL.CFG: the lines after line 16, each NAME=VALUE. Older
// files end at line 15 or 16 and have none, and sysops have always been free to
// write notes there: a line that is not of this form, or names no setting zel
// knows, is a note and changes nothing.
//
//   HISTORY=ON        the name: letters, digits, "-" and "_", beginning with a
//                     letter, in any case; blanks around the name and the value
//                     are no part of them; the value is the rest of the line
//
// A name given on more than one line takes the value of the last.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "foundation/text/text.h"

namespace zel {

// The first line that may hold a named setting.
inline constexpr int kFirstSettingLine = 17;

struct NamedSetting {
  Text name;   // upper-cased
  Text value;  // as written, without blanks at either end
  int line = 0;
};

// The line taken as a setting, or nothing when it is none (a note).
std::optional<NamedSetting> parseNamedSetting(const Text& line, int lineNumber);

// "NAME=VALUE": the form zel-setup writes.
Text namedSettingLine(std::string_view name, const Text& value);

// The last of `settings` named `name` (upper case), or nullptr.
const NamedSetting* findSetting(const std::vector<NamedSetting>& settings, std::string_view name);

// HISTORY: whether each run appends its use to the usage history. ON or OFF in
// any case; no line, or any other value, is off.
inline constexpr std::string_view kHistorySetting = "HISTORY";
bool historySettingIsOn(const std::vector<NamedSetting>& settings);

}  // namespace zel
