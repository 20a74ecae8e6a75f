#include "menu/web_page.h"

#include <array>
#include <string>

#include "bbsinput/display_settings.h"
#include "database/door_record.h"
#include "foundation/text/cp437_unicode.h"
#include "foundation/text/date_time_text.h"
#include "menu/bulletin_file.h"
#include "menu/bulletins.h"
#include "menu/display_colours.h"
#include "menu/last_use_year.h"
#include "menu/title_lines.h"
#include "menu/when_text.h"
#include "zel_version.h"

namespace zel {
namespace {

constexpr int kLightGrey = 7;
constexpr std::size_t kBarWidth = 16;

// The sixteen colours of a PC text screen.
constexpr std::array<const char*, 16> kScreenColours = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"};

int colourOf(const Text& code) { return foregroundOf(code).value_or(kLightGrey); }

Text colourClass(int foreground) { return "f" + std::to_string(foreground); }

Text spans(const Text& line, int foreground) {
  Text html;
  for (const ColouredText& piece : colouredPieces(line, foreground))
    html +=
        "<span class=\"" + colourClass(piece.foreground) + "\">" + htmlText(piece.text) + "</span>";
  return html;
}

Text plainText(const Text& line) {
  Text text;
  for (const ColouredText& piece : colouredPieces(line, kLightGrey)) text += piece.text;
  const std::size_t first = text.find_first_not_of(' ');
  if (first == Text::npos) return Text();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

Text trimmed(Text text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The page's colours and words, from ZEL.CFG.
struct PageStyle {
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
  std::array<int, 5> headings;
  int number, description, lastUser, timesUsed, time, date;
};

struct Column {
  Text heading;
  int headingColour;
};

Text cell(const Text& label, int colour, const Text& html, bool right = false) {
  return "<td data-label=\"" + label + "\" class=\"" + colourClass(colour) + (right ? " r" : "") +
         "\">" + html + "</td>";
}

Text tableStart(const Text& id, const Text& caption, const PageStyle& style,
                const std::vector<Column>& columns) {
  Text html = "<table id=\"" + id + "\">\n<caption class=\"" + colourClass(style.caption) + "\">" +
              caption + "</caption>\n<thead>\n<tr>";
  for (const Column& column : columns)
    html += "<th scope=\"col\" class=\"" + colourClass(column.headingColour) + "\">" +
            column.heading + "</th>";
  return html + "</tr>\n</thead>\n<tbody>\n";
}

Text tableEnd() { return "</tbody>\n</table>\n"; }

Text emptyRow(std::size_t columns, const Text& text) {
  return "<tr><td colspan=\"" + std::to_string(columns) + "\">" + text + "</td></tr>\n";
}

// The last use with its year, or nothing for a door never used.
Text lastUseCell(const BoardDoor& door, const PageStyle& style, const ClockReading& now) {
  const Text label = "Last Used";
  if (door.damaged || door.timesUsed == 0) return cell(label, style.time, "");
  // The bytes as the menu shows them: "hh:mm mm-dd", a year after them where the
  // day is one.
  Text shown(11, ' ');
  placeShownPair(shown.data(), static_cast<unsigned char>(door.hour),
                 static_cast<unsigned char>(door.minute), ':');
  placeShownPair(shown.data() + 6, static_cast<unsigned char>(door.month),
                 static_cast<unsigned char>(door.day), '-');
  const Text time = shown.substr(0, 5), date = shown.substr(6);
  const std::optional<Date> used = lastUseDate(now, door.month, door.day, door.hour, door.minute);
  if (!used) return cell(label, style.time, htmlText(shown));
  const Text iso = isoMinuteText(*used, door.hour, door.minute);
  return cell(label, style.time,
              "<time datetime=\"" + iso + "\">" + time + " <span class=\"" +
                  colourClass(style.date) + "\">" + date + "-" + iso.substr(0, 4) +
                  "</span></time>");
}

Text doorsTable(const BoardStatistics& statistics, const PageStyle& style) {
  const auto& h = style.headings;
  Text html = tableStart("doors", "Doors", style,
                         {{"#", h[0]},
                          {"Description of Door", h[1]},
                          {"Last User", h[2]},
                          {"Times Used", h[3]},
                          {"Last Used", h[4]}});
  for (const BoardDoor& door : statistics.doors) {
    html += "<tr>" + cell("#", style.number, std::to_string(door.number), true) +
            cell("Description of Door", style.description, htmlText(trimmed(door.description))) +
            cell("Last User", style.lastUser, htmlText(trimmed(door.lastUser))) +
            cell("Times Used", style.timesUsed,
                 door.damaged ? Text() : std::to_string(door.timesUsed), true) +
            lastUseCell(door, style, statistics.made) + "</tr>\n";
  }
  if (statistics.doors.empty()) html += emptyRow(5, "No doors yet.");
  return html + tableEnd();
}

Text rankedTable(const Text& id, const Text& caption, const RankedList& list, bool callers,
                 const PageStyle& style, const Text& none) {
  const auto& h = style.headings;
  const Text label = callers ? "Caller" : "Description of Door";
  Text html = tableStart(
      id, caption, style,
      {{"Rank", h[0]}, {label, callers ? h[2] : h[1]}, {"Times Used", h[3]}, {"Share", h[4]}});
  const std::int64_t most = list.entries.empty() ? 0 : list.entries.front().count;
  for (const RankedEntry& entry : list.entries) {
    const Text bar = trimmed(cp437Bar(entry.count, most, kBarWidth));
    html +=
        "<tr>" + cell("Rank", style.number, std::to_string(entry.rank), true) +
        cell(label, callers ? style.lastUser : style.description, htmlText(trimmed(entry.label))) +
        cell("Times Used", style.timesUsed, std::to_string(entry.count), true) +
        cell("Share", style.date,
             shareText(shareInTenths(entry.count, list.total)) + " <span class=\"bar " +
                 colourClass(style.time) + "\" aria-hidden=\"true\">" + htmlText(bar) + "</span>") +
        "</tr>\n";
  }
  if (list.entries.empty()) html += emptyRow(4, none);
  return html + tableEnd();
}

Text recentTable(const BoardStatistics& statistics, const PageStyle& style, const Text& none,
                 bool relative) {
  const auto& h = style.headings;
  Text html =
      tableStart("recent", "Recently Played", style,
                 {{"#", h[0]}, {"Description of Door", h[1]}, {"Caller", h[2]}, {"When", h[4]}});
  const UseMoment now = momentOf(statistics.made);
  for (const RecentUse& use : statistics.recent) {
    const Text moment = isoSecondText(use.moment);
    html += "<tr>" + cell("#", style.number, std::to_string(use.door), true) +
            cell("Description of Door", style.description, htmlText(trimmed(use.description))) +
            cell("Caller", style.lastUser, htmlText(use.caller)) +
            cell("When", style.time,
                 "<time datetime=\"" + moment + "\">" +
                     htmlText(recentWhenText(use.moment, now, true, relative)) + "</time>") +
            "</tr>\n";
  }
  if (statistics.recent.empty()) html += emptyRow(4, none);
  return html + tableEnd();
}

Text styleSheet(const PageStyle& style) {
  const Text frame = kScreenColours[static_cast<std::size_t>(style.frame)];
  Text css =
      ":root{color-scheme:dark}\n"
      "body{margin:0;padding:1rem;background:#000;color:#AAAAAA;"
      "font:1rem/1.3 \"DejaVu Sans Mono\",\"Liberation Mono\",Consolas,monospace}\n"
      "h1{font-size:1.25rem;font-weight:normal;margin:0}\n"
      "h1,header p{white-space:pre-wrap}\n"
      "header p{margin:.25rem 0 1.25rem}\n"
      "table{border-collapse:collapse;margin:0 0 1.5rem}\n"
      "caption{text-align:left;padding:0 0 .25rem;font-weight:bold}\n"
      "th,td{border:1px solid " +
      frame +
      ";padding:.1rem .5rem;text-align:left;"
      "vertical-align:top;white-space:pre}\n"
      "th{font-weight:normal}\n"
      ".r{text-align:right}\n"
      "footer{color:#AAAAAA;font-size:.875rem}\n";
  for (std::size_t i = 0; i < kScreenColours.size(); ++i)
    css += ".f" + std::to_string(i) + "{color:" + kScreenColours[i] + "}\n";
  css +=
      "@media (max-width:50rem){\n"
      "body{padding:.5rem}\n"
      "table,caption,tbody,tr,td{display:block}\n"
      "thead{display:block;position:absolute;width:1px;height:1px;overflow:hidden;"
      "clip-path:inset(50%);white-space:nowrap}\n"
      "tr{border:1px solid " +
      frame +
      ";margin:0 0 .5rem;padding:.25rem .5rem}\n"
      "td,td.r{border:0;padding:0;white-space:pre-wrap;text-align:left}\n"
      "td[data-label]::before{content:attr(data-label) \": \";color:#AAAAAA}\n"
      "}\n";
  return css;
}

}  // namespace

Text htmlText(const Text& cp437) {
  Text html;
  html.reserve(cp437.size());
  for (const char byte : cp437) {
    switch (byte) {
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '&':
        html += "&amp;";
        break;
      case '"':
        html += "&quot;";
        break;
      case '\'':
        html += "&#39;";
        break;
      default:
        appendUtf8(html, cp437Glyph(static_cast<unsigned char>(byte)));
    }
  }
  return html;
}

Text webPage(const BoardStatistics& statistics, const Configuration& configuration) {
  const PageStyle style(configuration);
  const ClockReading& made = statistics.made;
  const Text madeText = readingText(made);
  const Text madeIso = isoSecondText(made);
  const Text title = plainText(style.title);
  const Text none = statistics.historyFound ? "No uses in this period."
                                            : "ZEL keeps no usage history here (HISTORY=ON).";
  Text html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'\">\n"
      "<meta name=\"generator\" content=\"ZEL " +
      Text(kZelVersion) +
      "\">\n"
      "<title>" +
      (title.empty() ? Text("Doors") : "Doors - " + htmlText(title)) +
      "</title>\n"
      "<style>\n" +
      styleSheet(style) + "</style>\n</head>\n<body>\n<header>\n<h1>" +
      spans(style.title, kLightGrey) + "</h1>\n<p>" + spans(style.credit, kLightGrey) +
      "</p>\n</header>\n<main>\n" + doorsTable(statistics, style) +
      rankedTable("top-doors", topDoorsCaption(std::nullopt), statistics.topDoors, false, style,
                  "No door has been used yet.") +
      rankedTable("top-doors-week", topDoorsCaption(kWeekDays), statistics.topDoorsWeek, false,
                  style, none) +
      rankedTable("top-doors-month", topDoorsCaption(kMonthDays), statistics.topDoorsMonth, false,
                  style, none) +
      rankedTable("top-players-month", topPlayersCaption(kMonthDays), statistics.topPlayersMonth,
                  true, style, none) +
      recentTable(statistics, style, none,
                  displayWords(configuration.namedSettings).relativeTimes) +
      "</main>\n<footer>\n<p>Written by ZEL " + Text(kZelVersion) + " on <time datetime=\"" +
      madeIso + "\">" + madeText + "</time>.</p>\n</footer>\n</body>\n</html>\n";
  return html;
}

bool writeWebPage(const Text& path, DoorDatabase& database, const Text& zelDirectory,
                  const Configuration& configuration, const DisplayTargets& targets) {
  if (!targets.mayWrite({"web", path})) return false;
  const WrittenNames& written = targets.written();
  const ClockReading now = readClock();
  const BulletinFiles files = bulletinFiles(configuration.namedSettings);
  withBoardDoors(database, [&](const std::vector<BoardDoor>& doors) {
    const BoardStatistics statistics = boardStatistics(doors, zelDirectory, files, now, written);
    replaceDisplayFile(path, webPage(statistics, configuration), written);
  });
  return true;
}

}  // namespace zel
