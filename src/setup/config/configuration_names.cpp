#include "setup/config/configuration_names.h"

namespace zel {
namespace {

constexpr NamedLine kNamedLines[] = {
    {"bbs", 1},
    {"menu", 2},
    {"title-code", 3},
    {"frame-code", 4},
    {"number-heading-code", 5},
    {"description-heading-code", 6},
    {"last-user-heading-code", 7},
    {"times-used-heading-code", 8},
    {"last-used-heading-code", 9},
    {"number-code", 10},
    {"description-code", 11},
    {"last-user-code", 12},
    {"times-used-code", 13},
    {"time-code", 14},
    {"date-code", 15},
    {"caller-layout", kCallerLayoutLine},
};

constexpr std::string_view kOnOff[] = {"ON", "OFF"};

constexpr SettingName kSettingNames[] = {
    // Each run appends its use to USAGE.LOG.
    {"history", "HISTORY", kOnOff, "OFF"},
};

}  // namespace

std::span<const SettingName> settingNames() { return kSettingNames; }

const SettingName* settingNamed(std::string_view name) {
  for (const SettingName& named : kSettingNames)
    if (named.name == name) return &named;
  return nullptr;
}

std::span<const NamedLine> namedLines() { return kNamedLines; }

const NamedLine* lineNamed(std::string_view name) {
  for (const NamedLine& named : kNamedLines)
    if (named.name == name) return &named;
  return nullptr;
}

std::string_view nameOfLine(int line) { return kNamedLines[line - 1].name; }

}  // namespace zel
