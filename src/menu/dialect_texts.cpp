#include "menu/dialect_texts.h"

#include "console/text_colours.h"
#include "menu/colour_codes.h"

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

Text fileStart(Dialect dialect) {
  switch (dialect) {
    case Dialect::kPipe:
      return "|CL";
    case Dialect::kAnsi:
      return "\x1B[0m\x1B[2J\x1B[H";
    case Dialect::kPcb:
    case Dialect::kDefault:
      break;
  }
  return kClearScreenCode;
}

Text titleLineStart(Dialect dialect) {
  switch (dialect) {
    case Dialect::kPcb:
      return "@POFF@";
    case Dialect::kDefault:
      return "@NOPAUSE@";
    case Dialect::kPipe:
      return "|PO";
    case Dialect::kAnsi:
      break;
  }
  return "";
}

Text resetCode(Dialect dialect) { return onBlack(dialect, kBrightWhite); }

Text titlePrefix(Dialect dialect) {
  // The default dialect has always spelled the maker's name in capitals here.
  const char* const maker = dialect == Dialect::kDefault ? "WYN SOFTWARE    " : "WYN Software    ";
  return titleLineStart(dialect) + onBlack(dialect, kLightRed) + "ZEL v1.0 - " +
         onBlack(dialect, kLightCyan) + maker + onBlack(dialect, kBrightWhite);
}

Text creditLine(Dialect dialect) {
  return titleLineStart(dialect) + onBlack(dialect, kCyan) +
         "Compiled 01-02-93 5:46am : WYN Software " + kContactNumber;
}

Text pauseLine(Dialect dialect) {
  switch (dialect) {
    case Dialect::kPcb:
      return "@MORE@";
    case Dialect::kDefault:
      return "@PAUSE@";
    case Dialect::kPipe:
      return "|PA";
    case Dialect::kAnsi:
      break;
  }
  return "";
}

}  // namespace zel
