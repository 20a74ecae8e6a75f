// menu: the doors menu written from ZEL.DAT and ZEL.CFG as a run writes it.
#pragma once

#include "setup/command_words.h"

namespace zel {

class MenuWords : public CommandWords {
 public:
  void take(const CLI::App& command, const Text& hint) override;

  Text directory;
};

std::unique_ptr<CommandWords> declareMenu(CLI::App& app);
int runMenu(const CommandWords& words);

}  // namespace zel
