// The lines of the doors menu table, display codes included. The table is 79
// characters wide without its codes; its columns are 4, 25, 23, 10 and 11 wide:
//
//   ┌────┬─────────────────────────┬───────────────────────┬──────────┬───────────┐
//   │ ## │Description of Door      │Last User              │Times Used│Last Used  │
//   ├────┼─────────────────────────┼───────────────────────┼──────────┼───────────┤
//   │   7│Chess Club               │JOHN SMITH             │      1234│09:05 12-31│
//   └────┴─────────────────────────┴───────────────────────┴──────────┴───────────┘
//
// With four-digit years (YEAR=ON, display_settings.h) the last use needs five more
// columns, which the last user's trailing blank and the times used's leading blanks
// give up: 4, 25, 22, 6 and 16.
//
//   │   7│Chess Club               │JOHN SMITH            │  1234│09:05 12-31-2026│
#pragma once

#include <string_view>
#include <vector>

#include "bbsinput/configuration.h"
#include "bbsinput/dialect.h"
#include "bbsinput/display_settings.h"
#include "database/door_record.h"
#include "foundation/text/text.h"
#include "host/clock.h"
#include "menu/display_safe_name.h"

namespace zel {

// Door rows on one page of the menu.
inline constexpr int kRowsPerPage = 16;

// A door's row kept from one door to the next: the fixed pieces between its fields
// stay in place, and only the fields are written for each door.
struct DoorRow {
  Text text;
  bool fixedPiecesInPlace = false;
};

// The lines of one pass's menu. The lines that never change are joined once, at
// construction, and so are the fixed pieces between a door row's fields.
class MenuLayout {
 public:
  // The configured codes are taken in the dialect's form (dialectCode), the
  // sysop's words and choices from the named settings; `now` gives the year of
  // each last use when they ask for four-digit years. Throws RunError 5 when a
  // line passes kMaxTextLength.
  MenuLayout(const Configuration& configuration, Dialect dialect, const ClockReading& now);

  // The length of the longest line a pass with these codes writes: the page
  // header's lines, the bottom border, and the row of a door whose record is
  // whole (the longest a row can be). Throws nothing of its own.
  static std::size_t longestLine(const Configuration& configuration, Dialect dialect);

  // Title, credit line, top border, column headings and separator.
  const std::vector<Text>& pageHeader() const { return pageHeader_; }
  // Makes `row` the row of the door with `doorText` (its fields decoded as
  // decodeDoor does; empty for a text too short to decode). One DoorRow serves a
  // whole pass. Throws RunError 5 when the door number needs more than 4
  // characters, the times used more than 6, or the row passes kMaxTextLength.
  void doorRow(float doorNumber, std::string_view doorText, DoorRow& row) const;
  // Bottom border; after a full page it is followed by pauseLine() unless that is
  // empty.
  const Text& bottomBorder() const { return bottomBorder_; }
  const Text& pauseLine() const { return pauseLine_; }

 private:
  struct Unchecked {};
  MenuLayout(const Configuration& configuration, Dialect dialect, const ClockReading& now,
             Unchecked);

  std::vector<Text> pageHeader_;
  Text bottomBorder_;
  Text pauseLine_;
  const NameBytes& nameBytes_;
  // Where a door row's fields start.
  struct FieldPlaces {
    std::size_t number, description, lastUser, timesUsed, time, date;
  };
  // Makes `row` the row of `fields`, blanks where the number and the times used go.
  FieldPlaces joinRow(const DoorRecord& fields, Text& row) const;
  bool blankNeverUsed_;
  bool fourDigitYear_;
  ClockReading now_;

  // What a door row holds before each of its fields, and after the last.
  Text beforeNumber_;
  Text beforeDescription_;
  Text beforeLastUser_;
  Text beforeTimesUsed_;
  Text beforeTime_;
  Text beforeDate_;
  Text rowEnd_;
  // The row of a decoded door with blank fields, and where they are.
  Text decodedRow_;
  FieldPlaces decodedPlaces_{};
};

}  // namespace zel
