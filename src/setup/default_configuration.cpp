#include "setup/default_configuration.h"

#include <array>

#include "bbsinput/named_settings.h"
#include "menu/colour_codes.h"

namespace zel {
namespace {

// Text-mode colours, written background then foreground as one hexadecimal
// byte: 0x0B is light cyan on black.
constexpr int kLightBlue = 0x09;
constexpr int kLightGreen = 0x0A;
constexpr int kLightCyan = 0x0B;
constexpr int kLightMagenta = 0x0D;
constexpr int kYellow = 0x0E;
constexpr int kWhite = 0x0F;
constexpr int kLightGrey = 0x07;

// Lines 3 to 15: title, frame, the five headings, then a row's number,
// description, last user, times used, time and date.
constexpr std::array<int, 13> kColours = {
    kWhite,                                                       // title (ends the title line)
    kLightBlue,                                                   // frame
    kYellow,    kYellow,    kYellow,     kYellow,       kYellow,  // headings
    kWhite,     kLightCyan, kLightGreen, kLightMagenta,  // number, description, user, times
    kLightGrey, kLightGrey,                              // time, date
};

}  // namespace

std::vector<Text> defaultConfigurationLines(Dialect dialect, const Text& menuFile,
                                            const std::optional<CallerFileLayout>& callerLayout) {
  std::vector<Text> lines = {dialectWord(dialect), menuFile};
  for (const int colour : kColours) lines.push_back(colourCode(dialect, colour >> 4, colour & 0xF));
  // Line 16 stays in its place, empty when no layout is asked for.
  lines.push_back(callerLayout ? callerLayoutText(*callerLayout) : Text());
  lines.push_back(namedSettingLine(kHistorySetting, "ON"));
  return lines;
}

}  // namespace zel
