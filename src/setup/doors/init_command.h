// init: ZEL.DAT and ZEL.CFG in a directory that has neither (or --force).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bbsinput/caller_layout.h"
#include "bbsinput/dialect.h"
#include "setup/command_words.h"

namespace zel {

class InitWords : public CommandWords {
 public:
  void take(const CLI::App& command, const Text& hint) override;

  // As given; the single-valued options are lists so that a repeated one is seen.
  std::vector<std::string> dialects;
  std::vector<std::string> callerLayouts;  // WORD, or "WORD REAL" / "WORD ALIAS"
  std::vector<std::string> menus;
  std::vector<std::string> doorsFiles;

  // As taken.
  Text directory;
  Dialect dialect = Dialect::kDefault;
  std::optional<CallerFileLayout> callerLayout;  // --caller-layout: ZEL.CFG line 16
  Text menuFile;                                 // --menu (empty: the default)
  Text doorsFile;                                // --doors FILE
  std::vector<Text> doorDescriptions;            // --door "Description", in order
  bool force = false;
  bool noMenu = false;
};

std::unique_ptr<CommandWords> declareInit(CLI::App& app);
int runInit(const CommandWords& words);
Text initMenuAfter(const CommandWords& words);

}  // namespace zel
