#include "bbsinput/door_limit.h"

#include <string>

namespace zel {

int doorLimit(const std::vector<NamedSetting>& settings, long door) {
  const std::string name = std::string(kLimitSettingPrefix) + std::to_string(door);
  const NamedSetting* limit = findSetting(settings, name);
  if (limit == nullptr || limit->value.empty() || limit->value.size() > 3) return 0;
  int places = 0;
  for (const char digit : limit->value) {
    if (digit < '0' || digit > '9') return 0;
    places = places * 10 + (digit - '0');
  }
  return places <= kMostDoorLimit ? places : 0;
}

}  // namespace zel
