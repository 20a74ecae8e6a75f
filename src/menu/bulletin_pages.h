// The lines of each kind of bulletin, in the menu's style: its two title lines, a
// caption in the title code, and a boxed table of at most sixteen rows a page, with
// the dialect's pause line and the header again between pages.
//
// Top doors (the label a description) and top players (the label a name):
//   ┌────┬─────────────────────────┬──────────┬────────────────────────────┬──────┐
//   │Rank│Description of Door      │Times Used│                            │ Share│
//   ├────┼─────────────────────────┼──────────┼────────────────────────────┼──────┤
//   │   1│Chess Club               │      1234│████████████████████████████│ 45.2%│
//   └────┴─────────────────────────┴──────────┴────────────────────────────┴──────┘
// Recently played:
//   ┌────┬─────────────────────────┬───────────────────────┬──────────────────────┐
//   │ ## │Description of Door      │Caller                 │When                  │
//   ├────┼─────────────────────────┼───────────────────────┼──────────────────────┤
//   │   7│Chess Club               │JOHN SMITH             │yesterday 21:04       │
//   └────┴─────────────────────────┴───────────────────────┴──────────────────────┘
// Playing now (or, with nobody, the caption and "Nobody is playing a door now."):
//   ┌────┬────┬─────────────────────────┬───────────────────────┬─────────────────┐
//   │Node│ ## │Description of Door      │Caller                 │Since            │
//   ├────┼────┼─────────────────────────┼───────────────────────┼─────────────────┤
//   │   2│   7│Chess Club               │JOHN SMITH             │12 min ago       │
//   └────┴────┴─────────────────────────┴───────────────────────┴─────────────────┘
// The bar is the count's share of the first row's, in halves of a block.
#pragma once

#include <vector>

#include "bbsinput/configuration.h"
#include "bbsinput/dialect.h"
#include "bbsinput/display_settings.h"
#include "foundation/text/text.h"
#include "history/history_lines.h"
#include "menu/bulletin_table.h"
#include "menu/ranked_list.h"

namespace zel {

struct RecentUse {
  long door = 0;
  Text description;  // CP437 as stored (25 bytes), empty for a door ZEL.DAT lacks
  Text caller;       // CP437
  UseMoment moment;
};

// A visit going on now; `use` is the use that began it.
struct PlayingVisit {
  RecentUse use;
  Text node;  // its digits, empty for a drop file that states none
};

inline constexpr char kNobodyPlayingText[] = "Nobody is playing a door now.";

class BulletinPages {
 public:
  // The configured codes and the sysop's words of `configuration`, in `dialect`.
  BulletinPages(const Configuration& configuration, Dialect dialect);

  // Each throws RunError 5 when a line passes kMaxTextLength.
  std::vector<Text> topDoors(const Text& caption, const RankedList& doors) const;
  std::vector<Text> topPlayers(const Text& caption, const RankedList& callers) const;
  std::vector<Text> recentUses(const Text& caption, const std::vector<RecentUse>& uses,
                               const UseMoment& now) const;
  std::vector<Text> playingNow(const Text& caption, const std::vector<PlayingVisit>& visits,
                               const UseMoment& now) const;

  Dialect dialect() const { return dialect_; }
  const DisplayWords& words() const { return words_; }

 private:
  std::vector<Text> ranked(const Text& caption, const RankedList& list, bool callers) const;
  std::vector<Text> header(const Text& caption) const;
  std::vector<Text> pages(const Text& caption, const BulletinTable& table,
                          const std::vector<Text>& rows) const;

  Dialect dialect_;
  Configuration codes_;  // lines 3-15 in the dialect's form
  DisplayWords words_;
};

// A bar of `value` out of `most`, `width` columns at the longest, in CP437 full
// and left-half blocks, padded with blanks to the width; a value above 0 shows at
// least a half block.
Text cp437Bar(std::int64_t value, std::int64_t most, std::size_t width);

// "45.2%" for 452 tenths.
Text shareText(std::int64_t tenths);

}  // namespace zel
