/*
 * Builds the paths of ZEL's files from its directory and name constants that already begin with a
 * backslash, so nothing is put between the two parts.
 */
#include "foundation/zel_files.h"

#include "foundation/text/text_parts.h"

namespace zel {

Text configurationPath(const Text& zelDirectory) {
  return joinTexts(zelDirectory, kConfigurationName);
}

Text databasePath(const Text& zelDirectory) { return joinTexts(zelDirectory, kDatabaseName); }

Text errorLogPath(const Text& zelDirectory) { return joinTexts(zelDirectory, kErrorLogName); }

Text usageHistoryPath(const Text& zelDirectory) {
  return joinTexts(zelDirectory, kUsageHistoryName);
}

Text visitsPath(const Text& zelDirectory) { return joinTexts(zelDirectory, kVisitsName); }

Text usageSummaryPath(const Text& zelDirectory) {
  return joinTexts(zelDirectory, kUsageSummaryName);
}

Text usageDoorSummariesPath(const Text& zelDirectory) {
  return joinTexts(zelDirectory, kUsageDoorSummariesName);
}

Text usageDoorSummaryPath(const Text& zelDirectory, long door) {
  std::string name = std::to_string(door);
  // Pads to at least four digits: 42 becomes DOOR0042.SUM, while 12345 stays whole as
  // DOOR12345.SUM. Without the size test the unsigned subtraction would wrap for five digits or
  // more.
  if (name.size() < 4) name.insert(0, 4 - name.size(), '0');
  return usageDoorSummariesPath(zelDirectory) + "\\DOOR" + name + ".SUM";
}

}  // namespace zel
