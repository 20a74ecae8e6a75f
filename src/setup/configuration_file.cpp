/*
 * Loads ZEL.CFG into a list of lines with zel's line reader, and writes such a list back as a
 * whole file.
 */
#include "setup/configuration_file.h"

#include "foundation/text_file_writer.h"
#include "foundation/text_line_reader.h"
#include "setup/zel_directory.h"

namespace zel {

std::vector<Text> readConfigurationLines(const Text& zelDirectory, Text& currentFileName,
                                         std::size_t mostLines) {
  const Text path = configurationPath(zelDirectory);
  // Set before the open, so an error thrown there already has its file name.
  currentFileName = path;
  TextLineReader reader;
  reader.open(path);
  // Reading stops at mostLines or at the end of the data, whichever comes first.
  std::vector<Text> lines;
  while (lines.size() < mostLines && !reader.atEndOfData()) lines.push_back(reader.readLine());
  reader.close();
  return lines;
}

void writeConfigurationLines(const Text& path, const std::vector<Text>& lines) {
  TextFileWriter writer;
  writer.openForReplacement(path);
  for (const Text& line : lines) writer.writeLine(line);
  writer.close();
}

}  // namespace zel
