#include "menu/dialect_texts.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(DialectTexts, EachDialectSpellsItsOwnCodes) {
  const struct {
    Dialect dialect;
    const char* reset;
    const char* title;
    const char* credit;
    const char* pause;
  } cases[] = {
      {Dialect::kPcb, "@X0F", "@POFF@@X0CZEL v1.0 - @X0BWYN Software    @X0F",
       "@POFF@@X03Compiled 01-02-93 5:46am : WYN Software ", "@MORE@"},
      {Dialect::kDefault, "@0F@", "@NOPAUSE@@0C@ZEL v1.0 - @0B@WYN SOFTWARE    @0F@",
       "@NOPAUSE@@03@Compiled 01-02-93 5:46am : WYN Software ", "@PAUSE@"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pause);
    EXPECT_EQ(resetCode(c.dialect), c.reset);
    EXPECT_EQ(titlePrefix(c.dialect), c.title);
    EXPECT_EQ(creditLine(c.dialect), c.credit);
    EXPECT_EQ(pauseLine(c.dialect), c.pause);
  }
  EXPECT_STREQ(kClearScreenCode, "@CLS@");
}

}  // namespace
}  // namespace zel
