#include "setup/default_configuration.h"

#include <array>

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
  if (callerLayout) lines.push_back(callerLayoutText(*callerLayout));
  return lines;
}

}  // namespace zel
