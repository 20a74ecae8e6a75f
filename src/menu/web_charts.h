// The web page's bar charts (WEB-CHARTS=ON): the last 30 days' uses by hour of
// day and by weekday, each a table whose cells hold the count a screen reader
// reads and, beside it, a bar drawn by the style sheet alone, so that the page
// needs no script and no image and reads as a table without its styles.
#pragma once

#include "foundation/text/text.h"
#include "menu/board_statistics.h"

namespace zel {

// The colours of the charts, as the page's classes number them (f0-f15).
struct ChartColours {
  int caption = 7;
  int heading = 7;
  int label = 7;
  int number = 7;
  int bar = 7;
};

// Appends the rules of the charts' bars to the page's style sheet.
void addUseChartsStyle(Text& html);

// Appends the two charts of `uses`.
void addUseCharts(Text& html, const UsesByTime& uses, const ChartColours& colours);

}  // namespace zel
