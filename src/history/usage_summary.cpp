#include "history/usage_summary.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>

#include "foundation/files/file_name.h"
#include "foundation/files/host_failure.h"
#include "foundation/files/locked_line_file.h"
#include "foundation/files/text_file_writer.h"
#include "foundation/run_error.h"
#include "foundation/zel_files.h"
#include "history/calendar.h"
#include "history/history_lines.h"
#include "host/clock.h"
#include "host/host_file.h"

namespace zel {

// A use folded onto a kept summary, for its door's file.
struct UsageSummaryFile::PairedUse {
  long door;
  std::uint64_t offset;  // where its line begins in the history
  std::string field;
};

namespace {

using PairedUse = UsageSummaryFile::PairedUse;

constexpr std::string_view kHeading = "ZEL usage summary format 4";
constexpr std::string_view kDoorHeading = "ZEL usage summary of a door format 1";
// The bytes of the history before the covered end that must be as they were.
constexpr std::size_t kHashedBytes = 64;
constexpr std::size_t kBlockSize = 1 << 20;
// Doors counted in rows by their number, as use_tally.cpp counts them.
constexpr long kMostDoors = 9999;

std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// The words of one summary line: numbers first, the rest of the line last.
class Words {
 public:
  explicit Words(std::string_view line) : rest_(line) {}
  template <class Number>
  bool number(Number& value, int base = 10) {
    const std::size_t end = std::min(rest_.find(' '), rest_.size());
    const auto [at, error] = std::from_chars(rest_.data(), rest_.data() + end, value, base);
    if (error != std::errc() || at != rest_.data() + end || end == 0) return false;
    rest_.remove_prefix(std::min(end + 1, rest_.size()));
    return true;
  }
  std::string_view rest() const { return rest_; }
  bool done() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// Calls `one` for each line of `raw` up to its line feed: a carriage return
// alone ends a line too, as every reader of the history takes it.
template <class One>
void eachLine(std::string_view raw, One one) {
  std::string_view rest = withoutCarriageReturn(raw);
  for (std::size_t end = rest.find('\r'); end != std::string_view::npos; end = rest.find('\r')) {
    one(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  one(rest);
}

// The doors whose callers have a file: those the lists count.
bool pairedDoor(long door) { return door >= 0 && door <= kMostDoors; }

PeriodCounts& countsOf(PeriodCounts& counts, const SummaryShape& shape) {
  if (counts.empty()) counts.assign(shape.periods.size() + 1, 0);
  return counts;
}

// Adds a use of a day up to `today` to each period that holds it (`periods`) and
// to the all-time counts (`allTime`).
void countUse(UsageSummary& summary, const UsageLineView& use, long today, bool periods,
              bool allTime, bool pairs) {
  PeriodCounts& door = countsOf(summary.doors[use.door], summary.shape);
  auto found = summary.callers.find(use.callerField);
  if (found == summary.callers.end())
    found = summary.callers.emplace(std::string(use.callerField), PeriodCounts()).first;
  PeriodCounts& caller = countsOf(found->second, summary.shape);
  const std::size_t count = summary.shape.periods.size();
  if (periods) {
    for (std::size_t place = 0; place < count; ++place) {
      if (use.day < today - summary.shape.periods[place] + 1) continue;
      ++door[place];
      ++caller[place];
    }
  }
  if (!allTime) return;
  ++door[count];
  ++caller[count];
  if (pairs && summary.shape.doorCallers && pairedDoor(use.door))
    ++summary.doorCallers[{use.door, std::string(use.callerField)}];
}

// The seconds of an end line kept as the longest visits'.
long secondsOf(std::string_view line) {
  const std::optional<VisitEnd> end = parseVisitEndLine(line);
  return end ? end->seconds : 0;
}

// Adds a visit's end of a day up to `today` to each period that holds it and to
// all time, as countUse adds a use; a visit shorter than the shape's least
// seconds is left out.
void countEnd(UsageSummary& summary, const VisitEnd& end, std::string_view line, long today,
              bool periods, bool allTime) {
  if (!summary.shape.minSeconds || end.seconds < *summary.shape.minSeconds) return;
  DoorTime& door = summary.time[end.ended.door];
  countsOf(door.seconds, summary.shape);
  countsOf(door.visits, summary.shape);
  const std::size_t count = summary.shape.periods.size();
  const long day = dayOf(end.ended.moment);
  if (periods) {
    for (std::size_t place = 0; place < count; ++place) {
      if (day < today - summary.shape.periods[place] + 1) continue;
      door.seconds[place] += end.seconds;
      ++door.visits[place];
    }
  }
  if (!allTime) return;
  door.seconds[count] += end.seconds;
  ++door.visits[count];
  std::vector<std::string>& longest = summary.longest;
  const auto place = std::find_if(longest.begin(), longest.end(), [&](const std::string& kept) {
    return secondsOf(kept) < end.seconds;
  });
  if (place == longest.end() && longest.size() >= kSummaryLongestVisits) return;
  longest.emplace(place, line);
  if (longest.size() > kSummaryLongestVisits) longest.pop_back();
}

// Folds the history's lines into a summary for `today`: the periods too unless
// they are counted again afterwards. Folding onto a kept summary, it names the
// doors it counted (`changed`) and keeps each door's uses by caller aside with
// where their lines begin (`pairs`), for the doors' files; else it counts them.
class Folder {
 public:
  Folder(UsageSummary& summary, long today, bool periods, std::set<long>* changed,
         std::vector<PairedUse>* pairs)
      : summary_(summary), today_(today), periods_(periods), changed_(changed), pairs_(pairs) {
    latest_.assign(summary.latest.begin(), summary.latest.end());
  }

  // A line of the history that begins at `offset`.
  void line(std::string_view raw, std::uint64_t offset) {
    offset_ = offset;
    eachLine(raw, [&](std::string_view text) { one(text); });
  }

  void one(std::string_view text) {
    const std::optional<UsageLineView> use = parseUsageLine(text, days_);
    if (!use) {
      // A visit's end line is no use, and no damage either.
      if (const std::optional<VisitEnd> end = parseVisitEndLine(text)) {
        if (!summary_.shape.minSeconds) return;
        if (dayOf(end->ended.moment) <= today_)
          countEnd(summary_, *end, text, today_, periods_, true);
        else
          summary_.ahead.emplace_back(text);
      } else if (!usageHeadingFormat(text)) {
        ++summary_.damaged;
      }
      return;
    }
    ++summary_.lines;
    if (use->day <= today_) {
      countUse(summary_, *use, today_, periods_, true, pairs_ == nullptr);
      if (changed_ != nullptr) changed_->insert(use->door);
      if (pairs_ != nullptr && summary_.shape.doorCallers && pairedDoor(use->door))
        pairs_->push_back({use->door, offset_, std::string(use->callerField)});
    } else {
      summary_.ahead.emplace_back(text);
    }
    latest_.emplace_front(text);
    if (latest_.size() > kSummaryLatestUses) latest_.pop_back();
  }

  void finish() {
    summary_.latest.assign(latest_.begin(), latest_.end());
    summary_.today = today_;
  }

 private:
  UsageSummary& summary_;
  long today_;
  bool periods_;
  std::set<long>* changed_;
  std::vector<PairedUse>* pairs_;
  std::uint64_t offset_ = 0;
  UsageDayCache days_;
  std::deque<std::string> latest_;
};

void putNumbers(std::string& text, const PeriodCounts& counts) {
  for (const std::int64_t count : counts) {
    text += ' ';
    text += std::to_string(count);
  }
}

}  // namespace

std::string usageSummaryText(const UsageSummary& summary) {
  std::string text;
  long lines = 0;
  auto end = [&] {
    text += '\n';
    ++lines;
  };
  char hash[17] = {};
  std::to_chars(hash, hash + 16, summary.hash, 16);
  text += kHeading;
  end();
  text += "covers " + std::to_string(summary.covered) + " " + hash + " " +
          std::to_string(summary.lines) + " " + std::to_string(summary.damaged);
  end();
  text += "days " + std::to_string(summary.today);
  for (const long days : summary.shape.periods) text += " " + std::to_string(days);
  end();
  text += summary.shape.doorCallers ? "pairs 1" : "pairs 0";
  end();
  if (summary.shape.minSeconds) {
    text += "time " + std::to_string(*summary.shape.minSeconds);
    end();
  }
  text += "shown " + std::to_string(summary.shown);
  end();
  text += "generation " + std::to_string(summary.generation);
  end();
  for (const auto& [door, counts] : summary.doors) {
    text += "D " + std::to_string(door);
    putNumbers(text, counts);
    end();
  }
  for (const auto& [field, counts] : summary.callers) {
    text += "C";
    putNumbers(text, counts);
    text += ' ';
    text += field;
    end();
  }
  for (const auto& [door, time] : summary.time) {
    text += "T " + std::to_string(door);
    putNumbers(text, time.seconds);
    putNumbers(text, time.visits);
    end();
  }
  for (const std::string& line : summary.longest) {
    text += "V " + line;
    end();
  }
  for (const std::string& line : summary.latest) {
    text += "L " + line;
    end();
  }
  for (const std::string& line : summary.ahead) {
    text += "F " + line;
    end();
  }
  text += "end " + std::to_string(lines) + "\n";
  return text;
}

std::optional<UsageSummary> parseUsageSummary(std::string_view text) {
  UsageSummary summary;
  long lines = 0;
  bool ended = false;
  bool shaped = false;
  auto counts = [&](Words& words, PeriodCounts& into) {
    into.assign(summary.shape.periods.size() + 1, 0);
    for (std::int64_t& count : into)
      if (!words.number(count)) return false;
    return shaped;
  };
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos || ended) return std::nullopt;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (lines == 0) {
      if (line != kHeading) return std::nullopt;
      ++lines;
      continue;
    }
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view kind = line.substr(0, space);
    Words words(line.substr(space + 1));
    bool good = true;
    if (kind == "covers") {
      good = words.number(summary.covered) && words.number(summary.hash, 16) &&
             words.number(summary.lines) && words.number(summary.damaged) && words.done();
    } else if (kind == "days") {
      good = words.number(summary.today);
      long days = 0;
      while (good && !words.done()) {
        good = words.number(days) && days > 0 &&
               (summary.shape.periods.empty() || days > summary.shape.periods.back());
        summary.shape.periods.push_back(days);
      }
      shaped = good;
    } else if (kind == "pairs") {
      int pairs = 0;
      good = words.number(pairs) && words.done() && pairs >= 0 && pairs <= 1;
      summary.shape.doorCallers = pairs == 1;
    } else if (kind == "time") {
      long least = 0;
      good = !summary.shape.minSeconds && words.number(least) && words.done() && least >= 0;
      summary.shape.minSeconds = least;
    } else if (kind == "shown") {
      good = words.number(summary.shown) && words.done();
    } else if (kind == "generation") {
      good = words.number(summary.generation) && words.done();
    } else if (kind == "D") {
      long door = 0;
      good = words.number(door) && counts(words, summary.doors[door]) && words.done();
    } else if (kind == "C") {
      PeriodCounts caller;
      good = counts(words, caller);
      summary.callers[std::string(words.rest())] = std::move(caller);
    } else if (kind == "T") {
      long door = 0;
      DoorTime time;
      good = words.number(door) && summary.shape.minSeconds && counts(words, time.seconds) &&
             counts(words, time.visits) && words.done();
      summary.time[door] = std::move(time);
    } else if (kind == "V") {
      const std::string_view visit = line.substr(space + 1);
      good = summary.shape.minSeconds && parseVisitEndLine(visit).has_value() &&
             summary.longest.size() < kSummaryLongestVisits;
      summary.longest.emplace_back(visit);
    } else if (kind == "L" || kind == "F") {
      const std::string_view use = line.substr(space + 1);
      good = parseUsageLine(use).has_value() ||
             (kind == "F" && summary.shape.minSeconds && parseVisitEndLine(use).has_value());
      (kind == "L" ? summary.latest : summary.ahead).emplace_back(use);
    } else if (kind == "end") {
      long count = 0;
      good = words.number(count) && words.done() && count == lines;
      ended = true;
    } else {
      good = false;
    }
    if (!good) return std::nullopt;
    ++lines;
  }
  if (!ended || !shaped) return std::nullopt;
  return summary;
}

UseTally tallyOfSummary(const UsageSummary& summary, const TallyPlan& plan) {
  UseTally tally;
  const std::vector<long>& periods = summary.shape.periods;
  // The place of a period's counts; none for a period the summary does not count.
  auto placeOf = [&](long days) -> std::optional<std::size_t> {
    const auto found = std::find(periods.begin(), periods.end(), days);
    if (found == periods.end()) return std::nullopt;
    return static_cast<std::size_t>(found - periods.begin());
  };
  for (const long days : plan.periods) {
    std::map<long, std::int64_t> doors;
    std::int64_t total = 0;
    if (const std::optional<std::size_t> place = placeOf(days)) {
      for (const auto& [door, counts] : summary.doors) {
        const std::int64_t count = counts[*place];
        if (count == 0) continue;
        if (door >= 0 && door <= kMostDoors) doors[door] = count;
        total += count;
      }
    }
    tally.doorsByPeriod.push_back(std::move(doors));
    tally.periodTotals.push_back(total);
  }
  if (plan.callers) {
    const std::optional<std::size_t> place = plan.callersFrom == std::numeric_limits<long>::min()
                                                 ? std::optional<std::size_t>(periods.size())
                                                 : placeOf(plan.today - plan.callersFrom + 1);
    for (const auto& [field, counts] : summary.callers) {
      if (!place || counts[*place] == 0) continue;
      tally.callerTotal += counts[*place];
      // The summary keeps the names as the history has them: the sysop's SAME
      // and HIDE lines apply as they are counted, as a pass over the history does.
      const std::optional<std::string_view> counted = plan.merges.countedAs(field);
      if (!counted) {
        tally.hiddenUses += counts[*place];
        continue;
      }
      const auto found = tally.callers.find(*counted);
      if (found == tally.callers.end())
        tally.callers.emplace(std::string(*counted), counts[*place]);
      else
        found->second += counts[*place];
    }
  }
  if (plan.callersOfEachDoor) {
    std::map<std::string_view, std::uint32_t> numbers;
    // Two names counted as one caller take one row of the door's callers.
    std::map<std::pair<long, std::uint32_t>, std::size_t> rows;
    for (const auto& [key, count] : summary.doorCallers) {
      if (key.first < 0 || key.first > kMostDoors) continue;
      const std::optional<std::string_view> counted = plan.merges.countedAs(key.second);
      if (!counted) continue;
      const auto [found, added] =
          numbers.emplace(*counted, static_cast<std::uint32_t>(tally.callerNames.size()));
      if (added) tally.callerNames.push_back(callerOfField(*counted));
      DoorCallers& door = tally.callersByDoor[key.first];
      const auto [row, first] =
          rows.emplace(std::pair(key.first, found->second), door.callers.size());
      if (first)
        door.callers.push_back({found->second, count});
      else
        door.callers[row->second].uses += count;
      door.total += count;
    }
  }
  for (const std::string& line : summary.latest) {
    if (tally.latest.size() >= plan.latest) break;
    const std::optional<UsageLineView> use = parseUsageLine(line);
    if (!use) continue;
    const std::optional<std::string_view> counted = plan.merges.countedAs(use->callerField);
    if (counted) tally.latest.push_back({use->door, callerOfField(*counted), momentOf(*use)});
  }
  return tally;
}

struct UsageSummaryFile::State {
  LockedLineFile file;
  Text zelDirectory;
  WrittenNames written;
  std::set<long> doorsToWrite;  // whose files commit writes
};

UsageSummaryFile::UsageSummaryFile() : state_(std::make_unique<State>()) {}
UsageSummaryFile::~UsageSummaryFile() = default;

namespace {

std::string readWhole(LockedLineFile& file) {
  std::string bytes(static_cast<std::size_t>(file.size()), '\0');
  bytes.resize(file.read(0, bytes.data(), bytes.size()));
  return bytes;
}

std::uint64_t hashBefore(LockedLineFile& history, std::uint64_t end) {
  const std::uint64_t start = end > kHashedBytes ? end - kHashedBytes : 0;
  std::string bytes(static_cast<std::size_t>(end - start), '\0');
  bytes.resize(history.read(start, bytes.data(), bytes.size()));
  return fnv1a(bytes);
}

// A door's file: the uses of the door by each caller of all time, in the
// history's first `covered` bytes, of the summary made as `generation`.
struct DoorSummary {
  std::uint64_t generation = 0;
  std::uint64_t covered = 0;
  std::vector<std::pair<std::string, std::int64_t>> callers;
};

std::string doorSummaryText(const UsageSummary& summary, long door) {
  std::string text(kDoorHeading);
  text +=
      "\nof " + std::to_string(summary.generation) + " " + std::to_string(summary.covered) + "\n";
  long lines = 2;
  for (auto pair = summary.doorCallers.lower_bound({door, std::string()});
       pair != summary.doorCallers.end() && pair->first.first == door; ++pair) {
    text += "P " + std::to_string(pair->second) + " " + pair->first.second + "\n";
    ++lines;
  }
  text += "end " + std::to_string(lines) + "\n";
  return text;
}

std::optional<DoorSummary> parseDoorSummary(std::string_view text) {
  DoorSummary door;
  long lines = 0;
  bool ended = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos || ended) return std::nullopt;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    const std::size_t space = line.find(' ');
    bool good = true;
    if (lines == 0) {
      good = line == kDoorHeading;
    } else if (space == std::string_view::npos) {
      good = false;
    } else {
      const std::string_view kind = line.substr(0, space);
      Words words(line.substr(space + 1));
      if (kind == "of") {
        good = lines == 1 && words.number(door.generation) && words.number(door.covered) &&
               words.done();
      } else if (kind == "P") {
        std::int64_t count = 0;
        good = lines > 1 && words.number(count) && count > 0;
        door.callers.emplace_back(words.rest(), count);
      } else if (kind == "end") {
        long count = 0;
        good = words.number(count) && words.done() && count == lines;
        ended = true;
      } else {
        good = false;
      }
    }
    if (!good) return std::nullopt;
    ++lines;
  }
  if (!ended) return std::nullopt;
  return door;
}

// A door's file as it is, or nothing where it is not there (nor its directory).
std::optional<DoorSummary> readDoorSummary(const Text& path, const WrittenNames& written,
                                           bool& damaged) {
  return workingOnFile(path, [&]() -> std::optional<DoorSummary> {
    LockedLineFile file;
    try {
      file.openForReading(path, written);
    } catch (const RunError& failure) {
      if (failure.code == 53 || failure.code == 76) return std::nullopt;
      throw;
    }
    std::optional<DoorSummary> door = parseDoorSummary(readWhole(file));
    if (!door) damaged = true;
    return door;
  });
}

// A summary made again is told from every one made before by this number: a
// door's file of another is as none.
std::uint64_t nextGeneration(std::uint64_t last) {
  const auto now = static_cast<std::uint64_t>(readHostClock().time_since_epoch().count());
  return std::max(last + 1, now);
}

// Counts the periods again from the uses of the history before `end`, read from
// there back until a day before the longest period: what the first run of a day
// reads is what those days hold.
void countPeriodsFromEnd(UsageSummary& summary, LockedLineFile& history, std::uint64_t end,
                         long today) {
  for (auto& [door, counts] : summary.doors)
    std::fill(counts.begin(), counts.end() - 1, std::int64_t{0});
  for (auto& [field, counts] : summary.callers)
    std::fill(counts.begin(), counts.end() - 1, std::int64_t{0});
  for (auto& [door, time] : summary.time) {
    std::fill(time.seconds.begin(), time.seconds.end() - 1, std::int64_t{0});
    std::fill(time.visits.begin(), time.visits.end() - 1, std::int64_t{0});
  }
  if (summary.shape.periods.empty()) return;
  // A day of margin: a node whose clock is a little behind writes a line of the
  // day before after lines of today.
  const long stop = today - summary.shape.periods.back() - 1;
  UsageDayCache days;
  bool going = true;
  auto one = [&](std::string_view text) {
    const std::optional<UsageLineView> use = parseUsageLine(text, days);
    if (!use) {
      const std::optional<VisitEnd> visit =
          summary.shape.minSeconds ? parseVisitEndLine(text) : std::nullopt;
      if (!visit) return;
      const long day = dayOf(visit->ended.moment);
      if (day < stop) going = false;
      if (day <= today) countEnd(summary, *visit, text, today, true, false);
      return;
    }
    if (use->day < stop) going = false;
    if (use->day <= today) countUse(summary, *use, today, true, false, false);
  };
  std::string block;
  std::string carried;  // the start of the line the later block began in
  std::vector<std::string_view> lines;
  std::uint64_t offset = end;
  while (going && offset > 0) {
    const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(offset, kBlockSize));
    offset -= size;
    block.resize(size);
    block.resize(history.read(offset, block.data(), size));
    block += carried;
    std::string_view bytes(block);
    // The first piece may be the end of a line that starts in the block before.
    std::size_t first = 0;
    if (offset > 0) {
      first = bytes.find('\n');
      if (first == std::string_view::npos) {
        carried = block;
        continue;
      }
      ++first;
    }
    lines.clear();
    for (std::size_t at = first; at < bytes.size();) {
      const std::size_t lineEnd = std::min(bytes.find('\n', at), bytes.size());
      lines.push_back(bytes.substr(at, lineEnd - at));
      at = lineEnd + 1;
    }
    for (auto line = lines.rbegin(); going && line != lines.rend(); ++line) eachLine(*line, one);
    carried.assign(block, 0, first);
  }
}

}  // namespace

