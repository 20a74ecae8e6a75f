/*
 * Ties each ZEL.CFG line to the Configuration member it fills and to the name and description
 * shown for it, and looks rows up by name or number. The lookup by number uses the position in the
 * table, so the build stops when the rows are not in order.
 */
#include "bbsinput/configuration_lines.h"

namespace zel {
namespace {

using C = Configuration;

// The table is constant for the whole run, so spans and row pointers handed out below stay valid.
constexpr ConfigurationLine kConfigurationLines[] = {
    {1, &C::bbsType, "bbs", "the BBS type, which selects the dialect"},
    {2, &C::menuFile, "menu", "the doors menu display file to rewrite"},
    {3, &C::titleCode, "title-code", "the display code before the title"},
    {4, &C::frameCode, "frame-code", "the display code before every piece of the frame"},
    {5, &C::numberHeadingCode, "number-heading-code", "before the number's heading"},
    {6, &C::descriptionHeadingCode, "description-heading-code", "before the description's heading"},
    {7, &C::lastUserHeadingCode, "last-user-heading-code", "before the last user's heading"},
    {8, &C::timesUsedHeadingCode, "times-used-heading-code", "before the times used heading"},
    {9, &C::lastUsedHeadingCode, "last-used-heading-code", "before the last used heading"},
    {10, &C::numberCode, "number-code", "before a door's number"},
    {11, &C::descriptionCode, "description-code", "before a door's description"},
    {12, &C::lastUserCode, "last-user-code", "before a door's last user"},
    {13, &C::timesUsedCode, "times-used-code", "before a door's times used"},
    {14, &C::timeCode, "time-code", "before the time of a door's last use"},
    {15, &C::dateCode, "date-code", "before the date of a door's last use"},
    {kCallerLayoutLine, &C::callerLayoutLine, "caller-layout",
     "the caller file's layout word, or nothing"},
};

// Expects 1, 2, 3 and so on: with rows 3 and 4 swapped, the third row holds 4 and the result is
// false.
constexpr bool inFileOrder() {
  int line = 0;
  for (const ConfigurationLine& row : kConfigurationLines)
    if (row.line != ++line) return false;
  return true;
}
static_assert(inFileOrder());
static_assert(std::size(kConfigurationLines) == kRequiredLines + 1);
static_assert(kFirstSettingLine == kCallerLayoutLine + 1);

}  // namespace

std::span<const ConfigurationLine> configurationLines() { return kConfigurationLines; }

// The match is exact, letter case included.
const ConfigurationLine* lineNamed(std::string_view name) {
  for (const ConfigurationLine& row : kConfigurationLines)
    if (row.name == name) return &row;
  return nullptr;
}

std::string_view nameOfLine(int line) { return kConfigurationLines[line - 1].name; }

}  // namespace zel
