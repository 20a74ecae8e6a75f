#include "history/visit_pairs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zel {
namespace {

// Feeds the lines in order; each end says which use it closed (its door and
// caller, and "out" for a use not counted), or "-" for none. A use is counted
// when its second is odd, so that a case can tell two uses of a door apart.
std::vector<std::string> pairsOf(const std::vector<std::string>& lines) {
  VisitPairs pairs;
  std::vector<std::string> closed;
  for (const std::string& line : lines) {
    if (const auto use = parseUsageLine(line)) {
      pairs.use(*use, use->second % 2 == 1);
      continue;
    }
    const auto end = parseVisitEndLine(line);
    EXPECT_TRUE(end) << line;
    if (!end) continue;
    const std::optional<PairedUse> paired = pairs.end(*end);
    closed.push_back(!paired ? "-"
                             : std::to_string(paired->door) + " " + paired->callerField +
                                   (paired->counted ? "" : " out"));
  }
  return closed;
}

TEST(VisitPairs, EachEndClosesTheUseThatBeganItsVisit) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::string> closed;
  };
  const Case cases[] = {
      {"a visit",
       {R"(2026-03-12,09:05:07,3,1,"ANN")", R"(2026-03-12,09:06:07,3,1,"ANN",end,60,exit 0)"},
       {"3 ANN"}},
      {"nodes apart, ended out of order",
       {R"(2026-03-12,09:05:07,3,1,"ANN")", R"(2026-03-12,09:05:08,4,2,"BOB")",
        R"(2026-03-12,09:06:07,4,2,"BOB",end,59,exit 0)",
        R"(2026-03-12,09:07:07,3,1,"ANN",end,120,hangup)"},
       {"4 BOB out", "3 ANN"}},
      // The next visit's launcher writes its use, then the dead one's end.
      {"unseen closes the older use, the visit's end the newer",
       {R"(2026-03-12,09:05:07,3,1,"ANN")", R"(2026-03-12,09:10:00,3,1,"ANN")",
        R"(2026-03-12,09:10:00,3,1,"ANN",end,0,unseen)",
        R"(2026-03-12,09:10:30,3,1,"ANN",end,30,exit 0)"},
       {"3 ANN", "3 ANN out"}},
      {"a run of zel between is passed over",
       {R"(2026-03-12,09:05:07,3,1,"ANN")", R"(2026-03-12,09:05:30,5,1,"ANN")",
        R"(2026-03-12,09:06:07,3,1,"ANN",end,60,batch)"},
       {"3 ANN"}},
      {"an end whose use is gone, and a second end of one use",
       {R"(2026-03-12,09:06:07,3,1,"ANN",end,60,exit 0)", R"(2026-03-12,09:07:00,3,1,"ANN")",
        R"(2026-03-12,09:08:00,3,1,"ANN",end,60,exit 0)",
        R"(2026-03-12,09:08:01,3,1,"ANN",end,61,exit 0)"},
       {"-", "3 ANN out", "-"}},
      {"another caller or door on the node is no pair",
       {R"(2026-03-12,09:05:07,3,1,"ANN")", R"(2026-03-12,09:06:07,3,1,"BOB",end,60,exit 0)",
        R"(2026-03-12,09:06:07,4,1,"ANN",end,60,exit 0)"},
       {"-", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pairsOf(c.lines), c.closed);
  }
}

}  // namespace
}  // namespace zel
