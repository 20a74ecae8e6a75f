// stats: the uses of the usage history counted, over any period.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "setup/command_words.h"
#include "setup/stats_view.h"

namespace zel {

// The period, the view and the filters, checked for form. Days are
// history/calendar.h's numbers.
struct StatsQuery {
  std::optional<long> lastDays;  // --days N: the N days up to untilDay or today
  std::optional<long> sinceDay;
  std::optional<long> untilDay;
  StatsView view = StatsView::kDoors;
  std::optional<long> door;
  std::optional<Text> caller;  // as typed, UTF-8
  std::optional<long> top;
};

class StatsWords : public CommandWords {
 public:
  void take(const CLI::App& command, const Text& hint) override;

  Text directory;
  // As given; the options are lists so that a repeated one is seen.
  std::vector<std::string> days;
  std::vector<std::string> since;
  std::vector<std::string> until;
  std::vector<std::string> views;
  std::vector<std::string> doors;
  std::vector<std::string> callers;
  std::vector<std::string> tops;
  bool json = false;
  bool csv = false;

  // As taken.
  StatsQuery stats;
  ListFormat format = ListFormat::kHuman;
};

std::unique_ptr<CommandWords> declareStats(CLI::App& app);
int runStats(const CommandWords& words);

}  // namespace zel