void UsageSummaryFile::open(const Text& zelDirectory, long today, const SummaryShape& shape,
                            bool rebuild, const WrittenNames& written) {
  path_ = usageSummaryPath(zelDirectory);
  state_->zelDirectory = zelDirectory;
  state_->written = written;
  workingOnFile(path_, [&] {
    state_->file.open(path_, written);
    std::optional<UsageSummary> kept = parseUsageSummary(readWhole(state_->file));
    const std::uint64_t lastGeneration = kept ? kept->generation : 0;
    if (rebuild) kept.reset();
    const Text historyPath = usageHistoryPath(zelDirectory);
    workingOnFile(historyPath, [&] {
      LockedLineFile history;
      history.openForReading(historyPath, written);
      // A door's file that does not fit the summary (gone, damaged, left by a run
      // a power cut stopped) has the whole history counted again.
      if (!fold(history, std::move(kept), today, shape, lastGeneration))
        fold(history, std::nullopt, today, shape, lastGeneration);
      history.close();
    });
  });
}

bool UsageSummaryFile::fold(LockedLineFile& history, std::optional<UsageSummary> kept, long today,
                            const SummaryShape& shape, std::uint64_t lastGeneration) {
  const std::uint64_t size = history.size();
  // A day turned with uses of a later day kept is a clock gone astray: rare
  // enough to count the whole history again.
  if (kept && (kept->today > today || kept->shape != shape || kept->covered > size ||
               (kept->today < today && !kept->ahead.empty()) ||
               hashBefore(history, kept->covered) != kept->hash))
    kept.reset();
  const bool dayTurned = kept && kept->today < today;
  changedDoors_.reset();
  if (kept) {
    changedDoors_.emplace();
  } else {
    kept.emplace();
    kept->shape = shape;
    kept->generation = nextGeneration(lastGeneration);
  }
  summary_ = std::move(*kept);
  std::vector<PairedUse> pairs;
  Folder folder(summary_, today, !dayTurned, changedDoors_ ? &*changedDoors_ : nullptr,
                changedDoors_ ? &pairs : nullptr);
  std::string carried;
  std::uint64_t offset = summary_.covered;
  std::uint64_t lineStart = offset;
  const auto block = std::make_unique_for_overwrite<char[]>(kBlockSize);
  while (true) {
    const std::size_t got = history.read(offset, block.get(), kBlockSize);
    if (got == 0) break;
    std::string_view bytes(block.get(), got);
    offset += got;
    while (!bytes.empty()) {
      const void* found = std::memchr(bytes.data(), '\n', bytes.size());
      if (found == nullptr) {
        carried.append(bytes);
        break;
      }
      const auto end = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
      if (carried.empty()) {
        folder.line(bytes.substr(0, end), lineStart);
      } else {
        carried.append(bytes.substr(0, end));
        folder.line(carried, lineStart);
        carried.clear();
      }
      bytes.remove_prefix(end + 1);
      lineStart = offset - bytes.size();
    }
  }
  // Whole lines only: a last line being written is folded by a later reading.
  summary_.covered = offset - carried.size();
  summary_.hash = hashBefore(history, summary_.covered);
  folder.finish();
  if (dayTurned) countPeriodsFromEnd(summary_, history, summary_.covered, today);
  state_->doorsToWrite.clear();
  if (!summary_.shape.doorCallers) return true;
  if (!changedDoors_) {
    for (const auto& [key, count] : summary_.doorCallers) state_->doorsToWrite.insert(key.first);
    return true;
  }
  for (const long door : *changedDoors_)
    if (pairedDoor(door) && !addDoorFile(door, pairs)) return false;
  return true;
}

