/*
 * Makes the doors web page as one HTML text and writes it to its path. writeWebPage asks whether
 * it may write, gathers the statistics while the doors are at hand and passes them to webPage,
 * which turns the configuration's colour codes into a PageStyle and appends the head, the style
 * sheet and the tables to one growing text. CP437 text from records and settings goes through
 * addHtml, which escapes it, while add appends its parts unchanged, so they must be HTML already.
 * Cells name their colours as classes f0 to f15, which addStyleSheet defines.
 */
#include "menu/web_page.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "bbsinput/display_settings.h"
#include "database/door_record.h"
#include "foundation/text/cp437_unicode.h"
#include "foundation/text/date_time_text.h"
#include "foundation/text/decimal_digits.h"
#include "menu/bulletin_file.h"
#include "menu/bulletins.h"
#include "menu/display_colours.h"
#include "menu/last_use_year.h"
#include "menu/title_lines.h"
#include "menu/web_charts.h"
#include "menu/when_text.h"
#include "zel_version.h"

namespace zel {
namespace {

// Stands in where a code sets no foreground; as an index into kScreenColours it is the same
// #AAAAAA the style sheet gives the body.
constexpr int kLightGrey = 7;
// The longest bar of a ranked table, in characters; the entry with the most uses sets the scale.
constexpr std::size_t kBarWidth = 16;

// The sixteen colours of a PC text screen.
constexpr std::array<const char*, 16> kScreenColours = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"};

int colourOf(const Text& code) { return foregroundOf(code).value_or(kLightGrey); }

// The page is appended piece by piece to one text: no piece is made on its own
// and copied again.
template <typename... Parts>
void add(Text& html, const Parts&... parts) {
  (html.append(std::string_view(parts)), ...);
}

// Numbers from 0 to UINT32_MAX take the short way through placeDigitsBefore, which fills the
// buffer backwards from `end`; the rest, negative ones included, go through to_chars from the
// front. The cmp functions compare by value, so a signed -1 isn't taken for a large unsigned
// number. The 24 characters hold any 64-bit value with its sign.
template <typename Number>
void addNumber(Text& html, Number number) {
  std::array<char, 24> digits{};
  char* const end = digits.data() + digits.size();
  if (std::cmp_greater_equal(number, 0) && std::cmp_less_equal(number, UINT32_MAX)) {
    const char* const first = placeDigitsBefore(end, static_cast<std::uint32_t>(number));
    html.append(first, static_cast<std::size_t>(end - first));
    return;
  }
  html.append(digits.data(), std::to_chars(digits.data(), end, number).ptr);
}

void addClass(Text& html, int foreground) {
  html += 'f';
  addNumber(html, foreground);
}

// Each byte's form on the page: itself where it is plain (printable ASCII but the
// five that HTML reads as markup), else its reference or its glyph's UTF-8 bytes.
struct PageByte {
  // Six bytes are the longest form, the reference for a double quote.
  std::array<char, 6> bytes{};
  unsigned char length = 0;
  bool plain = false;
};
using PageBytes = std::array<PageByte, 256>;

// The table is made on the first call and shared by all later ones, so escaping a byte costs one
// lookup.
const PageBytes& pageBytes() {
  static const PageBytes table = [] {
    PageBytes made;
    for (std::size_t value = 0; value < made.size(); ++value) {
      const char byte = static_cast<char>(value);
      std::string_view form;
      switch (byte) {
        case '<':
          form = "&lt;";
          break;
        case '>':
          form = "&gt;";
          break;
        case '&':
          form = "&amp;";
          break;
        case '"':
          form = "&quot;";
          break;
        case '\'':
          form = "&#39;";
          break;
        default:
          // This holds whether char is signed or not: a byte from 0x80 up is either negative, and
          // so below the blank, or above 0x7F.
          made[value].plain = byte >= ' ' && byte < '\x7F';
          form = made[value].plain ? std::string_view(&byte, 1)
                                   : cp437GlyphUtf8(static_cast<unsigned char>(byte));
      }
      // The bytes are copied within this turn of the loop because `form` may point at `byte`,
      // which ends with it.
      form.copy(made[value].bytes.data(), made[value].bytes.size());
      made[value].length = static_cast<unsigned char>(form.size());
    }
    return made;
  }();
  return table;
}

// Appends whole runs of plain bytes at once and only the byte that ends a run through its form:
// for "A&B" that is "A", the ampersand's reference, then "B". The input must be CP437 that isn't
// escaped yet; HTML passed in would have its own markup escaped, and UTF-8 would be read as
// separate CP437 characters.
void addHtml(Text& html, std::string_view cp437) {
  const PageBytes& forms = pageBytes();
  const char* from = cp437.data();
  const char* const end = from + cp437.size();
  while (from != end) {
    const char* plainEnd = from;
    while (plainEnd != end && forms[static_cast<unsigned char>(*plainEnd)].plain) ++plainEnd;
    html.append(from, plainEnd);
    if (plainEnd == end) return;
    const PageByte& form = forms[static_cast<unsigned char>(*plainEnd)];
    html.append(form.bytes.data(), form.length);
    from = plainEnd + 1;
  }
}

// Turns the line's colour codes into one span a piece. `foreground` is the colour in force before
// the first code, and only foregrounds reach the page.
void addSpans(Text& html, const Text& line, int foreground) {
  for (const ColouredText& piece : colouredPieces(line, foreground)) {
    html += "<span class=\"";
    addClass(html, piece.foreground);
    html += "\">";
    addHtml(html, piece.text);
    html += "</span>";
  }
}

// Drops the codes, then the blanks at both ends, for a place such as the title element that can
// hold no spans. A line of nothing but blanks gives an empty text, which webPage tests for.
Text plainText(const Text& line) {
  Text text;
  for (const ColouredText& piece : colouredPieces(line, kLightGrey)) text += piece.text;
  const std::size_t first = text.find_first_not_of(' ');
  if (first == Text::npos) return Text();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the result
// is empty. The view points into `text`, which must outlive it.
std::string_view trimmed(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The page's colours and words, from ZEL.CFG.
struct PageStyle {
  // The members are set in the order they are declared, not in the order of this list: `words`
  // must stay declared before `title` and `credit`, which are made from it.
  explicit PageStyle(const Configuration& c)
      : words(displayWords(c.namedSettings)),
        title(firstTitleLine(Dialect::kPcb, words, c.titleCode)),
        credit(secondTitleLine(Dialect::kPcb, words)),
        caption(colourOf(c.titleCode)),
        frame(colourOf(c.frameCode)),
        headings{colourOf(c.numberHeadingCode), colourOf(c.descriptionHeadingCode),
                 colourOf(c.lastUserHeadingCode), colourOf(c.timesUsedHeadingCode),
                 colourOf(c.lastUsedHeadingCode)},
        number(colourOf(c.numberCode)),
        description(colourOf(c.descriptionCode)),
        lastUser(colourOf(c.lastUserCode)),
        timesUsed(colourOf(c.timesUsedCode)),
        time(colourOf(c.timeCode)),
        date(colourOf(c.dateCode)) {}

  DisplayWords words;
  Text title;  // the title lines in the PCB dialect's codes, which colouredPieces reads
  Text credit;
  int caption, frame;
  // In the order number, description, last user, times used, last used; the tables pick their
  // heading colours by these indexes.
  std::array<int, 5> headings;
  int number, description, lastUser, timesUsed, time, date;
};

struct Column {
  std::string_view heading;
  int headingColour;
};

// A cell's start; its content and addCellEnd follow.
void addCellStart(Text& html, std::string_view label, int colour, bool right = false) {
  add(html, "<td data-label=\"", label, "\" class=\"");
  addClass(html, colour);
  add(html, right ? " r\">" : "\">");
}

void addCellEnd(Text& html) { html += "</td>"; }

template <typename Number>
void addNumberCell(Text& html, std::string_view label, int colour, Number number) {
  addCellStart(html, label, colour, true);
  addNumber(html, number);
  addCellEnd(html);
}

void addTextCell(Text& html, std::string_view label, int colour, std::string_view cp437) {
  addCellStart(html, label, colour);
  addHtml(html, cp437);
  addCellEnd(html);
}

// The caption and the headings are appended unescaped. The number of columns must match the cells
// of the rows that follow and the count given to addEmptyRow.
void addTableStart(Text& html, std::string_view id, std::string_view caption,
                   const PageStyle& style, std::initializer_list<Column> columns) {
  add(html, "<table id=\"", id, "\">\n<caption class=\"");
  addClass(html, style.caption);
  add(html, "\">", caption, "</caption>\n<thead>\n<tr>");
  for (const Column& column : columns) {
    html += "<th scope=\"col\" class=\"";
    addClass(html, column.headingColour);
    add(html, "\">", column.heading, "</th>");
  }
  html += "</tr>\n</thead>\n<tbody>\n";
}

void addTableEnd(Text& html) { html += "</tbody>\n</table>\n"; }

// One cell spans the whole table, so that a table without entries says why instead of showing bare
// headings. `text` is appended unescaped.
void addEmptyRow(Text& html, int columns, std::string_view text) {
  html += "<tr><td colspan=\"";
  addNumber(html, columns);
  add(html, "\">", text, "</td></tr>\n");
}

// The fixed pieces of a door's row, made once a page by the cells' own functions:
// each row is then its pieces and its fields, appended.
struct DoorRowPieces {
  // Each middle piece closes one cell and opens the next, so a row is valid only if addDoorsTable
  // appends the pieces in their declared order with one field between them. A new column needs a
  // piece here, a field there and a heading in addTableStart.
  explicit DoorRowPieces(const PageStyle& style) {
    start = "<tr>";
    addCellStart(start, "#", style.number, true);
    addCellEnd(beforeDescription);
    addCellStart(beforeDescription, "Description of Door", style.description);
    addCellEnd(beforeLastUser);
    addCellStart(beforeLastUser, "Last User", style.lastUser);
    addCellEnd(beforeTimesUsed);
    addCellStart(beforeTimesUsed, "Times Used", style.timesUsed, true);
    addCellEnd(beforeLastUsed);
    addCellStart(beforeLastUsed, "Last Used", style.time);
    // This opens a span inside the last cell that addLastUse closes itself; a door without a dated
    // use never gets the piece, and `end` then closes the cell alone.
    add(beforeDate, " <span class=\"");
    addClass(beforeDate, style.date);
    beforeDate += "\">";
    addCellEnd(end);
    end += "</tr>\n";
  }

  Text start, beforeDescription, beforeLastUser, beforeTimesUsed, beforeLastUsed, beforeDate, end;
};

// The last use with its year, or nothing for a door never used: the bytes as the
// menu shows them, "hh:mm mm-dd", a year after them where the day is one.
void addLastUse(Text& html, const BoardDoor& door, const DoorRowPieces& pieces,
                const LastUseYears& years) {
  // The cell stays empty, but the row's pieces around it are still appended.
  if (door.damaged || door.timesUsed == 0) return;
  const auto hour = static_cast<unsigned char>(door.hour);
  const auto minute = static_cast<unsigned char>(door.minute);
  std::array<char, 11> shown{};
  shown.fill(' ');
  // The two pairs fill positions 0 to 4 and 6 to 10; position 5 keeps the blank from fill.
  placeShownPair(shown.data(), hour, minute, ':');
  placeShownPair(shown.data() + 6, static_cast<unsigned char>(door.month),
                 static_cast<unsigned char>(door.day), '-');
  const int year = years.yearOf(door.month, door.day, door.hour, door.minute);
  // Without a year there is no full date for a datetime attribute, so the shown bytes go out with
  // no time element.
  if (year == 0) return html.append(shown.data(), shown.size()), void();
  // "YYYY-MM-DDTHH:MM", as appendIsoMinuteText writes it: the month and day are a
  // date's, the hour and minute the bytes' last two digits.
  std::array<char, 16> iso{};
  // The year is placed as two pairs: 2024 gives 20 and 24.
  placeTwoDigits(iso.data(), static_cast<unsigned>(year) / 100);
  placeTwoDigits(iso.data() + 2, static_cast<unsigned>(year) % 100);
  iso[4] = '-';
  placeTwoDigits(iso.data() + 5, door.month);
  iso[7] = '-';
  placeTwoDigits(iso.data() + 8, door.day);
  iso[10] = 'T';
  placeTwoDigits(iso.data() + 11, door.hour % 100);
  iso[13] = ':';
  placeTwoDigits(iso.data() + 14, door.minute % 100);
  html += "<time datetime=\"";
  html.append(iso.data(), iso.size());
  html += "\">";
  // A use at 14:05 on 9 March 2024 is shown as "14:05", then "03-09", "-" and "2024" inside the
  // date's span. The blank between time and date comes from beforeDate, so shown[5] isn't used
  // here.
  html.append(shown.data(), 5);
  html += pieces.beforeDate;
  html.append(shown.data() + 6, 5);
  html += '-';
  html.append(iso.data(), 4);
  html += "</span></time>";
}

void addDoorsTable(Text& html, const BoardStatistics& statistics, const PageStyle& style) {
  const auto& h = style.headings;
  addTableStart(html, "doors", "Doors", style,
                {{"#", h[0]},
                 {"Description of Door", h[1]},
                 {"Last User", h[2]},
                 {"Times Used", h[3]},
                 {"Last Used", h[4]}});
  const DoorRowPieces pieces(style);
  // Years are worked out against the moment the statistics were made, the one the footer shows,
  // and not against a new clock reading.
  const LastUseYears years(statistics.made);
  for (const BoardDoor& door : statistics.doors) {
    html += pieces.start;
    addNumber(html, door.number);
    html += pieces.beforeDescription;
    addHtml(html, trimmed(door.description()));
    html += pieces.beforeLastUser;
    addHtml(html, trimmed(door.lastUser()));
    html += pieces.beforeTimesUsed;
    // A damaged record gets an empty cell instead of a count; its number, description and last
    // user are still shown.
    if (!door.damaged) addNumber(html, door.timesUsed);
    html += pieces.beforeLastUsed;
    addLastUse(html, door, pieces, years);
    html += pieces.end;
  }
  if (statistics.doors.empty()) addEmptyRow(html, 5, "No doors yet.");
  addTableEnd(html);
}

// One layout for doors and callers: `callers` picks the second column's label, heading colour and
// cell colour. `id` must differ for each table on the page, and `none` is the text shown for an
// empty list.
void addRankedTable(Text& html, std::string_view id, const Text& caption, const RankedList& list,
                    bool callers, const PageStyle& style, std::string_view none) {
  const auto& h = style.headings;
  const std::string_view label = callers ? "Caller" : "Description of Door";
  addTableStart(
      html, id, caption, style,
      {{"Rank", h[0]}, {label, callers ? h[2] : h[1]}, {"Times Used", h[3]}, {"Share", h[4]}});
  // The first entry's count is the bars' full length, so the list must come with the most used
  // first. An empty list has no front to read.
  const std::int64_t most = list.entries.empty() ? 0 : list.entries.front().count;
  for (const RankedEntry& entry : list.entries) {
    html += "<tr>";
    addNumberCell(html, "Rank", style.number, entry.rank);
    addTextCell(html, label, callers ? style.lastUser : style.description, trimmed(entry.label));
    addNumberCell(html, "Times Used", style.timesUsed, entry.count);
    addCellStart(html, "Share", style.date);
    // The share is measured against the list's total, the bar against its first entry: with counts
    // 40 and 20 of a total of 100 the shares are 40% and 20%, while the bars stand for the whole
    // and the half of kBarWidth.
    add(html, shareText(shareInTenths(entry.count, list.total)), " <span class=\"bar ");
    addClass(html, style.time);
    // The bar only repeats what the count says, so it is hidden from screen readers, which would
    // otherwise read out its block characters.
    html += "\" aria-hidden=\"true\">";
    addHtml(html, trimmed(cp437Bar(entry.count, most, kBarWidth)));
    html += "</span>";
    addCellEnd(html);
    html += "</tr>\n";
  }
  if (list.entries.empty()) addEmptyRow(html, 4, none);
  addTableEnd(html);
}

// A use's cells, in the recent uses and in the visits going on: its door, the
// door's description, the caller and when (under `whenLabel`).
void addUseCells(Text& html, const RecentUse& use, std::string_view whenLabel,
                 const PageStyle& style, const Text& when) {
  // These four cells must match the last four headings of both tables that call this, in the same
  // order.
  addNumberCell(html, "#", style.number, use.door);
  addTextCell(html, "Description of Door", style.description, trimmed(use.description));
  addTextCell(html, "Caller", style.lastUser, use.caller);
  addCellStart(html, whenLabel, style.time);
  add(html, "<time datetime=\"", isoSecondText(use.moment), "\">");
  addHtml(html, when);
  html += "</time>";
  addCellEnd(html);
}

void addRecentTable(Text& html, const BoardStatistics& statistics, const PageStyle& style,
                    std::string_view none, bool relative) {
  const auto& h = style.headings;
  addTableStart(html, "recent", "Recently Played", style,
                {{"#", h[0]}, {"Description of Door", h[1]}, {"Caller", h[2]}, {"When", h[4]}});
  // Every row is told against the page's own moment, so that a use can't change its wording
  // between two rows while the page is being made.
  const UseMoment now = momentOf(statistics.made);
  for (const RecentUse& use : statistics.recent) {
    html += "<tr>";
    addUseCells(html, use, "When", style, recentWhenText(use.moment, now, true, relative));
    html += "</tr>\n";
  }
  if (statistics.recent.empty()) addEmptyRow(html, 4, none);
  addTableEnd(html);
}

void addPlayingTable(Text& html, const std::vector<PlayingVisit>& playing, const PageStyle& style,
                     const ClockReading& made) {
  const auto& h = style.headings;
  addTableStart(html, "playing-now", "Playing Now", style,
                {{"Node", h[0]},
                 {"#", h[0]},
                 {"Description of Door", h[1]},
                 {"Caller", h[2]},
                 {"Since", h[4]}});
  const UseMoment now = momentOf(made);
  for (const PlayingVisit& visit : playing) {
    const RecentUse& use = visit.use;
    html += "<tr>";
    // The node has a cell of its own in front of the shared ones, and it is escaped as text, not
    // written as a number.
    addCellStart(html, "Node", style.number, true);
    addHtml(html, visit.node);
    addCellEnd(html);
    // Unlike the recent uses, these take no `relative` choice: the start of a visit goes through
    // whenText whatever the sysop set for relative times.
    addUseCells(html, use, "Since", style, whenText(use.moment, now, true));
    html += "</tr>\n";
  }
  if (playing.empty()) addEmptyRow(html, 5, kNobodyPlayingText);
  addTableEnd(html);
}

void addStyleSheet(Text& html, const PageStyle& style) {
  // The colour is used as an index, so it must be from 0 to 15; the table borders and, on narrow
  // screens, the frames around the rows share it.
  const std::string_view frame = kScreenColours[static_cast<std::size_t>(style.frame)];
  add(html,
      ":root{color-scheme:dark}\n"
      "body{margin:0;padding:1rem;background:#000;color:#AAAAAA;"
      "font:1rem/1.3 \"DejaVu Sans Mono\",\"Liberation Mono\",Consolas,monospace}\n"
      "h1{font-size:1.25rem;font-weight:normal;margin:0}\n"
      "h1,header p{white-space:pre-wrap}\n"
      "header p{margin:.25rem 0 1.25rem}\n"
      "table{border-collapse:collapse;margin:0 0 1.5rem}\n"
      "caption{text-align:left;padding:0 0 .25rem;font-weight:bold}\n"
      "th,td{border:1px solid ",
      frame,
      ";padding:.1rem .5rem;text-align:left;"
      "vertical-align:top;white-space:pre}\n"
      "th{font-weight:normal}\n"
      ".r{text-align:right}\n"
      "footer{color:#AAAAAA;font-size:.875rem}\n");
  // These are the classes addClass names; the charts' colour classes rely on them too.
  for (std::size_t i = 0; i < kScreenColours.size(); ++i) {
    html += ".f";
    addNumber(html, i);
    add(html, "{color:", kScreenColours[i], "}\n");
  }
  // On narrow screens each row becomes a block with its cells below one another, and each cell
  // shows its heading from its data-label attribute. The table's head is clipped out of sight
  // rather than removed with display:none, which would hide it from screen readers too. The
  // selector td.r is needed beside td, because a plain td rule has less weight than the earlier .r
  // rule and would leave numbers aligned to the right.
  add(html,
      "@media (max-width:50rem){\n"
      "body{padding:.5rem}\n"
      "table,caption,tbody,tr,td{display:block}\n"
      "thead{display:block;position:absolute;width:1px;height:1px;overflow:hidden;"
      "clip-path:inset(50%);white-space:nowrap}\n"
      "tr{border:1px solid ",
      frame,
      ";margin:0 0 .5rem;padding:.25rem .5rem}\n"
      "td,td.r{border:0;padding:0;white-space:pre-wrap;text-align:left}\n"
      "td[data-label]::before{content:attr(data-label) \": \";color:#AAAAAA}\n"
      "}\n");
}

// About what a door's row takes on the page, so that the page is made in the
// room taken at its start.
constexpr std::size_t kDoorRowBytes = 512;
// Room for all but the doors' rows. Both sizes are estimates: a longer page still fits, at the
// cost of the text growing.
constexpr std::size_t kFixedBytes = 16384;

}  // namespace

Text htmlText(const Text& cp437) {
  Text html;
  // The least the result takes, since each byte gives at least one; references and glyphs make it
  // grow.
  html.reserve(cp437.size());
  addHtml(html, cp437);
  return html;
}

Text webPage(const BoardStatistics& statistics, const Configuration& configuration) {
  const PageStyle style(configuration);
  const ClockReading& made = statistics.made;
  const Text title = plainText(style.title);
  // Shared by the tables that depend on the usage history, so an empty one tells a quiet period
  // from a board that keeps no history.
  const std::string_view none = statistics.historyFound
                                    ? "No uses in this period."
                                    : "ZEL keeps no usage history here (HISTORY=ON).";
  Text html;
  // For 100 doors this is 16384 + 100 * 512 = 67584 bytes.
  html.reserve(kFixedBytes + statistics.doors.size() * kDoorRowBytes);
  // The policy allows styles written in the page itself and nothing else: a script, an image or a
  // linked style sheet added later would be blocked unless the policy is changed with it.
  add(html,
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'\">\n"
      "<meta name=\"generator\" content=\"ZEL ",
      std::string_view(kZelVersion), "\">\n<title>Doors");
  // A title of blanks and codes alone leaves "Doors" without a dangling dash.
  if (!title.empty()) {
    html += " - ";
    addHtml(html, title);
  }
  html += "</title>\n<style>\n";
  addStyleSheet(html, style);
  // The same test as for the charts below; without these rules their bars would have no width.
  if (statistics.byTime) addUseChartsStyle(html);
  html += "</style>\n</head>\n<body>\n<header>\n<h1>";
  addSpans(html, style.title, kLightGrey);
  html += "</h1>\n<p>";
  addSpans(html, style.credit, kLightGrey);
  html += "</p>\n</header>\n<main>\n";
  addDoorsTable(html, statistics, style);
  // The list of all time has its own text for being empty; the three after it cover a span of days
  // and use `none`.
  addRankedTable(html, "top-doors", topDoorsCaption(std::nullopt), statistics.topDoors, false,
                 style, "No door has been used yet.");
  addRankedTable(html, "top-doors-week", topDoorsCaption(kWeekDays), statistics.topDoorsWeek, false,
                 style, none);
  addRankedTable(html, "top-doors-month", topDoorsCaption(kMonthDays), statistics.topDoorsMonth,
                 false, style, none);
  addRankedTable(html, "top-players-month", topPlayersCaption(kMonthDays),
                 statistics.topPlayersMonth, true, style, none);
  addRecentTable(html, statistics, style, none, style.words.relativeTimes);
  // Only where the sysop asked for them (WEB-CHARTS), so that other pages stay as they were.
  if (statistics.byTime)
    addUseCharts(html, *statistics.byTime,
                 {style.caption, style.headings[0], style.number, style.timesUsed, style.time});
  // Only where zel-door has been used, so that other boards' pages stay as they were.
  if (statistics.playing) addPlayingTable(html, *statistics.playing, style, made);
  // The moment is given twice, as ISO text for programs and as readable text, both from the
  // reading the tables were made with.
  add(html, "</main>\n<footer>\n<p>Written by ZEL ", std::string_view(kZelVersion),
      " on <time datetime=\"", isoSecondText(made), "\">", readingText(made),
      "</time>.</p>\n</footer>\n</body>\n</html>\n");
  return html;
}

// False means that `targets` refused the path; neither the clock nor the database has been read
// then, and nothing is written.
bool writeWebPage(const Text& path, DoorDatabase& database, const Text& zelDirectory,
                  const Configuration& configuration, const DisplayTargets& targets) {
  if (!targets.mayWrite({"web", path})) return false;
  const WrittenNames& written = targets.written();
  // One reading serves the whole page, so that its tables and its footer agree on the time.
  const ClockReading now = readClock();
  const BulletinFiles files = bulletinFiles(configuration.namedSettings);
  // The doors come as a reference handed to the callback, so the statistics and the page are both
  // made inside it.
  withBoardDoors(database, [&](const std::vector<BoardDoor>& doors) {
    const BoardStatistics statistics = boardStatistics(doors, zelDirectory, files, now, written);
    replaceDisplayFile(path, webPage(statistics, configuration), written);
  });
  return true;
}

}  // namespace zel
