#include "history/usage_summary.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>

#include "foundation/files/locked_line_file.h"
#include "foundation/run_error.h"
#include "foundation/zel_files.h"
#include "history/history_lines.h"

namespace zel {
namespace {

constexpr std::string_view kHeading = "ZEL usage summary format 1";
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

// Folds the history's lines into a summary for `today`.
class Folder {
 public:
  Folder(UsageSummary& summary, long today) : summary_(summary), today_(today) {
    latest_.assign(summary.latest.begin(), summary.latest.end());
  }

  // A line up to its line feed: a carriage return alone ends a line too, as
  // every reader of the history takes it.
  void line(std::string_view raw) {
    std::string_view rest = withoutCarriageReturn(raw);
    for (std::size_t end = rest.find('\r'); end != std::string_view::npos; end = rest.find('\r')) {
      one(rest.substr(0, end));
      rest.remove_prefix(end + 1);
    }
    one(rest);
  }

  void one(std::string_view text) {
    const std::optional<UsageLineView> use = parseUsageLine(text, days_);
    if (!use) {
      // A visit's end line is no use, and no damage either.
      if (!usageHeadingFormat(text) && !parseVisitEndLine(text)) ++summary_.damaged;
      return;
    }
    ++summary_.lines;
    if (use->day >= firstDay()) {
      ++summary_.dayDoors[{use->day, use->door}];
      ++summary_.dayCallers[{use->day, std::string(use->callerField)}];
    }
    if (use->day <= today_)
      ++summary_.doorCallers[{use->door, std::string(use->callerField)}];
    else
      summary_.ahead.emplace_back(text);
    latest_.emplace_front(text);
    if (latest_.size() > kSummaryLatestUses) latest_.pop_back();
  }

  // The days before the window dropped, the lines of days now come counted.
  void finish() {
    summary_.latest.assign(latest_.begin(), latest_.end());
    const long first = firstDay();
    std::erase_if(summary_.dayDoors, [&](const auto& entry) { return entry.first.first < first; });
    std::erase_if(summary_.dayCallers,
                  [&](const auto& entry) { return entry.first.first < first; });
    std::vector<std::string> ahead;
    for (std::string& text : summary_.ahead) {
      const std::optional<UsageLineView> use = parseUsageLine(text);
      if (!use) continue;
      if (use->day <= today_)
        ++summary_.doorCallers[{use->door, std::string(use->callerField)}];
      else
        ahead.push_back(std::move(text));
    }
    summary_.ahead = std::move(ahead);
    summary_.today = today_;
  }

 private:
  long firstDay() const { return today_ - summary_.window + 1; }

