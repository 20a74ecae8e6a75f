/*
 * Joins codes and words into the two title lines; words count once they are set, not once they are
 * non-empty, so an empty text that is set still replaces ZEL's own.
 */
#include "menu/title_lines.h"

#include "menu/colour_codes.h"
#include "menu/dialect_texts.h"

namespace zel {

Text firstTitleLine(Dialect dialect, const DisplayWords& words, const Text& titleCode) {
  const Text start = words.title ? titleLineStart(dialect) + dialectCode(dialect, *words.title)
                                 : titlePrefix(dialect);
  return start + titleCode + resetCode(dialect);
}

Text secondTitleLine(Dialect dialect, const DisplayWords& words) {
  if (!words.credit) return creditLine(dialect);
  return titleLineStart(dialect) + dialectCode(dialect, *words.credit);
}

}  // namespace zel
