// callers: every name of the usage history with its uses, first and last use and
// nodes, the names that differ only in case, blanks or punctuation grouped as
// likely one caller; and the sysop's word on them (--same, --unsame, --hide,
// --unhide), kept as SAME and HIDE lines of ZEL.CFG (display_settings.h).
#pragma once

#include <string>
#include <vector>

#include "setup/command_words.h"

namespace zel {

class CallersWords : public CommandWords {
 public:
  void take(const CLI::App& command, const Text& hint) override;

  Text directory;
  bool json = false;
  std::vector<std::string> same;  // NAME OTHER
  std::string unsame;
  std::string hide;
  std::string unhide;
};

std::unique_ptr<CommandWords> declareCallers(CLI::App& app);
int runCallers(const CommandWords& words);

// Names differ "only in case, blanks or punctuation" when their keys are equal:
// the letters a-z upper-cased and the digits, every other ASCII byte left out.
Text callerLikenessKey(const Text& cp437);

}  // namespace zel
