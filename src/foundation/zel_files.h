// The files of a ZEL directory, named in this one place. Each path is the
// directory and "\" + the file's name joined as they are (joinTexts: RunError 5
// past the longest text), the way DOS programs have always joined them.
#pragma once

#include <string_view>

#include "foundation/text/text.h"

namespace zel {

Text configurationPath(const Text& zelDirectory);  // ZEL.CFG
Text databasePath(const Text& zelDirectory);       // ZEL.DAT
Text errorLogPath(const Text& zelDirectory);       // ERROR.LOG
Text usageHistoryPath(const Text& zelDirectory);   // USAGE.LOG
Text visitsPath(const Text& zelDirectory);         // VISITS.DAT
Text usageSummaryPath(const Text& zelDirectory);   // USAGE.SUM, the history's summary
// USAGESUM, the directory of the summary's files of each door's callers, and the
// file of `door` in it (USAGESUM\DOOR0042.SUM).
Text usageDoorSummariesPath(const Text& zelDirectory);
Text usageDoorSummaryPath(const Text& zelDirectory, long door);

// Each name as it is joined to the directory: "\" and the name.
inline constexpr char kConfigurationName[] = "\\ZEL.CFG";
inline constexpr char kDatabaseName[] = "\\ZEL.DAT";
inline constexpr char kUsageHistoryName[] = "\\USAGE.LOG";
// The history's summary, beside it (history/usage_summary.h).
inline constexpr char kUsageSummaryName[] = "\\USAGE.SUM";
inline constexpr char kUsageDoorSummariesName[] = "\\USAGESUM";
// The error handler joins it without joinTexts's check: the handler must not
// fail on a directory the run has refused already.
inline constexpr char kErrorLogName[] = "\\ERROR.LOG";
// ZEL.DAT as init builds it, beside the ZEL.DAT it then takes the place of; a copy
// left by an interrupted init is removed by the next one.
inline constexpr char kNewDatabaseName[] = "\\ZEL-NEW.DAT";
// zel-door's visits and locks (history/visits_file.h).
inline constexpr char kVisitsName[] = "\\VISITS.DAT";

// ZEL's own names in its directory, without the "\", for what must keep off them.
inline constexpr std::string_view kOwnFileNames[] = {
    std::string_view(kConfigurationName).substr(1), std::string_view(kDatabaseName).substr(1),
    std::string_view(kUsageHistoryName).substr(1),  std::string_view(kErrorLogName).substr(1),
    std::string_view(kNewDatabaseName).substr(1),   std::string_view(kVisitsName).substr(1),
    std::string_view(kUsageSummaryName).substr(1),
};

// ZEL's own directories in its directory: no display file may be in one.
inline constexpr std::string_view kOwnDirectoryNames[] = {
    std::string_view(kUsageDoorSummariesName).substr(1),
};

// The side files of any file ZEL replaces or journals, named by the file's own
// host name and these. Each is always the same for one file, so what a killed
// run left is taken up again, or cleared, by the next.
// A replacement, written whole beside the file and renamed into its place.
inline constexpr char kReplacementSuffix[] = ".zel-new";
// A record file's journal (record_journal.h).
inline constexpr char kJournalSuffix[] = ".zel-journal";
// Where Windows moves a file in use aside while its replacement takes its name
// (host_file.h's replaceFileInUse).
inline constexpr char kSetAsideSuffix[] = ".zel-old";

}  // namespace zel
