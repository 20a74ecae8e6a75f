// ZEL.CFG as zel-setup reads and writes it: every line by zel's own line rules,
// and the whole file replaced at once with CR LF line ends.
#pragma once

#include <vector>

#include "foundation/text.h"

namespace zel {

// Every line of zelDirectory + "\ZEL.CFG" as zel's line reader yields them (a
// line ends at a carriage return; a lone line feed stays in the line), at most
// `mostLines`. Throws the reader's RunErrors (53 missing, 76 missing directory,
// ...); `currentFileName` names the file first.
std::vector<Text> readConfigurationLines(const Text& zelDirectory, Text& currentFileName,
                                         std::size_t mostLines = 1000);

// Writes `lines` to `path` with CR LF after each, beside the old file and then in
// its place, so a reader finds the old file or the new one, never half of one.
void writeConfigurationLines(const Text& path, const std::vector<Text>& lines);

}  // namespace zel
