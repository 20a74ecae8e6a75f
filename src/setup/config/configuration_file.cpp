#include "setup/config/configuration_file.h"

#include "foundation/files/text_file_writer.h"
#include "foundation/files/text_line_reader.h"
#include "foundation/run_error.h"
#include "host/host_file.h"
#include "setup/setup_failure.h"
#include "setup/whole_file.h"
#include "setup/zel_directory.h"

namespace zel {
namespace {

// Refuses, with what to do, where the new ZEL.CFG could not be made beside the
// old one: the writer would only refuse with a bare code.
void requireReplaceable(const Text& path) {
  const std::string shown = hostPathOf(path);
  const std::string temporary = replacementTemporaryOf(path);
  const PathKind left = pathKind(temporary);
  // Another zel-setup's new file may be renamed into place between the two looks:
  // a temporary that is gone by then is in nobody's way.
  const bool unwritable = left != PathKind::kMissing && checkWritable(temporary) != 0 &&
                          pathKind(temporary) != PathKind::kMissing;
  if (left == PathKind::kDirectory || unwritable)
    refuse(temporary + " is in the way: the new " + shown +
           " is written there and then renamed into place, and zel-setup cannot write it (it "
           "belongs to another user, or is no file). ZEL.CFG is never rewritten in place, "
           "where a run could read it half written. Remove it once no zel-setup is running "
           "(rm " +
           temporary + ") and try again.");
  const std::string directory = directoryOf(temporary);
  const bool replaceable = pathKind(shown) == PathKind::kMissing
                               ? checkWritable(directory) == 0
                               : mayReplaceInDirectory(replacedFileOf(path));
  if (!replaceable)
    refuse("zel-setup cannot create and rename files in " + directory + ", so it cannot put a " +
           "new " + shown + " in place whole; ZEL.CFG is never rewritten in place, where a run " +
           "could read it half written. Let the user that runs zel-setup write in " + directory +
           ".");
}

// The one way ZEL.CFG is written: its writers take turns on the lock of the new
// file beside it, and `lines` is asked for only once this one has its turn.
void replaceConfiguration(const Text& zelDirectory,
                          const std::function<std::vector<Text>()>& lines) {
  const Text path = configurationPath(zelDirectory);
  workingOnFile(path, [&] {
    requireReplaceable(path);
    TextFileWriter writer;
    writer.openForReplacement(path, TextFileWriter::InPlace::kRefused);
    const std::vector<Text> written = lines();
    for (const Text& line : written) writer.writeLine(line);
    writer.close();
  });
}

}  // namespace

std::vector<Text> readConfigurationLines(const Text& zelDirectory, std::size_t mostLines) {
  const Text path = configurationPath(zelDirectory);
  return workingOnFile(path, [&] {
    TextLineReader reader;
    reader.open(path);
    std::vector<Text> lines;
    while (lines.size() < mostLines && !reader.atEndOfData()) lines.push_back(reader.readLine());
    reader.close();
    return lines;
  });
}

void writeConfigurationLines(const Text& zelDirectory,
                             const std::function<std::vector<Text>()>& lines) {
  replaceConfiguration(zelDirectory, lines);
}

void editConfigurationLines(
    const Text& zelDirectory,
    const std::function<std::vector<Text>(const std::vector<Text>&)>& edit) {
  replaceConfiguration(zelDirectory, [&] { return edit(readConfigurationLines(zelDirectory)); });
}

}  // namespace zel
