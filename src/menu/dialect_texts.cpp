#include "menu/dialect_texts.h"

namespace zel {
namespace {

// Where callers are told to call for updates; we publish none, so the credit line
// ends in its blank.
constexpr char kContactNumber[] = "";

}  // namespace

Text resetCode(Dialect dialect) { return dialect == Dialect::kPcb ? "@X0F" : "@0F@"; }

Text titlePrefix(Dialect dialect) {
  return dialect == Dialect::kPcb ? "@POFF@@X0CZEL v1.0 - @X0BWYN Software    @X0F"
                                  : "@NOPAUSE@@0C@ZEL v1.0 - @0B@WYN SOFTWARE    @0F@";
}

Text creditLine(Dialect dialect) {
  const Text first = dialect == Dialect::kPcb
                         ? "@POFF@@X03Compiled 01-02-93 5:46am : WYN Software "
                         : "@NOPAUSE@@03@Compiled 01-02-93 5:46am : WYN Software ";
  return first + kContactNumber;
}

Text pauseLine(Dialect dialect) { return dialect == Dialect::kPcb ? "@MORE@" : "@PAUSE@"; }

}  // namespace zel
