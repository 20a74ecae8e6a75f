// TextLineReader on any file, with either line ends: the lines it gives are those
// of a plain model of the line rules, byte for byte, atEndOfData is true only after
// the last one, and the read after it raises RunError 62.
// The model walks the bytes in memory, so the reader's 512-byte buffer edges are
// checked against a reading without any.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/files/text_line_reader.h"
#include "foundation/run_error.h"
#include "fuzz_support.h"

namespace {

std::vector<std::string> modelLines(std::string bytes, zel::LineEnds lineEnds) {
  const std::size_t endOfData = bytes.find('\x1A');
  if (endOfData != std::string::npos) bytes.resize(endOfData);
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::string line;
    bool afterLineFeed = false;
    bool ended = false;
    while (at < bytes.size()) {
      const char c = bytes[at++];
      if (c == '\n' && lineEnds == zel::LineEnds::kAnyBreak) {
        ended = true;
        break;
      }
      if (c == '\0') {
        afterLineFeed = false;
      } else if (c == '\r' && !afterLineFeed) {
        if (at < bytes.size() && bytes[at] == '\n') ++at;
        ended = true;
        break;
      } else {
        line += c;
        afterLineFeed = c == '\n';
      }
    }
    lines.push_back(line);
    if (!ended) break;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = zel::fuzzing::scratchDirectory() + "/LINES.TXT";
  zel::fuzzing::writeFile(path, bytes);

  for (const zel::LineEnds lineEnds : {zel::LineEnds::kCarriageReturn, zel::LineEnds::kAnyBreak}) {
    const std::vector<std::string> expected = modelLines(bytes, lineEnds);
    zel::TextLineReader reader;
    reader.open(path, lineEnds);
    for (const std::string& line : expected) {
      if (reader.atEndOfData() || reader.readLine() != line) std::abort();
    }
    if (!reader.atEndOfData()) std::abort();
    try {
      reader.readLine();
      std::abort();
    } catch (const zel::RunError& failure) {
      if (failure.code != zel::errc::kInputPastEndOfFile) std::abort();
    }
    reader.close();
  }
  return 0;
}
