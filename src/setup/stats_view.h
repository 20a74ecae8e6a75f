// What zel-setup stats counts by: the view its report is made of.
#pragma once

#include <string_view>

namespace zel {

// What stats counts by.
enum class StatsView { kDoors, kCallers, kCaller, kDays, kHours, kWeekdays, kTime };

// Each view's word, as --view takes it and the reports name it, in the order
// help lists them.
struct StatsViewRow {
  std::string_view word;
  StatsView view;
};
inline constexpr StatsViewRow kStatsViews[] = {
    {"doors", StatsView::kDoors},   {"callers", StatsView::kCallers},
    {"caller", StatsView::kCaller}, {"days", StatsView::kDays},
    {"hours", StatsView::kHours},   {"weekdays", StatsView::kWeekdays},
    {"time", StatsView::kTime},
};

}  // namespace zel
