// A board with doors in ZEL.DAT and a usage history of known counts, for the
// whole-run tests of the bulletins and the web page: the days of the history are
// counted back from today, as the programs count them.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "support/door_job_files.h"
#include "support/history_dates.h"

namespace zel::testing {

// One use of the history, `daysAgo` days before today.
struct HistoryUse {
  int daysAgo;
  int hour;
  long door;
  std::string caller;
  int times = 1;  // this many lines, a minute apart
};

// The history's text for `uses`, in their order, under its heading.
inline std::string usageHistory(const std::vector<HistoryUse>& uses) {
  std::string text = "date,time,door,node,caller,ZEL usage log format 1" + kCrLf;
  for (const HistoryUse& use : uses) {
    for (int i = 0; i < use.times; ++i) {
      const std::string time = twoDigits(static_cast<unsigned char>(use.hour)) + ":" +
                               twoDigits(static_cast<unsigned char>(i)) + ":00";
      text += dateBefore(use.daysAgo) + "," + time + "," + std::to_string(use.door) + ",1,\"" +
              use.caller + "\"" + kCrLf;
    }
  }
  return text;
}

// Five doors (door 4 deleted) and a history whose counts the tests know:
//   last 7 days   door 2: 6, door 1: 3, door 5: 1                    (total 10)
//   last 30 days  door 2: 6, door 3: 5, door 1: 3, door 5: 1         (total 17: 2 of door 4)
//   last 60 days  door 1: 9, door 2: 6, door 3: 5, door 5: 1         (total 23)
//   callers       ANN 10, BOB 7, DAN 6, CAT 1                        (whole history, 24)
//   ZEL.DAT       door 2: 30, door 1: 12, door 3: 7, door 5: 0       (total 49)
// The last four uses: door 2 by BOB twice, then door 1 by ANN twice.
inline const std::vector<HistoryUse> kBoardUses = {
    {100, 10, 3, "ANN"},  {40, 10, 1, "DAN", 6}, {10, 10, 3, "BOB", 5}, {10, 11, 4, "ANN", 2},
    {3, 10, 2, "ANN", 4}, {3, 11, 5, "CAT"},     {0, 0, 1, "ANN", 3},   {0, 1, 2, "BOB", 2},
};

inline std::string usageBytes(int uses, int hour, int minute, int month, int day) {
  return {static_cast<char>(uses / 10000), static_cast<char>(uses / 100 % 100),
          static_cast<char>(uses % 100),   static_cast<char>(hour),
          static_cast<char>(minute),       static_cast<char>(month),
          static_cast<char>(day)};
}

inline std::string boardDatabase(const std::vector<std::string>& descriptions = {
                                     "Chess Club", "Trade Wars", "Legend", "Old Door", "Pool"}) {
  return database({doorText(descriptions[0], "ANN", usageBytes(12, 0, 2, 1, 1)),
                   doorText(descriptions[1], "BOB", usageBytes(30, 1, 1, 1, 1)),
                   doorText(descriptions[2], "BOB", usageBytes(7, 10, 4, 1, 1)),
                   "DELETED" + doorText(descriptions[3]).substr(7),
                   doorText(descriptions[4], "", usageBytes(0, 0, 0, 0, 0))});
}

// ZEL.CFG: `bbsType`, the menu, thirteen codes in the dialect's form (the PCB and
// default forms, which every dialect translates), an empty line 16 and `settings`.
inline void configureBoard(const ZelDirectory& zel, const std::string& bbsType,
                           const std::string& menu, const std::vector<std::string>& settings) {
  std::vector<std::string> lines{bbsType, zel.path + "/" + menu,
                                 "@X0E",  "@X09",
                                 "@X0F",  "@X0F",
                                 "@X0F",  "@X0F",
                                 "@X0F",  "@X0B",
                                 "@X0A",  "@X0E",
                                 "@X0D",  "@X07",
                                 "@X07",  ""};
  lines.insert(lines.end(), settings.begin(), settings.end());
  zel.configure(lines);
}

}  // namespace zel::testing
