/*
 * Writes use counts as HTML tables with a bar beside each number. addUseCharts makes the row
 * labels and hands them with the counts to addChart, which scales each bar to the largest count of
 * its own table and names its length as a class. addUseChartsStyle gives those classes their
 * widths, so a page with the charts needs both calls; the colour classes f0 to f15 must come from
 * the page's own style sheet.
 */
#include "menu/web_charts.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "history/calendar.h"

namespace zel {
namespace {

// The longest bar, in the widths of a character: the bars are the classes b0 to
// b16, one rule each, which the page's policy lets a style sheet give.
constexpr std::int64_t kLongestBar = 16;

// Appends each part in turn: the page is one text, its pieces never copied twice.
template <typename... Parts>
void add(Text& html, const Parts&... parts) {
  (html.append(std::string_view(parts)), ...);
}

void addNumber(Text& html, std::int64_t number) { html += std::to_string(number); }

void addColour(Text& html, int colour) {
  html += 'f';
  addNumber(html, colour);
}

Text twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The bar's length in characters; a count above none has one at least.
std::int64_t barLength(std::int64_t count, std::int64_t most) {
  // A `most` of zero leaves here too, before the division below.
  if (count <= 0 || most <= 0) return 0;
  // Adding half of `most` rounds to the nearest length: 10 uses of 64 give (160 + 32) / 64 = 3,
  // and 1 of 64 gives (16 + 32) / 64 = 0, which max raises to 1.
  return std::max<std::int64_t>(1, (count * kLongestBar + most / 2) / most);
}

void addHeading(Text& html, std::string_view heading, int colour) {
  html += "<th scope=\"col\" class=\"";
  addColour(html, colour);
  add(html, "\">", heading, "</th>");
}

// The texts are appended as they are, so they must be HTML already. `counts` must not be empty, as
// its largest element is read at once, and `labels` needs an entry for each count.
void addChart(Text& html, std::string_view id, std::string_view caption, std::string_view label,
              std::span<const std::int64_t> counts, std::span<const Text> labels,
              const ChartColours& colours) {
  const std::int64_t most = *std::max_element(counts.begin(), counts.end());
  add(html, "<table id=\"", id, "\" class=\"chart\">\n<caption class=\"");
  addColour(html, colours.caption);
  add(html, "\">", caption, "</caption>\n<thead>\n<tr>");
  addHeading(html, label, colours.heading);
  addHeading(html, "Uses", colours.heading);
  html += "</tr>\n</thead>\n<tbody>\n";
  for (std::size_t i = 0; i < counts.size(); ++i) {
    add(html, "<tr><td data-label=\"", label, "\" class=\"");
    addColour(html, colours.label);
    add(html, "\">", labels[i], "</td><td data-label=\"Uses\" class=\"");
    addColour(html, colours.number);
    html += "\">";
    addNumber(html, counts[i]);
    html += " <span class=\"cb b";
    addNumber(html, barLength(counts[i], most));
    html += ' ';
    addColour(html, colours.bar);
    html += "\" aria-hidden=\"true\"></span></td></tr>\n";
  }
  html += "</tbody>\n</table>\n";
}

}  // namespace

void addUseChartsStyle(Text& html) {
  // The bar is a box filled with currentColor, so the colour class on the same span colours it.
  html += ".cb{display:inline-block;height:.75em;background:currentColor}\n";
  // Both ends are included, since barLength gives 0 as well as kLongestBar.
  for (std::int64_t length = 0; length <= kLongestBar; ++length) {
    html += ".b";
    addNumber(html, length);
    html += "{width:";
    addNumber(html, length);
    html += "ch}\n";
  }
}

void addUseCharts(Text& html, const UsesByTime& uses, const ChartColours& colours) {
  // The arrays own the labels; addChart sees them through a span only while it runs.
  std::array<Text, 24> hours;
  for (int hour = 0; hour < 24; ++hour)
    hours[static_cast<std::size_t>(hour)] = twoDigits(hour) + ":00-" + twoDigits(hour) + ":59";
  addChart(html, "uses-by-hour", "Uses by Hour of Day, Last 30 Days", "Hour", uses.byHour, hours,
           colours);
  std::array<Text, 7> weekdays;
  for (int weekday = 0; weekday < 7; ++weekday)
    weekdays[static_cast<std::size_t>(weekday)] = Text(weekdayName(weekday));
  addChart(html, "uses-by-weekday", "Uses by Weekday, Last 30 Days", "Weekday", uses.byWeekday,
           weekdays, colours);
}

}  // namespace zel
