// The web page's data as one JSON document, for a board's own web front end. Its
// schema is examples/board-statistics.schema.json (and zel-files(5)):
//
//   {"format": "ZEL board statistics", "formatVersion": 1,
//    "generator": {"name": "ZEL", "version": "1.0.0"},
//    "made": "2026-12-24T07:50:12", "title": "...", "credit": "...",
//    "historyFound": true,
//    "doors": [{"number": 1, "description": "Chess Club", "lastUser": "JOHN SMITH",
//               "timesUsed": 1234, "lastUse": "2026-12-31T09:05", "damaged": false}],
//    "topDoors": {"allTime": LIST, "last7Days": LIST, "last30Days": LIST},
//    "topPlayers": {"last30Days": LIST},
//    "recent": [{"door": 3, "description": "...", "caller": "...",
//                "time": "2026-12-24T07:49:00"}]}
//
//   LIST: {"total": 20, "entries": [{"rank": 1, "door": 3, "description": "...",
//          "uses": 12, "share": 60.0}]}, "caller" in place of "door" and
//          "description" for players
//
// Texts are UTF-8 (CP437 as its glyphs); times local, without a zone.
#pragma once

#include "bbsinput/configuration.h"
#include "foundation/text/text.h"
#include "menu/board_statistics.h"

namespace zel {

inline constexpr int kBoardJsonFormatVersion = 1;

Text boardJson(const BoardStatistics& statistics, const Configuration& configuration);

}  // namespace zel
