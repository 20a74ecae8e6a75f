#include "menu/dialect_texts.h"

#include "console/text_colours.h"
#include "menu/colour_codes.h"
#include "menu/dialect_table.h"

namespace zel {
namespace {

// Where callers are told to call for updates; we publish none, so the credit line
// ends in its blank.
constexpr char kContactNumber[] = "";

using colour::kBlack;
using colour::kBrightWhite;
using colour::kCyan;
using colour::kLightCyan;
using colour::kLightRed;

// A code of the dialect's colour form, on black.
Text onBlack(Dialect dialect, int foreground) { return colourCode(dialect, kBlack, foreground); }

}  // namespace

Text fileStart(Dialect dialect) { return Text(dialectRow(dialect).fileStart); }

Text titleLineStart(Dialect dialect) { return Text(dialectRow(dialect).titleLineStart); }

Text resetCode(Dialect dialect) { return onBlack(dialect, kBrightWhite); }

Text titlePrefix(Dialect dialect) {
  return titleLineStart(dialect) + onBlack(dialect, kLightRed) + "ZEL v1.0 - " +
         onBlack(dialect, kLightCyan) + Text(dialectRow(dialect).maker) +
         onBlack(dialect, kBrightWhite);
}

Text creditLine(Dialect dialect) {
  return titleLineStart(dialect) + onBlack(dialect, kCyan) +
         "Compiled 01-02-93 5:46am : WYN Software " + kContactNumber;
}

Text pauseLine(Dialect dialect) { return Text(dialectRow(dialect).pauseLine); }

}  // namespace zel
