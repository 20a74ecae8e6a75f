#include "foundation/zel_files.h"

#include "foundation/text/text_parts.h"

namespace zel {

Text configurationPath(const Text& zelDirectory) { return joinTexts(zelDirectory, "\\ZEL.CFG"); }

Text databasePath(const Text& zelDirectory) { return joinTexts(zelDirectory, "\\ZEL.DAT"); }

Text errorLogPath(const Text& zelDirectory) { return joinTexts(zelDirectory, kErrorLogName); }

Text usageHistoryPath(const Text& zelDirectory) { return joinTexts(zelDirectory, "\\USAGE.LOG"); }

Text usageSummaryPath(const Text& zelDirectory) { return joinTexts(zelDirectory, "\\USAGE.SUM"); }

}  // namespace zel
