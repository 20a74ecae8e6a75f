#include "bbsinput/configuration.h"

#include <utility>

#include "foundation/text_line_reader.h"
#include "foundation/text_parts.h"

namespace zel {

Configuration readConfiguration(const Text& zelDirectory, Text& currentFileName) {
  const Text path = joinTexts(zelDirectory, "\\ZEL.CFG");
  currentFileName = path;
  TextLineReader reader;
  reader.open(path);
  // Fifteen lines in file order; a missing one is RunError 62.
  Configuration configuration;
  Text* const lines[] = {
      &configuration.bbsType,
      &configuration.menuFile,
      &configuration.titleCode,
      &configuration.frameCode,
      &configuration.numberHeadingCode,
      &configuration.descriptionHeadingCode,
      &configuration.lastUserHeadingCode,
      &configuration.timesUsedHeadingCode,
      &configuration.lastUsedHeadingCode,
      &configuration.numberCode,
      &configuration.descriptionCode,
      &configuration.lastUserCode,
      &configuration.timesUsedCode,
      &configuration.timeCode,
      &configuration.dateCode,
  };
  for (Text* line : lines) *line = reader.readLine();
  // Sysops' files have always been free to carry notes from here on.
  if (!reader.atEndOfData()) configuration.callerLayoutLine = reader.readLine();
  for (int number = kFirstSettingLine; !reader.atEndOfData(); ++number) {
    if (auto setting = parseNamedSetting(reader.readLine(), number))
      configuration.namedSettings.push_back(std::move(*setting));
  }
  reader.close();
  configuration.bbsType = upperCase(configuration.bbsType);
  return configuration;
}

}  // namespace zel
