/*
 * Turns door descriptions given by a sysop into CP437 text ready to store, or refuses them with a
 * message saying where they came from. Both entry points end in doorDescription, which converts
 * first and then trims and checks the converted bytes, so one byte is one character when the
 * length is measured. A doors list is split into lines and counted, then goes through that same
 * check line by line; the first refusal ends the work by throwing.
 */
#include "setup/doors/door_descriptions.h"

#include <optional>
#include <string_view>

#include "database/door_layout.h"
#include "setup/setup_failure.h"
#include "setup/unicode_bridge.h"
#include "setup/zel_directory.h"

namespace zel {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr unsigned char kDelete = 0x7F;
constexpr auto kWidth = static_cast<std::size_t>(door_layout::kDescriptionWidth);

Text withoutTrailingBlanks(Text text) {
  const std::size_t end = text.find_last_not_of(' ');
  text.resize(end == Text::npos ? 0 : end + 1);
  return text;
}

bool holdsControlByte(const Text& text) {
  for (const char byte : text) {
    // char may be signed: without the cast, CP437 bytes from 0x80 up, such as 0x82 for é, could
    // compare below 0x20 and be refused.
    const auto b = static_cast<unsigned char>(byte);
    if (b < 0x20 || b == kDelete) return true;
  }
  return false;
}

// The lines of a text file written on any system.
std::vector<Text> linesOf(std::string_view bytes) {
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    bytes.remove_prefix(kByteOrderMark.size());
  bytes = bytes.substr(0, bytes.find(kEndOfData));
  std::vector<Text> lines;
  Text line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char byte = bytes[i];
    if (byte != '\r' && byte != '\n') {
      line += byte;
      continue;
    }
    // CR LF is one line end; skipping the LF keeps it from adding an empty line and shifting the
    // line numbers in later messages.
    if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    lines.push_back(std::move(line));
    line.clear();
  }
  // A last line without a line end still counts, while a closing line end adds no empty line.
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

bool isBlankLine(const Text& line) { return line.find_first_not_of(" \t") == Text::npos; }

}  // namespace

Text doorDescription(const Text& given, const Text& where) {
  if (!isUtf8(given))
    refuse(where + " is not valid UTF-8; give it in UTF-8, as this system's terminals and " +
           "editors write it");
  const std::optional<Text> cp437 = cp437FromInput(given);
  if (!cp437)
    refuse(where + " \"" + given +
           "\" holds a character that the BBS's character set (CP437) "
           "cannot show");
  Text description = withoutTrailingBlanks(*cp437);
  if (description.empty()) refuse(where + " is empty; a door needs a description");
  if (holdsControlByte(description))
    refuse(where + " holds a control character (a tab or line end?); use plain text");
  if (description.starts_with(door_layout::kDeletedMarker))
    refuse(where +
           " begins with \"DELETED\", which marks a deleted door; "
           "use \"zel-setup delete\" to delete one");
  if (description.size() > kWidth)
    refuse(where + " \"" + utf8FromCp437(description) + "\" has " +
           std::to_string(description.size()) + " characters; at most 25 fit");
  return description;
}

std::vector<Text> descriptionsOfDoorsList(const Text& bytes, const Text& fileName) {
  const std::vector<Text> lines = linesOf(bytes);
  long doors = 0;
  // Counting first refuses an overlong list before any single line is judged; blank lines do not
  // count towards the limit.
  for (const Text& line : lines)
    if (!isBlankLine(line)) ++doors;
  if (doors > kMostDoors)
    refuse(fileName + " lists " + std::to_string(doors) + " doors; a ZEL database holds at most " +
           std::to_string(kMostDoors));
  std::vector<Text> descriptions;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (isBlankLine(lines[i])) continue;
    descriptions.push_back(doorDescription(lines[i], fileName + " line " + std::to_string(i + 1)));
  }
  return descriptions;
}

}  // namespace zel
