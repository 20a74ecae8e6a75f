// What the sysop asked zel-setup to do: the command line taken apart, checked for
// form only. Whether the directory, the doors or the files exist is decided when
// the command runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bbsinput/caller_layout.h"
#include "bbsinput/dialect.h"
#include "foundation/text/text.h"
#include "setup/stats_view.h"

namespace zel {

enum class SetupCommand {
  kHelp,
  kVersion,
  kInit,
  kList,
  kAdd,
  kDescribe,
  kDelete,
  kRestore,
  kReset,
  kPreview,
  kCheck,
  kLog,
  kConfig,
  kMenu,
  kStats,
  kHistory,
  kBulletins,
  kWeb,
  kNow
};

enum class ListFormat { kHuman, kJson, kCsv };

// stats: the period, the view and the filters, checked for form. Days are
// history/calendar.h's numbers.
struct StatsQuery {
  std::optional<long> lastDays;  // --days N: the N days up to untilDay or today
  std::optional<long> sinceDay;
  std::optional<long> untilDay;
  StatsView view = StatsView::kDoors;
  std::optional<long> door;
  std::optional<Text> caller;  // as typed, UTF-8
  std::optional<long> top;
};

struct SetupRequest {
  SetupCommand command = SetupCommand::kHelp;
  Text helpTopic;  // kHelp: the command asked about; empty for the whole program

  Text directory;  // the ZEL directory of every command but preview
  Text menuFile;   // init --menu (empty: the default), or the file to preview

  // init
  Dialect dialect = Dialect::kDefault;
  std::optional<CallerFileLayout> callerLayout;  // --caller-layout: ZEL.CFG line 16
  Text doorsFile;                                // --doors FILE
  std::vector<Text> doorDescriptions;            // --door "Description", in order
  bool force = false;

  // list and stats
  ListFormat format = ListFormat::kHuman;

  // stats
  StatsQuery stats;

  // history --keep DAYS (0: not given)
  long keepDays = 0;

  // web FILE ("-": standard output); --json in `json`
  Text outputFile;

  // describe, delete, restore, reset
  long doorNumber = 0;
  bool allDoors = false;  // reset --all

  // add, describe, restore: the description exactly as given
  Text description;

  // check: the caller file to read as a run would (empty: none) and the door
  // word to check (doorGiven), as a door's script gives it: zel reads "1abc" as
  // door 1 and "abc" as door 0, so check reads it the same way
  Text callerFile;
  bool doorGiven = false;
  Text doorText;

  // log: the last entries to show (0: all); check and log: --json
  long lastEntries = 0;
  bool json = false;

  // config: the line's name (empty: show them all) and its new value (valueGiven)
  Text configurationName;
  Text configurationValue;
  bool valueGiven = false;

  // init, the door commands and config: leave the doors menu as it is (zel's
  // next run rewrites it)
  bool noMenu = false;
};

// Takes the program's arguments (without the program name) apart. Throws a usage
// SetupFailure naming what is wrong: an unknown command or option, a missing or
// extra argument, a door number that is not a whole number.
SetupRequest parseSetupArguments(const std::vector<std::string>& arguments);

}  // namespace zel
