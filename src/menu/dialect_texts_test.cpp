/*
 * Pins the exact bytes of the five fixed menu texts in each of the four dialects, so a change to a
 * colour, a blank or a spelling shows up here.
 */
#include "menu/dialect_texts.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

// The expected strings are written out in full rather than built with colourCode, so a mistake
// there cannot hide in both sides. The credit strings end in one blank, and kAnsi expects an empty
// pause line.
TEST(DialectTexts, EachDialectSpellsItsOwnCodes) {
  const struct {
    Dialect dialect;
    const char* start;
    const char* reset;
    const char* title;
    const char* credit;
    const char* pause;
  } cases[] = {
      {Dialect::kPcb, "@CLS@", "@X0F", "@POFF@@X0CZEL v1.0 - @X0BWYN Software    @X0F",
       "@POFF@@X03Compiled 01-02-93 5:46am : WYN Software ", "@MORE@"},
      {Dialect::kDefault, "@CLS@", "@0F@", "@NOPAUSE@@0C@ZEL v1.0 - @0B@WYN SOFTWARE    @0F@",
       "@NOPAUSE@@03@Compiled 01-02-93 5:46am : WYN Software ", "@PAUSE@"},
      {Dialect::kPipe, "|CL", "|15|16", "|PO|12|16ZEL v1.0 - |11|16WYN Software    |15|16",
       "|PO|03|16Compiled 01-02-93 5:46am : WYN Software ", "|PA"},
      {Dialect::kAnsi, "\x1B[0m\x1B[2J\x1B[H", "\x1B[0;1;37;40m",
       "\x1B[0;1;31;40mZEL v1.0 - \x1B[0;1;36;40mWYN Software    \x1B[0;1;37;40m",
       "\x1B[0;36;40mCompiled 01-02-93 5:46am : WYN Software ", ""},
  };
  for (const auto& c : cases) {
    // Names the dialect in a failure message, as the five checks below look alike.
    SCOPED_TRACE(dialectWord(c.dialect));
    EXPECT_EQ(fileStart(c.dialect), c.start);
    EXPECT_EQ(resetCode(c.dialect), c.reset);
    EXPECT_EQ(titlePrefix(c.dialect), c.title);
    EXPECT_EQ(creditLine(c.dialect), c.credit);
    EXPECT_EQ(pauseLine(c.dialect), c.pause);
  }
}

}  // namespace
}  // namespace zel
