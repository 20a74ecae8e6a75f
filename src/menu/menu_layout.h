// The lines of the doors menu table, display codes included. The table is 79
// characters wide without its codes; its columns are 4, 25, 23, 10 and 11 wide:
//
//   ┌────┬─────────────────────────┬───────────────────────┬──────────┬───────────┐
//   │ ## │Description of Door      │Last User              │Times Used│Last Used  │
//   ├────┼─────────────────────────┼───────────────────────┼──────────┼───────────┤
//   │   7│Chess Club               │JOHN SMITH             │      1234│09:05 12-31│
//   └────┴─────────────────────────┴───────────────────────┴──────────┴───────────┘
#pragma once

#include <vector>

#include "bbsinput/configuration.h"
#include "bbsinput/dialect.h"
#include "database/door_record.h"
#include "foundation/text.h"

namespace zel {

// Door rows on one page of the menu.
inline constexpr int kRowsPerPage = 16;

// The CP437 stand-in for "@" in a caller's name: an "a" in a ring, which no BBS
// takes for the start of a display code.
inline constexpr char kAtSignStandIn = '\x86';  // å

class MenuLayout {
 public:
  MenuLayout(const Configuration& configuration, Dialect dialect);

  // Title, credit line, top border, column headings and separator.
  std::vector<Text> pageHeader() const;
  // The row of one door; `fields` are empty texts for a record too short to decode.
  // Throws RunError 5 when the door number needs more than 4 characters or the
  // times used more than 6.
  Text doorRow(float doorNumber, const DoorRecord& fields) const;
  // Bottom border; after a full page it is followed by pauseLine().
  Text bottomBorder() const;
  Text pauseLine() const;

 private:
  const Configuration& configuration_;
  Dialect dialect_;
};

// `text` with blanks put in front up to `width`. Throws RunError 5 when it is
// already longer.
Text rightAligned(const Text& text, int width);

// A caller's name made harmless for a display file that the BBS interprets for
// every later caller: "@" becomes kAtSignStandIn and control bytes (below 0x20,
// and 0x7F) become blanks, byte for byte, so the column keeps its width.
Text displaySafeName(const Text& name);

}  // namespace zel
