// check: what a run of zel would meet in the ZEL directory, each problem with
// its fix.
#pragma once

#include "setup/command_words.h"

namespace zel {

class CheckWords : public CommandWords {
 public:
  void take(const CLI::App& command, const Text& hint) override;

  Text directory;
  // The caller file to read as a run would (empty: none) and the door word to
  // check (doorGiven), as a door's script gives it: zel reads "1abc" as door 1
  // and "abc" as door 0, so check reads it the same way.
  Text callerFile;
  bool doorGiven = false;
  Text doorText;
  bool json = false;
};

std::unique_ptr<CommandWords> declareCheck(CLI::App& app);
// Exit status 0 when a run would succeed, 1 when any problem would stop it.
int runCheck(const CommandWords& words);

}  // namespace zel
