// ZEL.CFG: fifteen text lines, taken whole, in file order, a sixteenth that may
// name the caller file's layout, and named settings after it (named_settings.h).
#pragma once

#include <vector>

#include "bbsinput/named_settings.h"
#include "foundation/files/written_names.h"
#include "foundation/text/text.h"

namespace zel {

// A field for each line (configuration_lines.h's rows say which).
struct Configuration {
  Text bbsType;  // line 1, upper-cased: "PCB" selects the PCB dialect
  Text menuFile;
  Text titleCode;
  Text frameCode;
  Text numberHeadingCode;
  Text descriptionHeadingCode;
  Text lastUserHeadingCode;
  Text timesUsedHeadingCode;
  Text lastUsedHeadingCode;
  Text numberCode;
  Text descriptionCode;
  Text lastUserCode;
  Text timesUsedCode;
  Text timeCode;
  Text dateCode;
  // Empty when the file has no line 16: a caller file layout word
  // (caller_layout.h), or anything else, which is ignored.
  Text callerLayoutLine;
  // Lines 17 on that are settings, in file order; the others are notes.
  std::vector<NamedSetting> namedSettings;
};

// The configuration of ZEL.CFG's lines as zel's line reader gives them: the
// first fifteen (a missing one empty), line 1 upper-cased, and line 16 when there
// is one; the lines after it that are named settings.
Configuration configurationOfLines(const std::vector<Text>& lines);

// Reads zelDirectory + "\ZEL.CFG". Throws RunError 53 (missing), 76 (missing
// directory), 62 (fewer than fifteen lines) and the other codes of the text files,
// each naming that path. Lines after the sixteenth count only as named settings.
// `written`: the command line's names, when it named the directory.
Configuration readConfiguration(const Text& zelDirectory, const WrittenNames& written = {});

}  // namespace zel
