#include "history/caller_merges.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "history/usage_line.h"

namespace zel {
namespace {

TEST(CallerMerges, NamesCountAsTheirOtherOrNotAtAll) {
  const CallerMerges none;
  EXPECT_EQ(none.countedAs("Wildcat"), "Wildcat");

  const CallerMerges merges({{"Wildcat", "ALICE ADAMS"},
                             {"A", "B"},
                             {"B", "C"},
                             {"X", "Y"},
                             {"Y", "X"},
                             {"Smith, John \"Ace\"", "JOHN SMITH"},
                             {"Tester", "TEST"},
                             {"Same", "Same"}},
                            {"SYSOP", "TEST"});
  const struct {
    std::string name;
    std::optional<std::string> countedAs;
  } cases[] = {
      {"Wildcat", "ALICE ADAMS"},
      {"ALICE ADAMS", "ALICE ADAMS"},
      {"wildcat", "wildcat"},  // the name as written, case and all
      {"A", "C"},              // a chain ends at its last name
      {"B", "C"},
      {"X", "Y"},  // a ring stops where it closes
      {"Y", "X"},
      {"Smith, John \"Ace\"", "JOHN SMITH"},  // a name with escapes in its field
      {"Same", "Same"},
      {"SYSOP", std::nullopt},
      {"TEST", std::nullopt},
      {"Tester", std::nullopt},  // counted as a hidden name
      {"Stranger", "Stranger"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string field = callerField(c.name);
    const auto counted = merges.countedAs(field);
    ASSERT_EQ(counted.has_value(), c.countedAs.has_value());
    if (counted) {
      EXPECT_EQ(callerOfField(*counted), *c.countedAs);
    }
  }
}

}  // namespace
}  // namespace zel