bool UsageSummaryFile::addDoorFile(long door, const std::vector<PairedUse>& pairs) {
  const Text path = usageDoorSummaryPath(state_->zelDirectory, door);
  bool damaged = false;
  std::optional<DoorSummary> kept = readDoorSummary(path, state_->written, damaged);
  if (damaged) return false;
  // A file of another summary, or of more of the history than there is, is none.
  if (kept && (kept->generation != summary_.generation || kept->covered > summary_.covered))
    kept.reset();
  const std::uint64_t covered = kept ? kept->covered : 0;
  std::int64_t total = 0;
  if (kept) {
    for (auto& [field, count] : kept->callers) {
      summary_.doorCallers[{door, std::move(field)}] += count;
      total += count;
    }
  }
  // The uses its file does not hold yet: a run a power cut stopped may have
  // written the file and not the summary.
  for (const PairedUse& use : pairs) {
    if (use.door != door || use.offset < covered) continue;
    ++summary_.doorCallers[{door, use.field}];
    ++total;
  }
  const auto counts = summary_.doors.find(door);
  if (counts == summary_.doors.end() || counts->second.back() != total) return false;
  state_->doorsToWrite.insert(door);
  return true;
}

void UsageSummaryFile::commit() {
  if (!state_->doorsToWrite.empty()) {
    const Text directory = usageDoorSummariesPath(state_->zelDirectory);
    workingOnFile(directory, [&] {
      const std::string hostPath = resolveFileName(directory, state_->written).hostPath;
      if (pathKind(hostPath) == PathKind::kMissing) {
        const int error = makeDirectory(hostPath);
        if (error != 0 && pathKind(hostPath) != PathKind::kDirectory)
          raiseHostFailure(error, FileAction::kWrite, hostPath);
        const std::size_t separator = hostPath.find_last_of(hostPathSeparators());
        if (separator != std::string::npos)
          syncDirectory(separator == 0 ? std::string("/") : hostPath.substr(0, separator));
      }
    });
    // The doors' files before the summary that counts them, their names made to
    // last in one sync of their directory.
    const SharedDirectorySync directorySync;
    for (const long door : state_->doorsToWrite) {
      const Text path = usageDoorSummaryPath(state_->zelDirectory, door);
      workingOnFile(path, [&] {
        TextFileWriter file;
        file.openForReplacement(path, TextFileWriter::InPlace::kRefused, state_->written);
        file.write(doorSummaryText(summary_, door));
        file.close();
      });
    }
  }
  workingOnFile(path_, [&] {
    state_->file.beginReplacement();
    state_->file.writeReplacement(usageSummaryText(summary_));
    state_->file.finishReplacement();
  });
}

}  // namespace zel
