/*
 * Words the sentence that tells a caller a door is taken, then wraps it, frames it and hands the
 * lines to bulletinBytes. Wrapping and framing share kInnerWidth, which keeps the right border
 * straight.
 */
#include "menu/busy_notice.h"

#include <string>
#include <vector>

#include "foundation/text/date_time.h"
#include "foundation/text/date_time_text.h"
#include "foundation/text/text.h"
#include "menu/bulletin_file.h"
#include "menu/dialect_texts.h"

namespace zel {
namespace {

// With a blank and a border on each side a row shows 80 columns.
constexpr std::size_t kInnerWidth = 76;

// The sentence in lines of at most kInnerWidth, broken at blanks.
std::vector<Text> wrapped(const Text& sentence) {
  std::vector<Text> lines;
  Text line;
  std::size_t at = 0;
  while (at < sentence.size()) {
    std::size_t next = sentence.find(' ', at);
    if (next == Text::npos) next = sentence.size();
    const Text word = sentence.substr(at, next - at);
    // The 1 is the blank that would join the word to the line.
    if (!line.empty() && line.size() + 1 + word.size() > kInnerWidth) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    // A word longer than a whole line is cut to 76 bytes and its rest dropped, so no line outgrows
    // the frame.
    line += word.substr(0, kInnerWidth);
    at = next + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

Text busySentence(long door, const Text& description, const std::optional<UsageUse>& inside) {
  Text sentence = "Door " + std::to_string(door);
  if (!description.empty()) sentence += ", " + description + ",";
  sentence += " is in use";
  if (inside) {
    sentence += " by " + inside->caller;
    if (!inside->node.empty()) sentence += " on node " + inside->node;
    sentence += " since " + minuteText(timeOfDayOf(ClockReading{inside->moment}));
  }
  sentence += ". Please try again later.";
  return sentence;
}

Text busyNoticeBytes(Dialect dialect, const Text& sentence, const ClockReading& now) {
  const Text reset = resetCode(dialect);
  std::vector<Text> lines;
  lines.push_back(kBoxTopLeft + Text(kInnerWidth + 2, kBoxHorizontal) + kBoxTopRight + reset);
  for (Text line : wrapped(sentence)) {
    // wrapped() never gives more than this width, so the resize only pads. `line` is a copy made
    // for that purpose.
    line.resize(kInnerWidth, ' ');
    Text row(1, kBoxVertical);
    row += ' ';
    row += line;
    row += ' ';
    row += kBoxVertical;
    row += reset;
    lines.push_back(row);
  }
  lines.push_back(kBoxBottomLeft + Text(kInnerWidth + 2, kBoxHorizontal) + kBoxBottomRight + reset);
  return bulletinBytes(dialect, lines, "Door in use", now);
}

}  // namespace zel
