// config: ZEL.CFG's lines by name, or one of them, or one set.
#pragma once

#include <vector>

#include "setup/command_words.h"
#include "setup/setup_commands.h"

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

// The one edit config makes, for a caller that holds the lines itself (the
// editor): `lines` (ZEL.CFG of `directory`) with the line or setting `name` set
// to `value`, as the sysop types it in UTF-8, checked as config DIR NAME VALUE
// checks it (`force` as --force), its warnings added to `warnings`. Throws
// config's refusals (SetupFailure); `lines` is left alone.
std::vector<Text> configuredLines(const Text& directory, const std::vector<Text>& lines,
                                  const Text& name, const Text& value, bool force,
                                  std::vector<Text>& warnings);
// The value of the line or setting `name` in `lines` as ZEL.CFG holds it (CP437),
// a setting's value without a line where none names it.
Text configuredValue(const std::vector<Text>& lines, const Text& name);
// config DIR NAME VALUE under ZEL.CFG's lock, except that it is refused, and
// nothing written, when the value under the lock (configuredValue) is no longer
// `expected`: another command changed it meanwhile. Reports in UTF-8.
CommandResult setConfigured(const Text& directory, const Text& name, const Text& value, bool force,
                            const Text& expected);
// Whether config rewrites the menu after setting `name`.
bool configuredShownByMenu(const Text& name);

}  // namespace zel
