// stats for scripts: the report's numbers as one JSON object or as CSV, texts in
// UTF-8.
#include <nlohmann/json.hpp>

#include "foundation/text/date_time_text.h"
#include "history/calendar.h"
#include "setup/doors/door_listing.h"
#include "setup/unicode_bridge.h"
#include "setup/usage/usage_report.h"

namespace zel {
namespace {

using Json = nlohmann::ordered_json;

// An absent bound becomes null instead of dropping its key, so a script finds the same keys
// whether or not a limit was given.
Json optionalDay(const std::optional<long>& day) {
  return day ? Json(isoDateText(dateOfDay(*day))) : Json(nullptr);
}

Json optionalMoment(const std::optional<UseMoment>& moment) {
  return moment ? Json(momentText(*moment)) : Json(nullptr);
}

template <typename T>
Json optionalValue(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

// The minutes of `seconds`, to a tenth.
double minutesOf(long seconds) {
  // Adding 30, half the divisor, makes the integer division round halves up: 100 seconds give 1030
  // / 60 = 17 tenths, so 1.7 minutes, where plain division would give 1.6.
  const long tenths = (seconds * 10 + 30) / 60;  // rounded to the nearest tenth
  return static_cast<double>(tenths) / 10.0;
}

// The average visit in whole seconds, rounded; 0 for no visit.
long averageOf(const VisitTime& time) {
  // The zero test guards the division. Half the visit count is added first: 10 seconds over 4
  // visits give (10 + 2) / 4 = 3.
  return time.visits == 0 ? 0 : (time.seconds + time.visits / 2) / time.visits;
}

Json timeJson(const VisitTime& time) {
  // Each element is a pair that begins with a string, which is what makes the JSON library build
  // an object and not an array. The ordered type keeps the keys in the order written here. The
  // exact seconds stand beside the rounded minutes, so sums over rows need not gather rounding
  // errors.
  return {{"visits", time.visits},
          {"seconds", time.seconds},
          {"minutes", minutesOf(time.seconds)},
          {"averageSeconds", averageOf(time)},
          {"longestSeconds", time.longest},
          {"shortVisits", time.shortVisits},
          {"unseenVisits", time.unseen}};
}

// A row of the time view: its door or caller and its uses, then its time.
Json timeRowJson(const ReportRow& row, bool door) {
  // Names and descriptions are held in CP437. They must be converted before they enter the object,
  // because dump throws on a string that is not valid UTF-8.
  Json json = door ? Json{{"door", row.door}, {"description", utf8FromCp437(row.description)}}
                   : Json{{"caller", utf8FromCp437(row.caller)}};
  json["uses"] = row.uses;
  // Joins the time keys behind the ones already set. update would overwrite an equal key, so
  // timeJson must not use "door", "description", "caller" or "uses".
  json.update(timeJson(row.time));
  return json;
}

// Each view has its own set of keys, so a script has to read "view" before it reads "rows".
Json rowJson(StatsView view, const ReportRow& row) {
  switch (view) {
    case StatsView::kTime:
      return timeRowJson(row, true);
    case StatsView::kDoors:
      return {{"door", row.door},
              {"description", utf8FromCp437(row.description)},
              {"uses", row.uses},
              {"database", optionalValue(row.database)}};
    case StatsView::kCallers:
      return {{"caller", utf8FromCp437(row.caller)}, {"uses", row.uses}};
    case StatsView::kCaller: {
      // Made an array at once, so that a caller without doors gives [] and not null.
      Json doors = Json::array();
      for (const ReportRow& door : row.doors)
        doors.push_back({{"door", door.door},
                         {"description", utf8FromCp437(door.description)},
                         {"uses", door.uses}});
      return {{"caller", utf8FromCp437(row.caller)}, {"uses", row.uses}, {"doors", doors}};
    }
    case StatsView::kDays:
      return {{"date", isoDateText(dateOfDay(row.day))},
              {"weekday", weekdayName(row.weekday)},
              {"uses", row.uses}};
    case StatsView::kHours:
      return {{"hour", row.hour}, {"uses", row.uses}};
    // Leaves the switch for the return below it, which gives the function a result on every path.
    case StatsView::kWeekdays:
      break;
  }
  return {{"weekday", weekdayName(row.weekday)}, {"uses", row.uses}};
}

// Eight fields, in the order of the time header in csvUsageReport from "uses" to "unseen"; a
// change to one needs the same change in the other. The minutes are put together from whole
// numbers, with the rounding of minutesOf: 17 tenths become "1" and "7", printed as 1.7.
Text csvTime(const ReportRow& row) {
  const VisitTime& time = row.time;
  const long tenths = (time.seconds * 10 + 30) / 60;
  return std::to_string(row.uses) + "," + std::to_string(time.visits) + "," +
         std::to_string(time.seconds) + "," + std::to_string(tenths / 10) + "." +
         std::to_string(tenths % 10) + "," + std::to_string(averageOf(time)) + "," +
         std::to_string(time.longest) + "," + std::to_string(time.shortVisits) + "," +
         std::to_string(time.unseen);
}

}  // namespace

// Looks the view up in the shared table of views. A view without a row there gives an empty text.
Text viewWord(StatsView view) {
  for (const StatsViewRow& row : kStatsViews)
    if (row.view == view) return Text(row.word);
  return Text();
}

Text jsonUsageReport(const UsageReport& report) {
  const HistoryFindings& findings = report.counts.findings;
  // An explicit array, so that a report without rows still holds [] and not null.
  Json rows = Json::array();
  for (const ReportRow& row : report.rows) rows.push_back(rowJson(report.view, row));
  // Stays null when the database gave no count. beforeHistory is read under the test of
  // databaseUses alone, so the two must be filled together.
  Json database = nullptr;
  if (report.databaseUses)
    database = {{"uses", *report.databaseUses}, {"beforeHistory", *report.beforeHistory}};
  Json all = {{"directory", report.directory},
              {"history",
               {{"file", report.historyFile},
                {"on", report.historyOn},
                {"uses", findings.uses},
                {"damagedLines", findings.damaged},
                {"cutLastLine", findings.cutLastLine},
                {"first", optionalMoment(findings.earliest)},
                {"last", optionalMoment(findings.latest)}}},
              {"since", optionalDay(report.firstDay)},
              {"until", optionalDay(report.lastDay)},
              {"door", optionalValue(report.door)},
              {"caller", report.caller ? Json(utf8FromCp437(*report.caller)) : Json(nullptr)},
              {"view", viewWord(report.view)},
              {"uses", report.counts.uses},
              {"first", optionalMoment(report.counts.first)},
              {"last", optionalMoment(report.counts.last)},
              {"database", database},
              {"rows", rows}};
  // Only where names are hidden, so that other reports keep their form.
  if (report.counts.hiddenUses > 0)
    all["hidden"] = {{"uses", report.counts.hiddenUses}, {"names", report.counts.hiddenNames}};
  // In this view "rows" holds the doors and "callers" the callers, two rankings of the same
  // visits. The three keys are added to the finished object, so they follow "rows".
  if (report.view == StatsView::kTime) {
    Json callers = Json::array();
    for (const ReportRow& row : report.callerTimes) callers.push_back(timeRowJson(row, false));
    Json time = timeJson(report.counts.time);
    // Ends without a known use belong to no door or caller, so they appear in the total and not in
    // the rows.
    time["unpairedEnds"] = report.counts.unpairedEnds;
    all["minSeconds"] = report.minSeconds;
    all["time"] = time;
    all["callers"] = callers;
  }
  return all.dump(2) + "\n";
}

// Each view writes its header line even when there are no rows, so the columns can be read from an
// empty report too. Names and descriptions go through csvField; numbers, dates and weekday names
// are written as they are.
Text csvUsageReport(const UsageReport& report) {
  Text out;
  switch (report.view) {
    case StatsView::kDoors:
      // A door without a database count leaves the last field empty, which keeps "not known" apart
      // from 0.
      out = "door,description,uses,database\n";
      for (const ReportRow& row : report.rows)
        out += std::to_string(row.door) + "," + csvField(row.description) + "," +
               std::to_string(row.uses) + "," +
               (row.database ? std::to_string(*row.database) : Text()) + "\n";
      break;
    case StatsView::kCallers:
      out = "caller,uses\n";
      for (const ReportRow& row : report.rows)
        out += csvField(row.caller) + "," + std::to_string(row.uses) + "\n";
      break;
    // The caller's name is repeated on each of their door lines, so every line can be read alone.
    // A caller without doors gives no line.
    case StatsView::kCaller:
      out = "caller,door,description,uses\n";
      for (const ReportRow& row : report.rows)
        for (const ReportRow& door : row.doors)
          out += csvField(row.caller) + "," + std::to_string(door.door) + "," +
                 csvField(door.description) + "," + std::to_string(door.uses) + "\n";
      break;
    case StatsView::kDays:
      out = "date,weekday,uses\n";
      for (const ReportRow& row : report.rows)
        out += isoDateText(dateOfDay(row.day)) + "," + Text(weekdayName(row.weekday)) + "," +
               std::to_string(row.uses) + "\n";
      break;
    case StatsView::kHours:
      out = "hour,uses\n";
      for (const ReportRow& row : report.rows)
        out += std::to_string(row.hour) + "," + std::to_string(row.uses) + "\n";
      break;
    case StatsView::kTime:
      // The doors, then the callers: each row names one of them.
      out = "door,description,caller,uses,visits,seconds,minutes,average,longest,short,unseen\n";
      // The doubled comma is the empty caller field: three leading fields and the eight of csvTime
      // fill the eleven columns.
      for (const ReportRow& row : report.rows)
        out +=
            std::to_string(row.door) + "," + csvField(row.description) + ",," + csvTime(row) + "\n";
      // A caller's row leaves door and description empty, so its name lands in the third column.
      for (const ReportRow& row : report.callerTimes)
        out += ",," + csvField(row.caller) + "," + csvTime(row) + "\n";
      break;
    case StatsView::kWeekdays:
      out = "weekday,uses\n";
      for (const ReportRow& row : report.rows)
        out += Text(weekdayName(row.weekday)) + "," + std::to_string(row.uses) + "\n";
      break;
  }
  return out;
}

}  // namespace zel
