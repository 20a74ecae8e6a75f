// What zel-setup stats counts by: the view its report is made of.
#pragma once

namespace zel {

// What stats counts by.
enum class StatsView { kDoors, kCallers, kCaller, kDays, kHours, kWeekdays };

}  // namespace zel
