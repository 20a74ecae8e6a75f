#include "setup/config/default_configuration.h"

#include <array>

#include "bbsinput/named_settings.h"
#include "console/text_colours.h"
#include "menu/colour_codes.h"

namespace zel {
namespace {

using colour::kBrightWhite;
using colour::kLightBlue;
using colour::kLightCyan;
using colour::kLightGreen;
using colour::kLightGrey;
using colour::kLightMagenta;
using colour::kYellow;

// Lines 3 to 15, each a foreground on black: title, frame, the five headings, then
// a row's number, description, last user, times used, time and date.
constexpr std::array<int, 13> kForegrounds = {
    kBrightWhite,                                                   // title (ends the title line)
    kLightBlue,                                                     // frame
    kYellow,      kYellow,    kYellow,     kYellow,       kYellow,  // headings
    kBrightWhite, kLightCyan, kLightGreen, kLightMagenta,  // number, description, user, times
    kLightGrey,   kLightGrey,                              // time, date
};

}  // namespace

std::vector<Text> defaultConfigurationLines(Dialect dialect, const Text& menuFile,
                                            const std::optional<CallerFileLayout>& callerLayout) {
  std::vector<Text> lines = {dialectWord(dialect), menuFile};
  for (const int foreground : kForegrounds)
    lines.push_back(colourCode(dialect, colour::kBlack, foreground));
  // Line 16 stays in its place, empty when no layout is asked for.
  lines.push_back(callerLayout ? callerLayoutText(*callerLayout) : Text());
  lines.push_back(namedSettingLine(kHistorySetting, "ON"));
  return lines;
}

}  // namespace zel
