// One line of the usage history USAGE.LOG, format 1: a comma-separated line that a
// person can read and a spreadsheet can load, ended by CR LF.
//
//   date,time,door,node,caller,ZEL usage log format 1      the first line
//   2026-03-12,09:05:07,3,1,"JOHN SMITH"                   one use
//   2026-03-12,09:47:10,3,1,"JOHN SMITH",end,2523,exit 0   the end of a visit
//
//   field   form
//   date    YYYY-MM-DD, local
//   time    HH:MM:SS, 24-hour clock, local
//   door    the door's number, decimal
//   node    the node the drop file states, decimal; empty when it states none
//   caller  the name as ZEL.DAT stores it (cut to 22 bytes) without the blanks that
//           pad it, CP437, always in double quotes; a control byte (0-31, 127), a
//           double quote and a backslash are written \xHH (two upper-case hex
//           digits), so no line end, quote or field separator is ever in it
//
// The end of a visit (written by zel-door) is a use line's five fields, then:
//   date, time  when the visit ended (the visit began `seconds` before)
//   door, node, caller  as in the use line that began it
//   end     the word "end"
//   seconds the seconds in the door, decimal
//   how     "exit N": the door's program ended with exit status N;
//           "hangup": the caller hung up (the door, or its launcher, was sent SIGHUP);
//           "killed N": the door was ended by signal N, or by its launcher's end;
//           "unseen": its launcher itself ended first, so the end was not seen; the
//           next visit on the node closes it so, at the moment it finds it;
//           "batch": closed by "zel-door --end" after a door nobody watched
// An end line never ends in a double quote, so a reader of use lines alone skips
// it as no use line.
//
// A line that is not of these forms (one cut short by a power cut, say) is no use.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

#include "foundation/text/date_time.h"
#include "foundation/text/text.h"

namespace zel {

// The first line of a history, without its line end.
inline constexpr std::string_view kUsageHistoryHeading =
    "date,time,door,node,caller,ZEL usage log format 1";
inline constexpr int kUsageHistoryFormat = 1;

// Longer than any use line with its CR LF: a longer line is no use line, whatever
// it holds, so that a reader need keep no more of one, whichever way it reads.
inline constexpr std::size_t kLongestHistoryLine = 4096;

// When a use was: the second on the local clock (foundation/date_time.h gives its
// date and time of day).
using UseMoment = std::chrono::local_seconds;

struct UsageUse {
  UseMoment moment{};
  long door = 0;
  Text node;    // decimal digits, or empty
  Text caller;  // CP437, as ZEL.DAT stores it, without the padding blanks
};

// The line of one use, without its line end.
Text usageLineText(const UsageUse& use);

// The end of one visit: `ended` holds the end's moment and the visit's door, node
// and caller.
struct VisitEnd {
  enum class How { kExit, kHangUp, kKilled, kUnseen, kBatch };
  UsageUse ended;
  long seconds = 0;
  How how = How::kExit;
  int value = 0;  // the exit status (kExit) or the signal (kKilled)
};

// The end line of a visit, without its line end.
Text visitEndLineText(const VisitEnd& end);
// The end line taken apart; nothing when it is no end line.
std::optional<VisitEnd> parseVisitEndLine(std::string_view line);

// A line as it is read, its texts still in the file: fast to take apart and to
// count by, with no copying.
struct UsageLineView {
  long day = 0;  // calendar.h's day number
  int hour = 0;
  int minute = 0;
  int second = 0;
  long door = 0;
  std::string_view node;
  std::string_view callerField;  // between the quotes, escapes still in it
};

// The moment of a line's use / of a reading of the clock (the second it is in).
UseMoment momentOf(const UsageLineView& use);
UseMoment momentOf(ClockReading reading);

// The line (without its line end) taken apart; nothing when it is no use line.
std::optional<UsageLineView> parseUsageLine(std::string_view line);

// The day of the line read last, for a reader of many lines: the lines of one day
// come together, and their date is then taken apart once.
struct UsageDayCache {
  char date[10] = {};
  long day = 0;
  bool known = false;
};
std::optional<UsageLineView> parseUsageLine(std::string_view line, UsageDayCache& cache);

// The format a first line names: 1 for kUsageHistoryHeading, the number after
// "format " for a later one; nothing when the line is no heading.
std::optional<int> usageHeadingFormat(std::string_view line);

// The caller's CP437 name of a caller field / the field of a name.
Text callerOfField(std::string_view field);
Text callerField(std::string_view caller);

}  // namespace zel
