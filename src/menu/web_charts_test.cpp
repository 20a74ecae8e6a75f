#include "menu/web_charts.h"

#include <gtest/gtest.h>

#include <string>

namespace zel {
namespace {

// The bar class of the row that `label` begins.
std::string barOf(const Text& html, const std::string& label) {
  const std::size_t row = html.find(">" + label + "</td>");
  if (row == Text::npos) return "no row";
  const std::size_t bar = html.find("class=\"cb ", row) + 10;
  return html.substr(bar, html.find(' ', bar) - bar);
}

TEST(WebCharts, EachBarIsItsCountAgainstTheMostRoundedWithOneAtLeast) {
  UsesByTime uses;
  uses.byHour[1] = 1;    // a use shows
  uses.byHour[2] = 100;  // the most: the longest bar
  uses.byHour[3] = 50;
  uses.byHour[4] = 3;   // 0.48 of a mark, still one
  uses.byHour[5] = 97;  // 15.52 marks, rounded up
  uses.byWeekday[6] = 4;
  Text html;
  addUseCharts(html, uses, ChartColours{});
  const struct {
    const char* label;
    const char* bar;
  } cases[] = {{"00:00-00:59", "b0"}, {"01:00-01:59", "b1"}, {"02:00-02:59", "b16"},
               {"03:00-03:59", "b8"}, {"04:00-04:59", "b1"}, {"05:00-05:59", "b16"},
               {"23:00-23:59", "b0"}, {"Monday", "b0"},      {"Sunday", "b16"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(barOf(html, c.label), c.bar);
  }
  // Two tables a screen reader reads as such; the bars are hidden from it.
  std::size_t rows = 0, hidden = 0;
  for (std::size_t at = html.find("<tr><td"); at != Text::npos; at = html.find("<tr><td", at + 1))
    ++rows;
  for (std::size_t at = html.find("aria-hidden"); at != Text::npos;
       at = html.find("aria-hidden", at + 1))
    ++hidden;
  EXPECT_EQ(rows, 24u + 7);
  EXPECT_EQ(hidden, rows);
  EXPECT_NE(html.find("<caption class=\"f7\">Uses by Weekday, Last 30 Days</caption>"), Text::npos);
  EXPECT_NE(html.find("<td data-label=\"Uses\" class=\"f7\">100 <span"), Text::npos);

  // No uses at all: no bar, and no division by nothing.
  Text empty;
  addUseCharts(empty, UsesByTime{}, ChartColours{});
  EXPECT_EQ(barOf(empty, "12:00-12:59"), "b0");
}

}  // namespace
}  // namespace zel
