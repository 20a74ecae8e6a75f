// history: the usage history's state, or (--keep) its older uses dropped.
#pragma once

#include <string>

#include "setup/command_words.h"

namespace zel {

class HistoryWords : public CommandWords {
 public:
  void take(const CLI::App& command, const Text& hint) override;

  Text directory;
  std::string keep;   // --keep DAYS as given
  long keepDays = 0;  // 0: not given
};

std::unique_ptr<CommandWords> declareHistory(CLI::App& app);
int runHistory(const CommandWords& words);
// What runHistory reports.
CommandResult historyReport(const HistoryWords& request);

}  // namespace zel
