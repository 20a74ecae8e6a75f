// The days of a usage history counted back from today, as the programs count them.
#pragma once

#include <ctime>
#include <string>

namespace zel::testing {

// The date `daysAgo` days before today as the history writes it, YYYY-MM-DD.
inline std::string dateBefore(int daysAgo) {
  std::time_t now = std::time(nullptr);
  std::tm local = *std::localtime(&now);
  local.tm_mday -= daysAgo;
  local.tm_hour = 12;  // away from a change of summer time
  std::mktime(&local);
  char text[11];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace zel::testing
