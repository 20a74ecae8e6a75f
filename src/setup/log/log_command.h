// log: ERROR.LOG's entries explained.
#pragma once

#include <string>

#include "setup/command_words.h"

namespace zel {

class LogWords : public CommandWords {
 public:
  void take(const CLI::App& command, const Text& hint) override;

  Text directory;
  std::string last;      // --last N as given
  long lastEntries = 0;  // 0: all
  bool json = false;
};

std::unique_ptr<CommandWords> declareLog(CLI::App& app);
int runLog(const CommandWords& words);

}  // namespace zel
