// web: the web page or its JSON written to a file or standard output.
#pragma once

#include "setup/command_words.h"

namespace zel {

class WebWords : public CommandWords {
 public:
  void take(const CLI::App& command, const Text& hint) override;

  Text directory;
  Text outputFile;  // FILE ("-": standard output)
  bool json = false;
};

std::unique_ptr<CommandWords> declareWeb(CLI::App& app);
int runWeb(const CommandWords& words);

}  // namespace zel
