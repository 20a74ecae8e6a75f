/*
 * Lays out the bulletins as lines of text: a header, a boxed table and page breaks. Each public
 * method builds a table and its rows, then calls pages, which repeats the header and the column
 * headings on every page. The constructor converts the configured codes to the dialect once, and
 * the other methods use them as they are. Headings and cells are built in separate lists, so their
 * order and widths must be changed together.
 */
#include "menu/bulletin_pages.h"

#include <string>

#include "foundation/run_error.h"
#include "history/calendar.h"
#include "menu/colour_codes.h"
#include "menu/dialect_texts.h"
#include "menu/display_safe_name.h"
#include "menu/menu_layout.h"
#include "menu/title_lines.h"
#include "menu/when_text.h"

namespace zel {
namespace {

constexpr char kFullBlock = '\xDB';      // █
constexpr char kLeftHalfBlock = '\xDD';  // ▌

// With one column for each border, all three tables come to 79 columns: the ranked one is 4 + 25 +
// 10 + 28 + 6 = 73 and six borders, the recent uses 4 + 25 + 23 + 22 = 74 and five, the visits 4 +
// 4 + 25 + 23 + 17 = 73 and six. Widening one column means narrowing another.
constexpr std::size_t kNumberWidth = 4;
constexpr std::size_t kLabelWidth = 25;
constexpr std::size_t kCountWidth = 10;
constexpr std::size_t kBarWidth = 28;
constexpr std::size_t kShareWidth = 6;
constexpr std::size_t kCallerWidth = 23;
constexpr std::size_t kWhenWidth = 22;
constexpr std::size_t kSinceWidth = 17;

Text numberText(std::int64_t value) { return std::to_string(value); }

Text displaySafe(const Text& name, Dialect dialect) {
  // The buffer gets its full length first, because the name is placed into it through a bare
  // pointer.
  Text safe(name.size(), ' ');
  placeDisplaySafeName(safe.data(), name, displaySafeNameBytes(dialect));
  return safe;
}

// The columns of a use, in the recent uses and in the visits going on, after
// `before`: its door, the door's description, the caller and when.
std::vector<TableColumn> useColumns(const Configuration& c, std::vector<TableColumn> before,
                                    const char* whenHeading, std::size_t whenWidth) {
  // Inserted at the end, so the visits' node column stays in front. useCells must give its cells
  // in this same order, and both must get the same `whenWidth`.
  before.insert(before.end(),
                {{kNumberWidth, " ## ", c.numberHeadingCode, c.numberCode},
                 {kLabelWidth, "Description of Door", c.descriptionHeadingCode, c.descriptionCode},
                 {kCallerWidth, "Caller", c.lastUserHeadingCode, c.lastUserCode},
                 {whenWidth, whenHeading, c.lastUsedHeadingCode, c.timeCode}});
  return before;
}

// The cells of those columns, after `before`.
std::vector<Text> useCells(std::vector<Text> before, const RecentUse& use, const Text& when,
                           std::size_t whenWidth, Dialect dialect) {
  before.insert(
      before.end(),
      {rightAligned(numberText(use.door), kNumberWidth), leftAligned(use.description, kLabelWidth),
       leftAligned(displaySafe(use.caller, dialect), kCallerWidth), leftAligned(when, whenWidth)});
  return before;
}

}  // namespace

Text cp437Bar(std::int64_t value, std::int64_t most, std::size_t width) {
  Text bar;
  if (value > 0 && most > 0) {
    const auto steps = static_cast<std::int64_t>(width) * 2;
    // Rounds to the nearest half block by adding half the divisor before dividing. For 1 of 3 in
    // 28 columns, steps is 56 and (112 + 3) / 6 gives 19 halves: nine full blocks, one half block
    // and 18 blanks.
    std::int64_t halves = (value * steps * 2 + most) / (most * 2);
    // A small count would round to nothing: 1 of 1000 gives (112 + 1000) / 2000 = 0, raised to 1.
    if (halves < 1) halves = 1;
    // A value above `most` stops at the full width, so the resize below never cuts a bar.
    if (halves > steps) halves = steps;
    bar.append(static_cast<std::size_t>(halves / 2), kFullBlock);
    if (halves % 2 != 0) bar += kLeftHalfBlock;
  }
  bar.resize(width, ' ');
  return bar;
}

Text shareText(std::int64_t tenths) {
  // 5 tenths give "0.5%", and 1000 give "100.0%", which just fills the six columns of the share.
  return numberText(tenths / 10) + "." + numberText(tenths % 10) + "%";
}

BulletinPages::BulletinPages(const Configuration& configuration, Dialect dialect)
    : dialect_(dialect),
      codes_(withCodesInDialectForm(configuration, dialect)),
      words_(displayWords(configuration.namedSettings)),
      templates_(bulletinFiles(configuration.namedSettings).templates) {}

std::vector<Text> BulletinPages::header(const Text& caption) const {
  std::vector<Text> lines = {
      firstTitleLine(dialect_, words_, codes_.titleCode),
      secondTitleLine(dialect_, words_),
      codes_.titleCode + caption + resetCode(dialect_),
  };
  // The length includes the bytes of the colour codes, not only what the reader sees, so long
  // codes can use up the limit.
  for (const Text& line : lines)
    if (line.size() > kMaxTextLength) throw RunError(errc::kIllegalFunctionCall);
  return lines;
}

std::vector<Text> BulletinPages::pages(const Text& caption, const BulletinTable& table,
                                       const std::vector<Text>& rows) const {
  std::vector<Text> header = this->header(caption);
  // These lines join the header, so each page repeats them and they need checking only once.
  for (Text line : {table.topBorder(), table.headings(), table.separator()}) {
    if (line.size() > kMaxTextLength) throw RunError(errc::kIllegalFunctionCall);
    header.push_back(std::move(line));
  }
  std::vector<Text> lines(header);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A page break only where more rows follow.
    if (i > 0 && i % kRowsPerPage == 0) {
      // The box is closed before the pause, so each page shows a complete table. With sixteen rows
      // a page, 32 rows break once, after row 16, and 33 rows break twice.
      lines.push_back(table.bottomBorder());
      // A dialect without a pause code gets no empty line in its place.
      if (!pauseLine(dialect_).empty()) lines.push_back(pauseLine(dialect_));
      lines.insert(lines.end(), header.begin(), header.end());
    }
    lines.push_back(rows[i]);
  }
  // Also closes the table when there are no rows, which leaves the headings over an empty box.
  lines.push_back(table.bottomBorder());
  return lines;
}

