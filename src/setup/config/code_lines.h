// What zel-setup says of ZEL.CFG's display code lines (3 to 15) before it stores
// one: whether the menu can carry the codes, and whether a line holds a code at all.
#pragma once

#include <optional>
#include <vector>

#include "bbsinput/configuration_lines.h"
#include "foundation/text/text.h"

namespace zel {

// Refuses ZEL.CFG's lines `after` (line `line`, named `name`, just set) when they
// make a line of the menu longer than the 32767 characters a text can hold, as
// `before` did not, or not as far: every run would stop with error 5. The
// refusal says how many characters a code line, or the text of a named setting
// (the title, the credit), may then have.
void requireMenuCarries(const std::vector<Text>& before, const std::vector<Text>& after, int line,
                        const Text& name);

// What is wrong with a code line of `lines` that holds text but no display code
// of the dialect line 1 selects, as colour_codes decodes it: callers would see
// the text itself. Nothing for any other line.
std::optional<Text> codelessLine(const std::vector<Text>& lines, int line, const Text& name);

}  // namespace zel