  UsageSummary& summary_;
  long today_;
  UsageDayCache days_;
  std::deque<std::string> latest_;
};

}  // namespace

std::string usageSummaryText(const UsageSummary& summary) {
  std::string text;
  long lines = 0;
  auto put = [&](const std::string& line) {
    text += line;
    text += '\n';
    ++lines;
  };
  char hash[17] = {};
  std::to_chars(hash, hash + 16, summary.hash, 16);
  put(std::string(kHeading));
  put("covers " + std::to_string(summary.covered) + " " + hash + " " +
      std::to_string(summary.lines) + " " + std::to_string(summary.damaged));
  put("days " + std::to_string(summary.today) + " " + std::to_string(summary.window));
  put("shown " + std::to_string(summary.shown));
  for (const auto& [key, count] : summary.dayDoors)
    put("D " + std::to_string(key.first) + " " + std::to_string(key.second) + " " +
        std::to_string(count));
  for (const auto& [key, count] : summary.dayCallers)
    put("C " + std::to_string(key.first) + " " + std::to_string(count) + " " + key.second);
  for (const auto& [key, count] : summary.doorCallers)
    put("A " + std::to_string(key.first) + " " + std::to_string(count) + " " + key.second);
  for (const std::string& line : summary.latest) put("L " + line);
  for (const std::string& line : summary.ahead) put("F " + line);
  text += "end " + std::to_string(lines) + "\n";
  return text;
}

std::optional<UsageSummary> parseUsageSummary(std::string_view text) {
  UsageSummary summary;
  long lines = 0;
  bool ended = false;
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
      good = words.number(summary.today) && words.number(summary.window) && words.done() &&
             summary.window > 0;
    } else if (kind == "shown") {
      good = words.number(summary.shown) && words.done();
    } else if (kind == "D") {
      long day = 0, door = 0;
      std::int64_t count = 0;
      good = words.number(day) && words.number(door) && words.number(count) && words.done();
      summary.dayDoors[{day, door}] = count;
    } else if (kind == "C" || kind == "A") {
      long key = 0;
      std::int64_t count = 0;
      good = words.number(key) && words.number(count);
      (kind == "C" ? summary.dayCallers : summary.doorCallers)[{key, std::string(words.rest())}] =
          count;
    } else if (kind == "L" || kind == "F") {
      const std::string_view use = line.substr(space + 1);
      good = parseUsageLine(use).has_value();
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
  if (!ended || summary.window == 0) return std::nullopt;
  return summary;
}

UseTally tallyOfSummary(const UsageSummary& summary, const TallyPlan& plan) {
  UseTally tally;
  const long today = plan.today;
  for (const long days : plan.periods) {
    std::map<long, std::int64_t> doors;
    std::int64_t total = 0;
    for (auto at =
             summary.dayDoors.lower_bound({today - days + 1, std::numeric_limits<long>::min()});
         at != summary.dayDoors.end() && at->first.first <= today; ++at) {
      if (at->first.second >= 0 && at->first.second <= kMostDoors)
        doors[at->first.second] += at->second;
      total += at->second;
    }
    tally.doorsByPeriod.push_back(std::move(doors));
    tally.periodTotals.push_back(total);
  }
  auto addCaller = [&](const std::string& field, std::int64_t count) {
    auto found = tally.callers.find(field);
    if (found == tally.callers.end())
      tally.callers.emplace(field, count);
    else
      found->second += count;
    tally.callerTotal += count;
  };
  if (plan.callers && plan.callersFrom == std::numeric_limits<long>::min()) {
    for (const auto& [key, count] : summary.doorCallers) addCaller(key.second, count);
  } else if (plan.callers) {
    for (auto at = summary.dayCallers.lower_bound({plan.callersFrom, std::string()});
         at != summary.dayCallers.end() && at->first.first <= today; ++at)
      addCaller(at->first.second, at->second);
  }
  if (plan.callersOfEachDoor) {
    std::map<std::string_view, std::uint32_t> numbers;
    for (const auto& [key, count] : summary.doorCallers) {
      if (key.first < 0 || key.first > kMostDoors) continue;
      const auto [found, added] =
          numbers.emplace(key.second, static_cast<std::uint32_t>(tally.callerNames.size()));
      if (added) tally.callerNames.push_back(callerOfField(key.second));
      DoorCallers& door = tally.callersByDoor[key.first];
      door.callers.push_back({found->second, count});
      door.total += count;
    }
  }
  for (const std::string& line : summary.latest) {
    if (tally.latest.size() >= plan.latest) break;
    const std::optional<UsageLineView> use = parseUsageLine(line);
    if (use) tally.latest.push_back({use->door, callerOfField(use->callerField), momentOf(*use)});
  }
  return tally;
}

struct UsageSummaryFile::State {
  LockedLineFile file;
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

}  // namespace

void UsageSummaryFile::open(const Text& zelDirectory, long today, long window, bool rebuild,
                            const WrittenNames& written) {
  path_ = usageSummaryPath(zelDirectory);
  workingOnFile(path_, [&] {
    state_->file.open(path_, written);
    std::optional<UsageSummary> kept;
    if (!rebuild) kept = parseUsageSummary(readWhole(state_->file));
    const Text historyPath = usageHistoryPath(zelDirectory);
    workingOnFile(historyPath, [&] {
      LockedLineFile history;
      history.openForReading(historyPath, written);
      const std::uint64_t size = history.size();
      if (kept && (kept->today > today || kept->window < window || kept->covered > size ||
                   hashBefore(history, kept->covered) != kept->hash))
        kept.reset();
      if (!kept) {
        kept.emplace();
        kept->window = window;
      }
      summary_ = std::move(*kept);
      Folder folder(summary_, today);
      std::string carried;
      std::uint64_t offset = summary_.covered;
      const auto block = std::make_unique_for_overwrite<char[]>(kBlockSize);
      while (true) {
        const std::size_t got = history.read(offset, block.get(), kBlockSize);
        if (got == 0) break;
        offset += got;
        std::string_view bytes(block.get(), got);
        while (!bytes.empty()) {
          const void* found = std::memchr(bytes.data(), '\n', bytes.size());
          if (found == nullptr) {
            carried.append(bytes);
            break;
          }
          const auto end = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
          if (carried.empty()) {
            folder.line(bytes.substr(0, end));
          } else {
            carried.append(bytes.substr(0, end));
            folder.line(carried);
            carried.clear();
          }
          bytes.remove_prefix(end + 1);
        }
      }
      // Whole lines only: a last line being written is folded by a later reading.
      summary_.covered = offset - carried.size();
      summary_.hash = hashBefore(history, summary_.covered);
      folder.finish();
      history.close();
    });
  });
}

void UsageSummaryFile::commit() {
  workingOnFile(path_, [&] {
    state_->file.beginReplacement();
    state_->file.writeReplacement(usageSummaryText(summary_));
    state_->file.finishReplacement();
  });
}

}  // namespace zel