std::vector<Text> BulletinPages::ranked(const Text& caption, const RankedList& list,
                                        bool callers) const {
  const Configuration& c = codes_;
  const BulletinTable table(
      {
          {kNumberWidth, "Rank", c.numberHeadingCode, c.numberCode},
          {kLabelWidth, callers ? "Caller" : "Description of Door",
           callers ? c.lastUserHeadingCode : c.descriptionHeadingCode,
           callers ? c.lastUserCode : c.descriptionCode},
          {kCountWidth, "Times Used", c.timesUsedHeadingCode, c.timesUsedCode},
          {kBarWidth, "", c.lastUsedHeadingCode, c.timeCode},
          {kShareWidth, " Share", c.lastUsedHeadingCode, c.dateCode},
      },
      c.frameCode, resetCode(dialect_));
  // The entries are in order of count, so the first one sets the full length of the bars.
  const std::int64_t most = list.entries.empty() ? 0 : list.entries.front().count;
  std::vector<Text> rows;
  for (const RankedEntry& entry : list.entries) {
    // Names of callers are made display safe for the dialect; descriptions of doors go in as
    // stored.
    const Text label = callers ? displaySafe(entry.label, dialect_) : entry.label;
    rows.push_back(table.row(
        {rightAligned(numberText(entry.rank), kNumberWidth), leftAligned(label, kLabelWidth),
         rightAligned(numberText(entry.count), kCountWidth), cp437Bar(entry.count, most, kBarWidth),
         rightAligned(shareText(shareInTenths(entry.count, list.total)), kShareWidth)}));
  }
  return pages(caption, table, rows);
}

std::vector<Text> BulletinPages::topDoors(const Text& caption, const RankedList& doors) const {
  return ranked(caption, doors, false);
}

std::vector<Text> BulletinPages::topPlayers(const Text& caption, const RankedList& callers) const {
  return ranked(caption, callers, true);
}

std::vector<Text> BulletinPages::recentUses(const Text& caption, const std::vector<RecentUse>& uses,
                                            const UseMoment& now) const {
  // No column comes before the shared ones here, and useCells below is likewise given an empty
  // list.
  const BulletinTable table(useColumns(codes_, {}, "When", kWhenWidth), codes_.frameCode,
                            resetCode(dialect_));
  std::vector<Text> rows;
  rows.reserve(uses.size());
  for (const RecentUse& use : uses)
    rows.push_back(table.row(useCells(
        {}, use, recentWhenText(use.moment, now, words_.fourDigitYear, words_.relativeTimes),
        kWhenWidth, dialect_)));
  return pages(caption, table, rows);
}

std::vector<Text> BulletinPages::playingNow(const Text& caption,
                                            const std::vector<PlayingVisit>& visits,
                                            const UseMoment& now) const {
  const Configuration& c = codes_;
  // With no visits the header is followed by a single sentence, without a table or a page break.
  if (visits.empty()) {
    std::vector<Text> lines = header(caption);
    lines.push_back(c.descriptionCode + kNobodyPlayingText + resetCode(dialect_));
    return lines;
  }
  const BulletinTable table(
      useColumns(c, {{kNumberWidth, "Node", c.numberHeadingCode, c.numberCode}}, "Since",
                 kSinceWidth),
      c.frameCode, resetCode(dialect_));
  std::vector<Text> rows;
  rows.reserve(visits.size());
  for (const PlayingVisit& visit : visits)
    rows.push_back(table.row(useCells({rightAligned(visit.node, kNumberWidth)}, visit.use,
                                      whenText(visit.use.moment, now, words_.fourDigitYear),
                                      kSinceWidth, dialect_)));
  return pages(caption, table, rows);
}

}  // namespace zel
