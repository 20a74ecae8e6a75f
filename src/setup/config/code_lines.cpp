#include "setup/config/code_lines.h"

#include "bbsinput/configuration.h"
#include "bbsinput/dialect.h"
#include "menu/colour_codes.h"
#include "menu/menu_layout.h"
#include "setup/setup_failure.h"
#include "setup/unicode_bridge.h"

namespace zel {
namespace {

std::size_t longestMenuLine(const std::vector<Text>& lines) {
  const Configuration configuration = configurationOfLines(lines);
  return MenuLayout::longestLine(configuration, dialectFor(configuration));
}

bool isCodeLine(int line) { return line >= kFirstCodeLine && line <= kLastCodeLine; }

// The most characters the code of line `line` may have, its first ones taken,
// with the other lines as they are: the menu's lines only grow with it.
std::size_t mostCharactersFitting(std::vector<Text> lines, int line) {
  const auto index = static_cast<std::size_t>(line - 1);
  const Text code = lines[index];
  std::size_t fits = 0;
  std::size_t fails = code.size();
  while (fails - fits > 1) {
    const std::size_t middle = fits + (fails - fits) / 2;
    lines[index] = code.substr(0, middle);
    (longestMenuLine(lines) <= kMaxTextLength ? fits : fails) = middle;
  }
  return fits;
}

// A code of the dialect's own form for a sysop to write (the escape byte of an
// ANSI code spelt out), and the PCB code that turns into it where the dialect
// translates one.
Text exampleCode(Dialect dialect) {
  constexpr int kBackground = 0x0, kForeground = 0xB;
  const Text own = colourCode(dialect, kBackground, kForeground);
  Text shown;
  for (const char byte : own) shown += byte == '\x1B' ? Text("ESC") : Text(1, byte);
  const Text pcb = colourCode(Dialect::kPcb, kBackground, kForeground);
  if (own == pcb || dialectCode(dialect, pcb) != own) return shown;
  return shown + ", or " + pcb + ", which zel turns into it";
}

}  // namespace

void requireMenuCarries(const std::vector<Text>& before, const std::vector<Text>& after, int line,
                        const Text& name) {
  const std::size_t longest = longestMenuLine(after);
  if (longest <= kMaxTextLength || longest <= longestMenuLine(before)) return;
  const Text tooLong = "lines of the menu of " + std::to_string(longest) +
                       " characters, more than the " + std::to_string(kMaxTextLength) +
                       " a line can hold, and every run would stop with error 5";
  const Text& code = after[static_cast<std::size_t>(line - 1)];
  // A named setting's text (the title, the credit) follows its name and "=".
  const std::size_t equals = code.find('=');
  if (line > kLastCodeLine && equals != Text::npos) {
    const std::size_t fitting = mostCharactersFitting(after, line);
    const std::size_t text = code.size() - equals - 1;
    refuse(name + ": a text of " + std::to_string(text) + " characters makes " + tooLong +
           "; with the other lines as they are, it may have at most " +
           std::to_string(fitting > equals + 1 ? fitting - equals - 1 : 0) + " characters");
  }
  if (!isCodeLine(line))
    refuse(name + ": with it, the codes of ZEL.CFG make " + tooLong +
           "; shorten the longest codes first");
  refuse(name + ": a code of " + std::to_string(code.size()) + " characters makes " + tooLong +
         "; with the other lines as they are, this code may have at most " +
         std::to_string(mostCharactersFitting(after, line)) + " characters");
}

std::optional<Text> codelessLine(const std::vector<Text>& lines, int line, const Text& name) {
  if (!isCodeLine(line) || static_cast<std::size_t>(line) > lines.size()) return std::nullopt;
  const Text& code = lines[static_cast<std::size_t>(line - 1)];
  const Dialect dialect = dialectFor(configurationOfLines(lines));
  if (code.empty() || holdsDisplayCode(dialect, code)) return std::nullopt;
  // A line's start is enough to recognise it by.
  constexpr std::size_t kShownLength = 40;
  const Text shown = code.size() <= kShownLength ? code : code.substr(0, kShownLength) + "...";
  return name + ": \"" + utf8FromCp437(shown) + "\" holds no display code of the " +
         dialectName(dialect) + " dialect (such as " + exampleCode(dialect) +
         "), so callers see it as text in the menu and every bulletin, wherever this code goes";
}

}  // namespace zel
