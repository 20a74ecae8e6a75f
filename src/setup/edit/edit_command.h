// edit: the doors and settings of a ZEL directory in a full-screen editor, with
// the menu previewed as it will be written.
#pragma once

#include "setup/command_words.h"

namespace zel {

class EditWords : public CommandWords {
 public:
  void take(const CLI::App& command, const Text& hint) override;

  Text directory;
};

std::unique_ptr<CommandWords> declareEdit(CLI::App& app);
int runEdit(const CommandWords& words);

}  // namespace zel
