// The files of a ZEL directory, named in this one place. Each path is the
// directory and "\" + the file's name joined as they are (joinTexts: RunError 5
// past the longest text), the way DOS programs have always joined them.
#pragma once

#include "foundation/text/text.h"

namespace zel {

Text configurationPath(const Text& zelDirectory);  // ZEL.CFG
Text databasePath(const Text& zelDirectory);       // ZEL.DAT
Text errorLogPath(const Text& zelDirectory);       // ERROR.LOG
Text usageHistoryPath(const Text& zelDirectory);   // USAGE.LOG
Text usageSummaryPath(const Text& zelDirectory);   // USAGE.SUM, the history's summary

// ERROR.LOG's name as the error handler joins it, without joinTexts's check: the
// handler must not fail on a directory the run has refused already.
inline constexpr char kErrorLogName[] = "\\ERROR.LOG";

}  // namespace zel
