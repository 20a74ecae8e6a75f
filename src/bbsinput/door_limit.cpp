/*
 * Reads the settings that govern visits to doors: each door's caller limit and the shortest visit
 * that counts as time played. Names are built and parsed by a matching pair of functions, and
 * unusable values fall back to no limit or to the default.
 */
#include "bbsinput/door_limit.h"

#include <string>

namespace zel {

Text limitSettingName(long door) { return Text(kLimitSettingPrefix) + std::to_string(door); }

std::optional<long> limitSettingDoor(const Text& name) {
  // Nine digits keep stol within a 32-bit long.
  constexpr std::size_t kMostDigits = 9;
  if (name.rfind(kLimitSettingPrefix, 0) != 0) return std::nullopt;
  const Text digits = name.substr(kLimitSettingPrefix.size());
  if (digits.empty() || digits.size() > kMostDigits ||
      digits.find_first_not_of("0123456789") != Text::npos)
    return std::nullopt;
  const long door = std::stol(digits);
  // LIMIT-03 is no door's: the launcher looks up LIMIT-3.
  if (limitSettingName(door) != name) return std::nullopt;
  return door;
}

int doorLimit(const std::vector<NamedSetting>& settings, long door) {
  const NamedSetting* limit = findSetting(settings, limitSettingName(door));
  // Three characters at most, so 0255 means no limit although its number is in range.
  if (limit == nullptr || limit->value.empty() || limit->value.size() > 3) return 0;
  int places = 0;
  for (const char digit : limit->value) {
    if (digit < '0' || digit > '9') return 0;
    places = places * 10 + (digit - '0');
  }
  // 256 to 999 get this far and mean no limit; they are not cut down to 255.
  return places <= kMostDoorLimit ? places : 0;
}

long minimumVisitSeconds(const std::vector<NamedSetting>& settings) {
  const NamedSetting* least = findSetting(settings, kMinSecondsSetting);
  if (least == nullptr) return kMinSecondsRange.absent;
  return countInRange(least->value, kMinSecondsRange).value_or(kMinSecondsRange.absent);
}

}  // namespace zel
