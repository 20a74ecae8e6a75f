#include "bbsinput/configuration.h"

#include <utility>

#include "bbsinput/configuration_lines.h"
#include "foundation/files/text_line_reader.h"
#include "foundation/run_error.h"
#include "foundation/text/text_parts.h"
#include "foundation/zel_files.h"

namespace zel {

Configuration configurationOfLines(const std::vector<Text>& lines) {
  Configuration configuration;
  for (const ConfigurationLine& row : configurationLines()) {
    const auto index = static_cast<std::size_t>(row.line - 1);
    if (index < lines.size()) configuration.*row.field = lines[index];
  }
  for (std::size_t line = kFirstSettingLine - 1; line < lines.size(); ++line) {
    if (auto setting = parseNamedSetting(lines[line], static_cast<int>(line) + 1))
      configuration.namedSettings.push_back(std::move(*setting));
  }
  configuration.bbsType = upperCase(configuration.bbsType);
  return configuration;
}

Configuration readConfiguration(const Text& zelDirectory, const WrittenNames& written) {
  const Text path = configurationPath(zelDirectory);
  return workingOnFile(path, [&] {
    TextLineReader reader;
    reader.open(path, LineEnds::kCarriageReturn, TextLineReader::kWholeFile, written);
    // Fifteen lines in file order; a missing one is RunError 62.
    std::vector<Text> lines;
    lines.reserve(kRequiredLines + 1);
    while (lines.size() < kRequiredLines) lines.push_back(reader.readLine());
    // Sysops' files have always been free to carry notes from here on; after
    // line 16 they may also hold named settings.
    while (!reader.atEndOfData()) lines.push_back(reader.readLine());
    reader.close();
    return configurationOfLines(lines);
  });
}

}  // namespace zel
