// The named settings of ZEL.CFG by the names a sysop gives them to zel-setup
// config (its lines are bbsinput/configuration_lines.h's).
#pragma once

#include <span>
#include <string_view>

#include "bbsinput/display_settings.h"

namespace zel {

// What a setting's value is: one of its words, a file's path, a count in a range,
// or a text of the sysop's (display_settings.h).
enum class SettingKind { kWord, kPath, kCount, kText };

// Who takes a setting up: each run of zel (and zel-setup menu); the runs that
// keep the usage history and zel-setup bulletins, which write its lists;
// zel-door, the launcher; or zel-setup stats.
enum class SettingReader { kRuns, kBulletins, kLauncher, kStats };

// The named settings after line 16 (bbsinput/named_settings.h), by the names a
// sysop gives them to zel-setup config.
struct SettingName {
  std::string_view name;                     // "history"
  std::string_view setting;                  // "HISTORY": its name in ZEL.CFG
  std::span<const std::string_view> values;  // the words it takes, as ZEL.CFG holds them;
                                             // none: a path, a count or any text (kind)
  std::string_view absent;                   // the value without a line
  SettingKind kind = SettingKind::kWord;
  CountRange range{};  // kCount: the counts it takes
  SettingReader reader = SettingReader::kRuns;
  // Whether config's listing shows it without a line: the launcher's settings
  // came later, and show only where a sysop set them.
  bool listedUnset = true;
};

// Every setting, in the order config lists them.
std::span<const SettingName> settingNames();

// The setting of `name`, or nullptr.
const SettingName* settingNamed(std::string_view name);

}  // namespace zel
