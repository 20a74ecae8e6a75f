// config: ZEL.CFG's lines by name, or one of them, or one set.
#pragma once

#include "setup/command_words.h"

namespace zel {

class ConfigWords : public CommandWords {
 public:
  void take(const CLI::App& command, const Text& hint) override;

  Text directory;
  Text configurationName;  // empty: show them all
  Text configurationValue;
  bool valueGiven = false;  // an empty value is a value
  Text places;              // limit N K: K; not given, limit N takes the limit away
  bool placesGiven = false;
  bool force = false;
  bool noMenu = false;
};

std::unique_ptr<CommandWords> declareConfig(CLI::App& app);
int runConfig(const CommandWords& words);
// DIR when config set a line the menu shows (and not --no-menu), else empty.
Text configMenuAfter(const CommandWords& words);

}  // namespace zel
