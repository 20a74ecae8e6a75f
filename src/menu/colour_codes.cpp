/*
 * Rewrites configured "@" attribute codes through the dialect's row in the dialect table, which
 * also decides whether any rewriting happens. The other functions here build on dialectCode.
 */
#include "menu/colour_codes.h"

#include <initializer_list>

#include "menu/at_codes.h"
#include "menu/dialect_table.h"

namespace zel {

Text colourCode(Dialect dialect, int background, int foreground) {
  return dialectRow(dialect).colourCode(background & 0xF, foreground & 0xF);
}

Text dialectCode(Dialect dialect, const Text& configured) {
  const DialectRow& row = dialectRow(dialect);
  if (!row.translatesAttributes) return configured;
  Text code;
  for (std::size_t at = 0; at < configured.size();) {
    // Both attribute codes are four characters long.
    if (configured[at] == '@') {
      // An "@" that starts no attribute code falls through and is copied as a plain byte.
      if (const auto attribute = attributeCodeAt(configured, at)) {
        code += row.colourCode(attribute->background, attribute->foreground);
        at += 4;
        continue;
      }
    }
    code += configured[at++];
  }
  return code;
}

// Looks at the translated form, so a configured "@0B@" can count in a dialect that doesn't itself
// use "@" codes.
bool holdsDisplayCode(Dialect dialect, const Text& configured) {
  const Text code = dialectCode(dialect, configured);
  const DialectRow& row = dialectRow(dialect);
  for (std::size_t at = 0; at < code.size(); ++at)
    if (row.displayCodeAt(code, at)) return true;
  return false;
}

Configuration withCodesInDialectForm(const Configuration& configuration, Dialect dialect) {
  // The pointers below lead into this copy, so the caller's configuration keeps its codes as
  // configured.
  Configuration c = configuration;
  for (Text* code :
       {&c.titleCode, &c.frameCode, &c.numberHeadingCode, &c.descriptionHeadingCode,
        &c.lastUserHeadingCode, &c.timesUsedHeadingCode, &c.lastUsedHeadingCode, &c.numberCode,
        &c.descriptionCode, &c.lastUserCode, &c.timesUsedCode, &c.timeCode, &c.dateCode})
    *code = dialectCode(dialect, *code);
  return c;
}

}  // namespace zel
