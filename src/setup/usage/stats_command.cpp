// stats: the uses of the usage history counted over a period, by the view asked
// for, with ZEL.DAT's own counts beside them. Nothing is written.
#include "setup/usage/stats_command.h"

#include <algorithm>
#include <map>
#include <set>

#include "bbsinput/display_settings.h"
#include "bbsinput/door_limit.h"
#include "bbsinput/named_settings.h"
#include "foundation/run_error.h"
#include "foundation/text/text_parts.h"
#include "history/calendar.h"
#include "history/usage_history.h"
#include "history/usage_line.h"
#include "host/host_file.h"
#include "host/terminal.h"
#include "setup/doors/door_listing.h"
#include "setup/setup_commands.h"
#include "setup/setup_failure.h"
#include "setup/unicode_bridge.h"
#include "setup/usage/history_state.h"
#include "setup/usage/usage_report.h"
#include "setup/whole_file.h"
#include "setup/zel_directory.h"

namespace zel {
namespace {

// The callers views are a ranking: the first ten unless --top says otherwise.
constexpr long kCallersShown = 10;
// A days view of more than ten years runs over the days that hold uses only.
constexpr long kMostShownDays = 3660;

// A door of ZEL.DAT as stats shows it.
struct DatabaseDoor {
  Text description;
  std::optional<long> timesUsed;  // none for a damaged record
  bool deleted = false;
};

// Every door of ZEL.DAT, read under the locks zel takes; nothing when there is no
// ZEL.DAT (`problem` says so). Refuses a `door` that ZEL.DAT does not have, as
// the door commands do.
std::map<long, DatabaseDoor> databaseDoors(const Text& directory, std::optional<long> door,
                                           Text& problem) {
  std::map<long, DatabaseDoor> doors;
  // With no ZEL.DAT the empty map is a valid answer: the history can still be counted, and the
  // door asked for is then not checked against anything.
  if (pathKind(hostPathOf(databasePath(directory))) == PathKind::kMissing) {
    problem = hostPathOf(directory) + " has no ZEL.DAT, so its own counts are not shown";
    return doors;
  }
  CheckedDatabase database(directory, CheckedDatabase::Tail::kAllow);
  // Asked before the records are read, so an unknown door ends the command without going through
  // the whole database.
  if (door) database.requireDoor(*door);
  // Record 0 is counted by recordCount but is no door: a count of 4 means doors 1 to 3.
  for (long number = 1; number < database.recordCount(); ++number) {
    const ListedDoor listed = listedDoor(number, database.readDoor(number));
    // The entry is made even for a damaged or deleted record, so the door stays known by its
    // number; doorRows and addDatabaseTotals decide what to do with it.
    DatabaseDoor& kept = doors[number];
    kept.description = listed.description;
    kept.deleted = listed.deleted;
    // listedDoor gives the count as text. It is parsed only for an undamaged record; otherwise
    // timesUsed stays empty, which the totals read as unknown and not as 0.
    if (!listed.damaged) kept.timesUsed = std::stol(listed.timesUsed);
  }
  return doors;
}

UsageFilter filterFor(const StatsQuery& query, const std::optional<Text>& caller) {
  UsageFilter filter;
  // A count of days fixes both ends of the period. StatsWords::take refuses --days together with
  // --since, so no start date is lost here.
  if (query.lastDays) {
    filter.lastDay = query.untilDay ? *query.untilDay : today();
    // No period begins before the first day a history can hold.
    filter.firstDay = std::max(*filter.lastDay - *query.lastDays + 1, dayNumber(kFirstDate));
  } else {
    // Either end may stay empty, which leaves the period open on that side; chooseShownDays later
    // finds days to show for it.
    filter.firstDay = query.sinceDay;
    filter.lastDay = query.untilDay;
  }
  filter.door = query.door;
  filter.caller = caller;
  // The counts per caller are asked for only in the three views that print callers, and the doors
  // of each caller only in the caller view.
  filter.byCaller = query.view == StatsView::kCallers || query.view == StatsView::kCaller ||
                    query.view == StatsView::kTime;
  filter.callerDoors = query.view == StatsView::kCaller;
  filter.visitTimes = query.view == StatsView::kTime;
  return filter;
}

// The caller's name as typed, in CP437 without blanks at its end, as the history
// holds it.
std::optional<Text> callerAsStored(const std::optional<Text>& typed) {
  if (!typed) return std::nullopt;
  // Text that is not UTF-8 is sorted out before the conversion and gets the same refusal as a
  // character outside CP437.
  const std::optional<Text> cp437 = isUtf8(*typed) ? cp437FromInput(*typed) : std::nullopt;
  if (!cp437) refuse("stats: --caller holds a character that no caller's name can hold");
  Text name = *cp437;
  // Blanks are cut at the end only, so one at the front remains part of the name, unlike in the
  // callers command.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

// What a ranking orders by: the time played in the time view, else the uses.
long rankOf(const UsageReport& report, const ReportRow& row) {
  return report.view == StatsView::kTime ? row.time.seconds : row.uses;
}

std::vector<ReportRow> doorRows(const UsageReport& report,
                                const std::map<long, DatabaseDoor>& database) {
  // The set merges two sources into one sorted list without doubles. A door asked for by number
  // gets its row even with no use at all.
  std::set<long> numbers;
  if (report.door) {
    numbers.insert(*report.door);
  } else {
    for (const auto& [number, door] : database)
      if (!door.deleted) numbers.insert(number);
    // Doors met in the history are added whether or not ZEL.DAT still lists them, so a deleted
    // door with uses in the period keeps its row, while a deleted door without any has none.
    for (const auto& [number, uses] : report.counts.byDoor) numbers.insert(number);
  }
  std::vector<ReportRow> rows;
  for (const long number : numbers) {
    ReportRow row;
    row.door = number;
    const auto uses = report.counts.byDoor.find(number);
    row.uses = uses == report.counts.byDoor.end() ? 0 : uses->second;
    // A door that ZEL.DAT does not hold keeps a row with its uses but with no description and no
    // count of its own.
    if (const auto door = database.find(number); door != database.end()) {
      row.description = door->second.description;
      row.database = door->second.timesUsed;
    }
    if (const auto time = report.counts.timeByDoor.find(number);
        time != report.counts.timeByDoor.end())
      row.time = time->second;
    rows.push_back(std::move(row));
  }
  // Without --top the rows stay in order of door number. With it the stable sort leaves doors of
  // equal rank in that order, and the cut must follow the sort to keep the highest.
  if (report.top) {
    std::stable_sort(rows.begin(), rows.end(), [&](const ReportRow& a, const ReportRow& b) {
      return rankOf(report, a) > rankOf(report, b);
    });
    if (rows.size() > static_cast<std::size_t>(*report.top))
      rows.resize(static_cast<std::size_t>(*report.top));
  }
  return rows;
}

std::vector<ReportRow> callerRows(const UsageReport& report,
                                  const std::map<long, DatabaseDoor>& database) {
  std::vector<ReportRow> rows;
  // The counts are keyed by the caller's field as the history writes it; the name is decoded for
  // display, while the times are looked up by the same raw field.
  for (const auto& [field, count] : report.counts.byCaller) {
    ReportRow row;
    row.caller = callerOfField(field);
    row.uses = count.uses;
    if (const auto time = report.counts.timeByCaller.find(field);
        time != report.counts.timeByCaller.end())
      row.time = time->second;
    // The doors are gathered for the caller view alone, the one view for which filterFor sets
    // callerDoors. The sort puts the most used door first and leaves equal ones in the order they
    // came.
    if (report.view == StatsView::kCaller) {
      for (const auto& [number, uses] : count.doors) {
        ReportRow door;
        door.door = number;
        door.uses = uses;
        if (const auto found = database.find(number); found != database.end())
          door.description = found->second.description;
        row.doors.push_back(std::move(door));
      }
      std::stable_sort(row.doors.begin(), row.doors.end(),
                       [](const ReportRow& a, const ReportRow& b) { return a.uses > b.uses; });
    }
    rows.push_back(std::move(row));
  }
  // Equal ranks go by uses and then by name, so the order does not hang on how std::sort treats
  // ties. The uses matter as a second step in the time view: of two callers with 600 seconds each,
  // the one with 3 uses comes before the one with 2.
  std::sort(rows.begin(), rows.end(), [&](const ReportRow& a, const ReportRow& b) {
    const long rankA = rankOf(report, a);
    const long rankB = rankOf(report, b);
    if (rankA != rankB) return rankA > rankB;
    return a.uses != b.uses ? a.uses > b.uses : a.caller < b.caller;
  });
  // The default of ten applies here and not in doorRows, so the time view without --top lists its
  // doors in full but at most ten callers.
  const long shown = report.top ? *report.top : kCallersShown;
  if (rows.size() > static_cast<std::size_t>(shown)) rows.resize(static_cast<std::size_t>(shown));
  return rows;
}

void chooseShownDays(UsageReport& report) {
  const UsageCounts& counts = report.counts;
  // An end that was asked for is shown even where no use falls on it; an open end is taken from
  // the first or last use counted.
  if (report.firstDay) {
    report.firstShownDay = *report.firstDay;
  } else if (counts.first) {
    report.firstShownDay = dayOf(*counts.first);
  }
  if (report.lastDay) {
    report.lastShownDay = *report.lastDay;
  } else if (counts.last) {
    report.lastShownDay = dayOf(*counts.last);
  } else {
    // With neither an end date nor a use, the last day is set one before the first, so the loop in
    // timeRows makes no row.
    report.lastShownDay = report.firstShownDay - 1;
  }
  // The difference is one less than the number of days: a period of 3660 days gives 3659 and is
  // shown whole, one of 3661 days is narrowed.
  if (report.lastShownDay - report.firstShownDay >= kMostShownDays) {
    // The narrowed range runs from the first counted use to the last, and the days between still
    // get their rows. With no use it becomes 0 to -1, which is empty again.
    report.firstShownDay = counts.first ? dayOf(*counts.first) : 0;
    report.lastShownDay = counts.last ? dayOf(*counts.last) : -1;
  }
}

std::vector<ReportRow> timeRows(const UsageReport& report) {
  std::vector<ReportRow> rows;
  const UsageCounts& counts = report.counts;
  if (report.view == StatsView::kDays) {
    // Goes by the calendar and not by byDay, so that days without a use appear as 0 and a chart
    // has no holes.
    for (long day = report.firstShownDay; day <= report.lastShownDay; ++day) {
      ReportRow row;
      row.day = day;
      row.weekday = weekdayOfDay(day);
      const auto uses = counts.byDay.find(day);
      row.uses = uses == counts.byDay.end() ? 0 : uses->second;
      rows.push_back(row);
    }
  } else if (report.view == StatsView::kHours) {
    // All 24 hours get a row whatever was counted, and the weekdays below likewise all 7, so the
    // length of these two views is constant.
    for (int hour = 0; hour < 24; ++hour) {
      ReportRow row;
      row.hour = hour;
      row.uses = counts.byHour[static_cast<std::size_t>(hour)];
      rows.push_back(row);
    }
  } else {
    // Reached for whatever view is neither days nor hours; counted sends the views here that have
    // no ranking of doors or callers.
    for (int weekday = 0; weekday < 7; ++weekday) {
      ReportRow row;
      row.weekday = weekday;
      row.uses = counts.byWeekday[static_cast<std::size_t>(weekday)];
      rows.push_back(row);
    }
  }
  return rows;
}

// ZEL.DAT's counts of the doors in view, and the part of them that the history
// cannot hold, door by door: a door's count beyond its uses in the history.
void addDatabaseTotals(UsageReport& report, const std::map<long, DatabaseDoor>& database) {
  // With no doors read, both totals are left unset, which keeps them distinct from a true count of
  // 0.
  if (database.empty()) return;
  long total = 0;
  long before = 0;
  for (const auto& [number, door] : database) {
    // Doors with an unreadable count are passed over because nothing can be added for them.
    // Deleted doors are not: their uses remain part of ZEL.DAT's total.
    if ((report.door && number != *report.door) || !door.timesUsed) continue;
    total += *door.timesUsed;
    // ZEL.DAT's counts carry no dates, so they are set against the whole history and not against
    // byDoor; otherwise uses outside the chosen period would pass for uses from before the
    // history.
    const auto held = report.counts.wholeHistoryByDoor.find(number);
    const long inHistory = held == report.counts.wholeHistoryByDoor.end() ? 0 : held->second;
    // Held at 0 door by door, so that one door's surplus in the history does not eat into
    // another's. Door 1 with 50 in ZEL.DAT and 30 in the history adds 20; door 2 with 5 and 8 adds
    // 0, giving 20 and not 17.
    before += std::max(0L, *door.timesUsed - inHistory);
  }
  report.databaseUses = total;
  report.beforeHistory = before;
}

CommandResult counted(const StatsWords& request, GlyphEncoding encoding) {
  const Text directory = normalisedDirectory(request.directory);
  requireDirectory(directory);
  const StatsQuery& query = request.stats;
  UsageReport report;
  report.view = query.view;
  report.directory = hostPathOf(directory);
  // Has to come before anything opens the path: the test for a missing file below would let a
  // directory or a FIFO through to the reader.
  refuseHistoryOfNoFile(directory);
  const Text path = usageHistoryPath(directory);
  report.historyFile = hostPathOf(path);
  const std::vector<NamedSetting> settings = namedSettingsOf(directory);
  report.historyOn = historySettingIsOn(settings);
  report.minSeconds = minimumVisitSeconds(settings);
  const bool recorded = pathKind(report.historyFile) != PathKind::kMissing;
  // Refused only when there is neither a file nor the setting. A history that is on but has no
  // file yet gives a report of zeros, and one switched off is still counted from its file.
  if (!recorded && !report.historyOn)
    refuse(report.directory + " keeps no usage history: zel-setup config " + directory +
           " history on starts one, and zel-setup stats counts its uses from then on");
  report.caller = callerAsStored(query.caller);
  UsageFilter filter = filterFor(query, report.caller);
  const CallerNameRules rules = callerNameRules(settings);
  // The same SAME and HIDE lines that the callers command edits are applied while counting, so the
  // rows built later already hold merged callers.
  filter.merges = CallerMerges(rules.same, rules.hidden);
  filter.minSeconds = report.minSeconds;
  report.firstDay = filter.firstDay;
  report.lastDay = filter.lastDay;
  report.door = query.door;
  report.top = query.top;
  if (recorded) report.counts = workingOnFile(path, [&] { return countUses(path, filter); });

  // databaseDoors also refuses an unknown door and writes the reason for missing counts into
  // databaseProblem, so it runs even in views that print no doors.
  const std::map<long, DatabaseDoor> database =
      databaseDoors(directory, query.door, report.databaseProblem);
  addDatabaseTotals(report, database);
  // Must come before the rows are made, because timeRows walks the range that this call sets.
  chooseShownDays(report);
  switch (query.view) {
    case StatsView::kDoors:
      report.rows = doorRows(report, database);
      break;
    case StatsView::kCallers:
    case StatsView::kCaller:
      report.rows = callerRows(report, database);
      break;
    // The one view with two tables: the doors go into rows, the callers into callerTimes.
    case StatsView::kTime:
      report.rows = doorRows(report, database);
      report.callerTimes = callerRows(report, database);
      break;
    default:
      report.rows = timeRows(report);
      break;
  }

  CommandResult result;
  switch (request.format) {
    case ListFormat::kJson:
      result.output = jsonUsageReport(report);
      break;
    case ListFormat::kCsv:
      result.output = csvUsageReport(report);
      break;
    case ListFormat::kHuman:
      // Colours need all three conditions: output that goes to a terminal, a terminal that takes
      // the codes, and a user who wants them. A report sent to a file therefore stays plain.
      result.output = humanUsageReport(
          report, encoding, standardOutputIsTerminal() && terminalTakesCodes() && coloursWanted());
      break;
  }
  // A warning and not a refusal: the uses already in the file have been counted, but their number
  // will not grow.
  if (!report.historyOn)
    result.warnings.push_back("history is off in ZEL.CFG: runs add no uses to " +
                              report.historyFile + " (zel-setup config " + directory +
                              " history on)");
  return result;
}

constexpr char kStatsFooter[] =
    R"(Counts the uses in DIR/USAGE.LOG, the history that zel appends to on every run
while history is on (zel-setup config DIR history on). Views: doors (uses per
door, the default), callers (the callers who used the doors most), caller (each
caller's doors), days (uses by day), hours (by hour of day), weekdays, and time
(the time played in the visits zel-door recorded, per door and per caller:
minutes, visits, the average and the longest visit; visits shorter than ZEL.CFG's
MIN-SECONDS are left out of the time and counted as short). For a
terminal the numbers come with bars and a line of uses per day; ZEL.DAT's own
counts, which also hold the uses from before the history began, are shown beside
them. DATE is YYYY-MM-DD (or MM-DD-YYYY); --days N is the N days up to today,
or up to --until. Lines cut short by a power cut are skipped.)";

// The views' words: "doors, callers, ... and time" (`last` before the last).
Text viewWords(const Text& last) {
  Text words;
  // Built from kStatsViews, so the help and the error message take in a new view by themselves.
  // For views a, b and c, " or " gives "a, b or c" and " and " gives "a, b and c".
  for (std::size_t i = 0; i < std::size(kStatsViews); ++i)
    words += Text(i == 0                            ? ""
                  : i + 1 == std::size(kStatsViews) ? last
                                                    : ", ") +
             Text(kStatsViews[i].word);
  return words;
}

// An option of stats given at most once: its value, if given.
std::optional<Text> onceOnly(const std::vector<std::string>& values, const char* option,
                             const Text& hint) {
  if (values.empty()) return std::nullopt;
  return singleValue(values, "stats", option, hint);
}

std::optional<long> dayOption(const std::vector<std::string>& values, const char* option,
                              const Text& hint) {
  const std::optional<Text> text = onceOnly(values, option, hint);
  // An option that was not given yields nothing, while one that cannot be read as a date ends the
  // command, so an empty result has a single meaning.
  if (!text) return std::nullopt;
  const std::optional<long> day = dayOfDateText(*text);
  if (!day)
    refuseUsage(Text("stats: ") + option + " takes a date as YYYY-MM-DD (or MM-DD-YYYY), not \"" +
                *text + "\"" + hint);
  return day;
}

std::optional<long> countOption(const std::vector<std::string>& values, const char* option,
                                const Text& hint) {
  const std::optional<Text> text = onceOnly(values, option, hint);
  if (!text) return std::nullopt;
  const long count = wholeNumber(*text, hint, Text("a count for ") + option);
  // A count of 0 is refused because it would ask for a period without days or a ranking without
  // rows.
  if (count == 0) refuseUsage(Text("stats: ") + option + " needs 1 or more" + hint);
  return count;
}

}  // namespace

void StatsWords::take(const CLI::App& command, const Text& hint) {
  directory = takenDirectory(command, directory, hint);
  StatsQuery& query = stats;
  query.lastDays = countOption(days, "--days", hint);
  // The bound holds for --days alone; --top goes through the same countOption without an upper
  // limit.
  if (query.lastDays && *query.lastDays > kMostDays)
    refuseUsage("stats: --days takes at most " + std::to_string(kMostDays) +
                " days (a hundred years)" + hint);
  query.sinceDay = dayOption(since, "--since", hint);
  query.untilDay = dayOption(until, "--until", hint);
  // --days goes together with --until, which then becomes its last day, but not with --since, as
  // both would set the first day.
  if (query.lastDays && query.sinceDay)
    refuseUsage("stats: give either --days or --since, not both" + hint);
  // Equal dates are allowed and mean a period of one day.
  if (query.sinceDay && query.untilDay && *query.untilDay < *query.sinceDay)
    refuseUsage("stats: --until is before --since" + hint);
  if (const std::optional<Text> view = onceOnly(views, "--view", hint)) {
    // query.view is written only on a match, so without --view it keeps the default it was built
    // with. An unknown word is answered with the full list of views.
    bool known = false;
    for (const StatsViewRow& entry : kStatsViews) {
      if (entry.word != *view) continue;
      query.view = entry.view;
      known = true;
    }
    if (!known)
      refuseUsage("stats: the views are " + viewWords(" and ") + ", not \"" + *view + "\"" + hint);
  }
  if (const std::optional<Text> door = onceOnly(doors, "--door", hint))
    query.door = wholeNumber(*door, hint);
  query.caller = onceOnly(callers, "--caller", hint);
  query.top = countOption(tops, "--top", hint);
  format = listFormat(command, json, csv, hint);
}

std::unique_ptr<CommandWords> declareStats(CLI::App& app) {
  // Created before the options because they hold references to its vectors; the values in stats
  // are worked out from those later, in take.
  auto words = std::make_unique<StatsWords>();
  CLI::App* stats =
      addCommand(app, "stats", "count the uses in DIR/USAGE.LOG over any period", kStatsFooter);
  addDirectory(*stats, words->directory);
  valueOption(*stats, "--days", words->days, "N", "the last N days, today included");
  valueOption(*stats, "--since", words->since, "DATE", "from DATE on");
  valueOption(*stats, "--until", words->until, "DATE", "up to DATE, that day included");
  valueOption(*stats, "--view", words->views, "VIEW", viewWords(" or ") + " (doors by default)");
  valueOption(*stats, "--door", words->doors, "N", "only the uses of door N");
  valueOption(*stats, "--caller", words->callers, "NAME",
              "only the uses of the caller NAME (without regard to case)");
  valueOption(*stats, "--top", words->tops, "N",
              "only the N doors or callers used most (callers and caller: 10 by default; "
              "time: played most)");
  flag(*stats, "--json", words->json, "the numbers as one JSON object");
  flag(*stats, "--csv", words->csv, "the numbers as CSV, with a heading line");
  return words;
}

// Here the glyphs follow the locale, unlike in runCallers, which fixes them to UTF-8.
int runStats(const CommandWords& words) {
  report(counted(wordsAs<StatsWords>(words), glyphEncodingFor(localeCharacters())));
  return kSetupSucceeded;
}

}  // namespace zel
