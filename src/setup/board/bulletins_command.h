// bulletins: every bulletin and the web page that ZEL.CFG names, written.
#pragma once

#include "setup/command_words.h"

namespace zel {

class BulletinsWords : public CommandWords {
 public:
  void take(const CLI::App& command, const Text& hint) override;

  Text directory;
};

std::unique_ptr<CommandWords> declareBulletins(CLI::App& app);
int runBulletins(const CommandWords& words);

}  // namespace zel
