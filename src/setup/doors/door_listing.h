// What "zel-setup list" shows: every door of a database, as a table for people,
// as JSON or as CSV.
#pragma once

#include <vector>

#include "console/cp437_glyphs.h"
#include "foundation/text/text.h"

namespace zel {

struct ListedDoor {
  long number = 0;
  bool deleted = false;  // the text begins with the "DELETED" marker
  bool damaged = false;  // shorter than a complete door text: no fields to show
  Text description;      // CP437, trailing blanks removed
  Text lastUser;         // CP437, trailing blanks removed
  Text timesUsed;        // bare digits, as the menu shows them
  Text lastTime;         // hh:mm
  Text lastDate;         // mm-dd
};

struct DoorListing {
  Text databaseName;  // ZEL.DAT as the host names it
  long recordCount = 0;
  std::vector<ListedDoor> doors;
};

// The door as a listing shows it, from its stored text.
ListedDoor listedDoor(long number, const Text& doorText);

// A table for a terminal or a pager, the texts from ZEL.DAT shown in the
// terminal's `encoding` (shownCp437).
Text humanListing(const DoorListing& listing, GlyphEncoding encoding);

// {"database": ..., "recordCount": C, "doors": [{"number": 1, ...}, ...]}, UTF-8.
Text jsonListing(const DoorListing& listing);

// A heading line, then one line per door; fields quoted where they need it, UTF-8.
Text csvListing(const DoorListing& listing);

// A CP437 text as one CSV field in UTF-8: quoted, its quotes doubled, where it
// holds a separator, a quote or a line end, or blanks at either end. A text that
// a spreadsheet would take for a formula (its first character "=", "+", "-",
// "@", a tab or a carriage return) gets a "'" before it: callers choose their
// own names. Every --csv writes its texts so; its numbers are ZEL's own and are
// written as they are.
Text csvField(const Text& cp437);

}  // namespace zel
