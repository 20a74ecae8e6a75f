// now: the visits being played now (zel-door's VISITS.DAT).
#pragma once

#include "setup/command_words.h"

namespace zel {

class NowWords : public CommandWords {
 public:
  void take(const CLI::App& command, const Text& hint) override;

  Text directory;
  bool json = false;
};

std::unique_ptr<CommandWords> declareNow(CLI::App& app);
int runNow(const CommandWords& words);

}  // namespace zel
