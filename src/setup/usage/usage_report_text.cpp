// stats for a person: a few sentences, a line of uses per day, then the view's
// table with a bar beside each number, all within 80 columns.
#include <algorithm>
#include <vector>

#include "foundation/text/date_time_text.h"
#include "history/calendar.h"
#include "setup/text_layout.h"
#include "setup/unicode_bridge.h"
#include "setup/usage/usage_bars.h"
#include "setup/usage/usage_report.h"

namespace zel {
namespace {

// The limit for wrapped sentences only. The tables keep to the screen by their fixed column sums,
// the widest of which is 78.
constexpr std::size_t kLineWidth = 79;
// The most marks on the daily line; a longer period puts several days into one mark.
constexpr std::size_t kMostMarks = 72;
constexpr std::size_t kDescriptionWidth = 25;
constexpr std::size_t kCallerWidth = 22;
constexpr char kBarColour[] = "\x1B[36m";
constexpr char kColourReset[] = "\x1B[0m";

Text plural(long count, const Text& one, const Text& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Never cuts: a longer text comes back whole and pushes the columns after it to the right. Width
// is counted in bytes, so CP437 text, one byte a character, must be padded before it is converted
// for the terminal, as in shown(padRight(...)).
Text padRight(const Text& text, std::size_t width) {
  return text.size() >= width ? text : text + Text(width - text.size(), ' ');
}

Text padLeft(const Text& text, std::size_t width) {
  return text.size() >= width ? text : Text(width - text.size(), ' ') + text;
}

Text number(long value, std::size_t width) { return padLeft(std::to_string(value), width); }

// Minutes to a tenth: "12.5".
Text minutes(long seconds) {
  // Rounds to the nearest tenth: 45 seconds give 480 / 60 = 8, printed as "0.8".
  const long tenths = (seconds * 10 + 30) / 60;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// A visit's length as a clock shows it: "4:05", "1:02:03".
Text clockOf(long seconds) {
  // Only the parts after the first are filled to two digits: 245 seconds give "4" and "05", while
  // 3723 give "1", "02" and "03".
  const auto twoDigits = [](long value) { return (value < 10 ? "0" : "") + std::to_string(value); };
  if (seconds < 3600) return std::to_string(seconds / 60) + ":" + twoDigits(seconds % 60);
  return std::to_string(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" +
         twoDigits(seconds % 60);
}

// Builds the report by appending to out_, which is never emptied, so an object serves for one call
// of text().
class ReportText {
 public:
  ReportText(const UsageReport& report, GlyphEncoding encoding, bool colour)
      : report_(report), encoding_(encoding), colour_(colour) {}

  Text text() {
    summary();
    dailyLine();
    out_ += "\n";
    switch (report_.view) {
      case StatsView::kDoors:
        doorTable();
        break;
      case StatsView::kCallers:
      case StatsView::kCaller:
        callerTable();
        break;
      case StatsView::kTime:
        playedTables();
        break;
      // Days, hours and weekdays share one table and differ only in their labels.
      default:
        timeTable();
        break;
    }
    return out_;
  }

 private:
  // A sentence in UTF-8, wrapped and in the terminal's characters.
  void say(const Text& utf8) {
    // For a terminal that does not take UTF-8 the sentence is turned into CP437 first and then
    // into what the terminal shows. If that conversion gives nothing, the UTF-8 text is used as it
    // stands.
    const std::optional<Text> cp437 =
        encoding_ == GlyphEncoding::kUtf8 ? std::nullopt : cp437FromInput(utf8);
    out_ += wrappedLines(cp437 ? shownCp437(*cp437, encoding_) : utf8, kLineWidth) + "\n";
  }
  Text shown(const Text& cp437) const { return shownCp437(cp437, encoding_); }
  // Padded to its width where a column follows it.
  Text bar(long value, long most, int width, bool padded = false) const {
    int columns = 0;
    // usageBar hands back the screen columns it filled. The size of the text would not do, since a
    // block character takes several bytes in UTF-8. The padding relies on columns being no more
    // than width, because the difference is cast to an unsigned type.
    const Text drawn = usageBar(value, most, width, encoding_, columns);
    const Text padding(padded ? static_cast<std::size_t>(width - columns) : 0, ' ');
    // The colour codes enclose the drawn part alone, so the padding stays plain and an empty bar
    // carries no codes.
    if (!colour_ || drawn.empty()) return drawn + padding;
    return kBarColour + drawn + kColourReset + padding;
  }
  // The value that a table's bars are measured against; 0 when there are no rows.
  long most() const {
    long found = 0;
    for (const ReportRow& row : report_.rows) found = std::max(found, row.uses);
    return found;
  }

  Text periodWords() const {
    const auto& first = report_.firstDay;
    const auto& last = report_.lastDay;
    // Both ends belong to the period, hence the 1 added: day 100 to day 106 is 7 days.
    if (first && last)
      return "from " + isoDateText(dateOfDay(*first)) + " to " + isoDateText(dateOfDay(*last)) +
             " (" + plural(*last - *first + 1, "day", "days") + ")";
    if (first) return "from " + isoDateText(dateOfDay(*first)) + " on";
    if (last) return "up to " + isoDateText(dateOfDay(*last));
    return "in all of the history";
  }

  void summary() {
    const UsageCounts& counts = report_.counts;
    Text what = plural(counts.uses, "use", "uses");
    if (report_.door) what += " of door " + std::to_string(*report_.door);
    if (report_.caller) what += " by " + utf8FromCp437(*report_.caller);
    say(report_.historyFile + ": " + what + " " + periodWords() + ".");
    // countUses sets both moments at the first use that passes the filter, so they are missing
    // together when none does.
    if (counts.first && counts.last)
      say("The first was at " + momentText(*counts.first) + ", the last at " +
          momentText(*counts.last) + ".");
    // beforeHistory has no test of its own here, so it must be set whenever databaseUses is. A
    // problem with the database is told only when there is no count.
    if (report_.databaseUses) {
      const Text whose = report_.door ? " of door " + std::to_string(*report_.door) : Text();
      say("ZEL.DAT counts " + plural(*report_.databaseUses, "use", "uses") + whose + " in all, " +
          std::to_string(*report_.beforeHistory) +
          " of them from before the history began (ZEL.DAT keeps no date for those).");
    } else if (!report_.databaseProblem.empty()) {
      say(report_.databaseProblem + ".");
    }
    if (counts.hiddenUses > 0)
      say("Left out of the ranking: " + plural(counts.hiddenUses, "use", "uses") + " by " +
          plural(counts.hiddenNames, "hidden name", "hidden names") +
          " (zel-setup callers shows them).");
    const HistoryFindings& findings = counts.findings;
    if (findings.damaged > 0 || findings.cutLastLine) {
      // Starts empty when only the last line is cut, which decides below whether " and " is
      // needed: "2 damaged lines and a cut last line", or just "a cut last line".
      Text skipped =
          findings.damaged > 0 ? plural(findings.damaged, "damaged line", "damaged lines") : Text();
      if (findings.cutLastLine)
        skipped += (skipped.empty() ? "" : " and ") + Text("a cut last line");
      say("Skipped: " + skipped + ", which hold no use.");
    }
  }

  // The uses of the shown days, a mark for a day or for a few days together.
  void dailyLine() {
    const long days = report_.lastShownDay - report_.firstShownDay + 1;
    // Past this point there are at least two days, so marks has an element and max_element has
    // something to point at.
    if (days < 2 || report_.counts.uses == 0) return;
    // Rounded up, so that the marks never exceed kMostMarks: 72 days give 143 / 72 = 1 day a mark,
    // 365 days give 436 / 72 = 6.
    const long perMark = (days + static_cast<long>(kMostMarks) - 1) / static_cast<long>(kMostMarks);
    // Rounded up as well, so that left-over days get a mark: 365 days at 6 a mark need 370 / 6 =
    // 61 marks, the last of them for 5 days.
    std::vector<long> marks(static_cast<std::size_t>((days + perMark - 1) / perMark), 0);
    for (const auto& [day, uses] : report_.counts.byDay) {
      // A day outside the shown range would give an index outside the vector.
      if (day < report_.firstShownDay || day > report_.lastShownDay) continue;
      // With 6 days a mark, the day 13 after the first falls into mark 13 / 6 = 2.
      marks[static_cast<std::size_t>((day - report_.firstShownDay) / perMark)] += uses;
    }
    // The highest sum of one mark, which covers several days when perMark is above 1.
    const long highest = *std::max_element(marks.begin(), marks.end());
    out_ += "\n";
    say("Uses per day from " + isoDateText(dateOfDay(report_.firstShownDay)) + " to " +
        isoDateText(dateOfDay(report_.lastShownDay)) + ", " +
        (perMark == 1 ? Text("a mark a day") : "a mark for " + std::to_string(perMark) + " days") +
        " (the highest " + std::to_string(highest) + "):");
    // Added without say, whose wrapping is meant for sentences.
    const Text line = usageMarks(marks, highest, encoding_);
    out_ += colour_ ? kBarColour + line + kColourReset + "\n" : line + "\n";
  }

  void doorTable() {
    const long highest = most();
    // The 28 blanks and the 7 letters of ZEL.DAT take 35 columns, the same as the bar's 27 and the
    // count's 8 below, so heading and numbers end at the same column.
    out_ += " Door  " + padRight("Description", kDescriptionWidth) + "     Uses  " +
            padRight("", 28) + "ZEL.DAT\n";
    for (const ReportRow& row : report_.rows) {
      // The bar is padded here because the database count follows it; the other tables end with
      // their bar and need no padding.
      out_ += number(row.door, 5) + "  " + shown(padRight(row.description, kDescriptionWidth)) +
              number(row.uses, 9) + "  " + bar(row.uses, highest, 27, true) +
              (row.database ? number(*row.database, 8) : padLeft("-", 8)) + "\n";
    }
    if (report_.rows.empty()) out_ += "    (no doors)\n";
  }

  void callerTable() {
    const long highest = most();
    out_ += " Rank  " + padRight("Caller", kCallerWidth) + "     Uses\n";
    // The rank is just the place in the list. Nothing is sorted here, so the rows must arrive in
    // order, and callers with equal uses get different ranks.
    long rank = 0;
    for (const ReportRow& row : report_.rows) {
      out_ += number(++rank, 5) + "  " + shown(padRight(row.caller, kCallerWidth)) +
              number(row.uses, 9) + "  " + bar(row.uses, highest, 34) + "\n";
      // The caller's doors against the one they used most, the first of them.
      const long mostUsedDoor = row.doors.empty() ? 0 : row.doors.front().uses;
      for (const ReportRow& door : row.doors) {
        out_ += "       door " + number(door.door, 4) + " " +
                shown(padRight(door.description, kDescriptionWidth)) + number(door.uses, 7) + "  " +
                bar(door.uses, mostUsedDoor, 24) + "\n";
      }
    }
    if (report_.rows.empty()) out_ += "    (no callers)\n";
  }

  // The visits behind the time tables, and what was left out of them.
  void playedSummary() {
    const VisitTime& time = report_.counts.time;
    // The sentence grows by a clause for each kind of visit left out, and gets its full stop only
    // when it is said.
    Text said = "Time played: " + minutes(time.seconds) + " minutes in " +
                plural(time.visits, "visit", "visits") + " that zel-door timed";
    if (time.shortVisits > 0)
      said += "; " + plural(time.shortVisits, "visit", "visits") + " shorter than " +
              plural(report_.minSeconds, "second", "seconds") + " (MIN-SECONDS) left out";
    if (time.unseen > 0)
      said += "; " + plural(time.unseen, "visit", "visits") +
              " whose launcher ended first, so that its time is not known";
    say(said + ".");
    if (report_.counts.unpairedEnds > 0)
      say("Skipped: " + plural(report_.counts.unpairedEnds, "end of a visit", "ends of visits") +
          " whose use the history does not hold.");
  }

  // Uses, visits, minutes, the average and the longest visit, and the short ones.
  static Text timeColumns(const ReportRow& row) {
    const VisitTime& time = row.time;
    // The same rounding as in the data report, so both forms show the same average; no visits give
    // 0:00.
    const long average = time.visits == 0 ? 0 : (time.seconds + time.visits / 2) / time.visits;
    // The widths 6, 7, 9, 9, 9 and 6 match the headings in kTimeHeadings letter for letter, so the
    // two must change together.
    return number(row.uses, 6) + number(time.visits, 7) + padLeft(minutes(time.seconds), 9) +
           padLeft(clockOf(average), 9) + padLeft(clockOf(time.longest), 9) +
           number(time.shortVisits, 6) + "\n";
  }
  static constexpr char kTimeHeadings[] = "  Uses Visits  Minutes  Average  Longest Short\n";

  void playedTables() {
    playedSummary();
    out_ += "\n Door  " + padRight("Description", kDescriptionWidth) + kTimeHeadings;
    for (const ReportRow& row : report_.rows)
      out_ += number(row.door, 5) + "  " + shown(padRight(row.description, kDescriptionWidth)) +
              timeColumns(row);
    if (report_.rows.empty()) out_ += "    (no doors)\n";
    // Callers get the width of the descriptions here, not kCallerWidth, so that the time columns
    // of both tables stand under each other.
    out_ += "\n Rank  " + padRight("Caller", kDescriptionWidth) + kTimeHeadings;
    long rank = 0;
    for (const ReportRow& row : report_.callerTimes)
      out_ += number(++rank, 5) + "  " + shown(padRight(row.caller, kDescriptionWidth)) +
              timeColumns(row);
    if (report_.callerTimes.empty()) out_ += "    (no callers)\n";
  }

  void timeTable() {
    const long highest = most();
    for (const ReportRow& row : report_.rows) {
      Text label;
      if (report_.view == StatsView::kDays) {
        // Ten characters of date, two blanks and three of the weekday fill the 15 columns of the
        // label exactly.
        label =
            isoDateText(dateOfDay(row.day)) + "  " + Text(weekdayName(row.weekday).substr(0, 3));
      } else if (report_.view == StatsView::kHours) {
        // Hour 9 becomes "09:00-09:59".
        label = (row.hour < 10 ? "0" : "") + std::to_string(row.hour) + ":00-" +
                (row.hour < 10 ? "0" : "") + std::to_string(row.hour) + ":59";
      } else {
        label = Text(weekdayName(row.weekday));
      }
      out_ += padRight(label, 15) + number(row.uses, 9) + "  " + bar(row.uses, highest, 50) + "\n";
    }
    if (report_.rows.empty()) out_ += "    (no days)\n";
  }

  // A reference, not a copy: the report must outlive this object.
  const UsageReport& report_;
  GlyphEncoding encoding_;
  bool colour_;
  Text out_;
};

}  // namespace

Text humanUsageReport(const UsageReport& report, GlyphEncoding encoding, bool colour) {
  return ReportText(report, encoding, colour).text();
}

}  // namespace zel
