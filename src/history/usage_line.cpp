/*
 * Turns uses and visit ends into lines of the history and takes such lines apart again. An end
 * line is built on a use line, and its parser hands the part before the end word back to the use
 * parser. Callers are escaped on writing, and the parser refuses a field with a byte the writer
 * would have escaped. Parsed use lines are views into the text given, so that text must outlive
 * them; a parsed visit end holds its own copies.
 */
#include "history/usage_line.h"

#include "foundation/text/date_time_text.h"
#include "history/calendar.h"

namespace zel {
namespace {

constexpr std::string_view kHeadingStart = "date,time,door,node,caller";
constexpr std::string_view kFormatWords = "ZEL usage log format ";
// Nine digits at most, 999999999, fit a 32-bit long, so the door can be summed up without an
// overflow check.
constexpr std::size_t kMostDoorDigits = 9;
constexpr std::size_t kMostNodeDigits = 5;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// The backslash is escaped too, or a name that holds the four characters \x41 would read back as
// A. Bytes from 0x80 up pass unchanged.
bool needsEscape(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F || byte == '"' || byte == '\\';
}

int hexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

// Reads `count` digits at `at`.
bool fixedDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  value = 0;
  // No bounds check here: the caller must know that `at + count` lies within the text.
  // parseUsageLine tests the length first.
  for (std::size_t i = at; i < at + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// Digits from `at` up to the next comma, at most `most` of them; `at` ends on it.
bool digitsToComma(std::string_view text, std::size_t& at, std::size_t most,
                   std::string_view& digits) {
  const std::size_t start = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  // No digits at all is accepted, as the node may be empty; the caller refuses an empty door
  // itself.
  if (at >= text.size() || text[at] != ',' || at - start > most) return false;
  digits = text.substr(start, at - start);
  // Past the comma, so that the next field is read from here.
  ++at;
  return true;
}

// Every escape whole, and no byte the writer would have escaped: a quote or a
// control byte written raw is no line of ours.
bool validCallerField(std::string_view field) {
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto byte = static_cast<unsigned char>(field[i]);
    if (byte != '\\' && needsEscape(byte)) return false;
    if (byte != '\\') continue;
    // An escape needs three bytes after its backslash; this also keeps the reads below inside the
    // field.
    if (i + 3 >= field.size()) return false;
    if (field[i + 1] != 'x' || hexValue(field[i + 2]) < 0 || hexValue(field[i + 3]) < 0)
      return false;
    i += 3;
  }
  return true;
}

}  // namespace

Text usageLineText(const UsageUse& use) {
  Text line;
  line.reserve(64);
  line += isoDateText(dateOf(use.moment));
  line += ',';
  line += timeText(timeOfDayOf(use.moment));
  line += ',';
  line += std::to_string(use.door);
  line += ',';
  line += use.node;
  line += ",\"";
  line += callerField(use.caller);
  line += '"';
  return line;
}

namespace {

// The comma in front is the separator after the caller's closing quote, so the text before this
// word is a whole use line.
constexpr std::string_view kEndWord = ",end,";

struct HowName {
  VisitEnd::How how;
  std::string_view word;
  bool hasValue;
};
// No word here is the start of another, so in parsing the first one that matches decides.
constexpr HowName kHowNames[] = {
    {VisitEnd::How::kExit, "exit", true},     {VisitEnd::How::kHangUp, "hangup", false},
    {VisitEnd::How::kKilled, "killed", true}, {VisitEnd::How::kUnseen, "unseen", false},
    {VisitEnd::How::kBatch, "batch", false},
};

// The length is limited before the sum, so it cannot overflow; `value` means something only when
// the result is true.
bool decimal(std::string_view digits, long most, long& value) {
  if (digits.empty() || digits.size() > 9) return false;
  value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= most;
}

}  // namespace

Text visitEndLineText(const VisitEnd& end) {
  Text line = usageLineText(end.ended);
  line += kEndWord;
  // A minus sign would make a line that parseVisitEndLine refuses, so a negative time is written
  // as 0.
  line += std::to_string(end.seconds < 0 ? 0 : end.seconds);
  line += ',';
  for (const HowName& name : kHowNames) {
    if (name.how != end.how) continue;
    line += name.word;
    if (name.hasValue) {
      line += ' ';
      line += std::to_string(end.value);
    }
  }
  return line;
}

std::optional<VisitEnd> parseVisitEndLine(std::string_view line) {
  // The last one counts, since a name may hold ",end," itself, while nothing the writer puts after
  // the real one does.
  const std::size_t word = line.rfind(kEndWord);
  if (word == std::string_view::npos) return std::nullopt;
  const std::optional<UsageLineView> use = parseUsageLine(line.substr(0, word));
  if (!use) return std::nullopt;
  const std::string_view rest = line.substr(word + kEndWord.size());
  const std::size_t comma = rest.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  VisitEnd end;
  if (!decimal(rest.substr(0, comma), 999999999, end.seconds)) return std::nullopt;
  const std::string_view how = rest.substr(comma + 1);
  for (const HowName& name : kHowNames) {
    if (!how.starts_with(name.word)) continue;
    const std::string_view after = how.substr(name.word.size());
    long value = 0;
    // A word with a value needs one blank and a number up to 255, a word without one must end the
    // line: "exit 256", "exit" and "hangup 1" are all refused.
    if (name.hasValue ? !(after.starts_with(' ') && decimal(after.substr(1), 255, value))
                      : !after.empty())
      return std::nullopt;
    end.how = name.how;
    end.value = static_cast<int>(value);
    end.ended.moment = momentOf(*use);
    end.ended.door = use->door;
    end.ended.node = Text(use->node);
    end.ended.caller = callerOfField(use->callerField);
    return end;
  }
  return std::nullopt;
}

Text callerField(std::string_view caller) {
  Text field;
  field.reserve(caller.size());
  for (const char byte : caller) {
    const auto code = static_cast<unsigned char>(byte);
    if (!needsEscape(code)) {
      field += byte;
      continue;
    }
    // Always two digits, so the reader knows where the escape ends: a quote, 0x22, becomes \x22,
    // and a line feed \x0A.
    field += "\\x";
    field += kHexDigits[code >> 4];
    field += kHexDigits[code & 0x0F];
  }
  return field;
}

Text callerOfField(std::string_view field) {
  Text caller;
  caller.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    // What is no whole escape is copied as it stands, so this never fails: \x5C gives 5 * 16 + 12
    // = 92, the backslash, but \y41 stays four characters.
    if (field[i] == '\\' && i + 3 < field.size()) {
      const int high = hexValue(field[i + 2]);
      const int low = hexValue(field[i + 3]);
      if (field[i + 1] == 'x' && high >= 0 && low >= 0) {
        caller += static_cast<char>(high << 4 | low);
        i += 3;
        continue;
      }
    }
    caller += field[i];
  }
  return caller;
}

UseMoment momentOf(const UsageLineView& use) {
  using namespace std::chrono;
  return local_days{days{use.day}} + hours{use.hour} + minutes{use.minute} + seconds{use.second};
}

UseMoment momentOf(ClockReading reading) {
  // Floor rounds down before 1970 too, where a cast would round towards zero and give the next
  // second.
  return std::chrono::floor<std::chrono::seconds>(reading);
}

std::optional<UsageLineView> parseUsageLine(std::string_view line) {
  UsageDayCache cache;
  return parseUsageLine(line, cache);
}

std::optional<UsageLineView> parseUsageLine(std::string_view line, UsageDayCache& cache) {
  // "YYYY-MM-DD,HH:MM:SS," is 20 bytes; a door digit, two commas and the quotes follow.
  constexpr std::size_t kStampLength = 20;
  constexpr std::size_t kDateLength = 10;
  // The shortest line has 25 bytes, with a one-digit door, no node and an empty name; the fixed
  // positions read below rely on that. The longest has 4094, which with CR LF makes 4096.
  if (line.size() < kStampLength + 5 || line.size() + 2 > kLongestHistoryLine) return std::nullopt;
  UsageLineView view;
  if (line[10] != ',' || line[13] != ':' || line[16] != ':' || line[19] != ',' ||
      !fixedDigits(line, 11, 2, view.hour) || !fixedDigits(line, 14, 2, view.minute) ||
      !fixedDigits(line, 17, 2, view.second) || view.hour > 23 || view.minute > 59 ||
      view.second > 59)
    return std::nullopt;
  // The same ten bytes have passed the checks below before, so a hit skips them along with the
  // calendar.
  if (!cache.known ||
      line.compare(0, kDateLength, std::string_view(cache.date, kDateLength)) != 0) {
    int year = 0, month = 0, day = 0;
    if (line[4] != '-' || line[7] != '-' || !fixedDigits(line, 0, 4, year) ||
        !fixedDigits(line, 5, 2, month) || !fixedDigits(line, 8, 2, day))
      return std::nullopt;
    const std::optional<Date> date = calendarDate(year, month, day);
    if (!date) return std::nullopt;
    // Stored only once the date has proved real, so a bad date neither enters the cache nor drives
    // out the last good one.
    line.copy(cache.date, kDateLength);
    cache.day = dayNumber(*date);
    cache.known = true;
  }
  std::size_t at = kStampLength;
  std::string_view door;
  if (!digitsToComma(line, at, kMostDoorDigits, door) || door.empty()) return std::nullopt;
  if (!digitsToComma(line, at, kMostNodeDigits, view.node)) return std::nullopt;
  // Two bytes are required so that one quote cannot serve as both the opening and the closing one.
  if (at + 2 > line.size() || line[at] != '"' || line.back() != '"') return std::nullopt;
  view.callerField = line.substr(at + 1, line.size() - at - 2);
  if (!validCallerField(view.callerField)) return std::nullopt;
  for (const char digit : door) view.door = view.door * 10 + (digit - '0');
  view.day = cache.day;
  return view;
}

std::optional<int> usageHeadingFormat(std::string_view line) {
  if (!line.starts_with(kHeadingStart)) return std::nullopt;
  const std::size_t words = line.find(kFormatWords);
  if (words == std::string_view::npos) return std::nullopt;
  int format = 0;
  std::size_t at = words + kFormatWords.size();
  // A heading that stops right after "format " names none. If something other than a digit
  // follows, the result is 0.
  if (at >= line.size()) return std::nullopt;
  for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at) {
    // Tested before the multiplication, so the number stays at 1000009 or less and cannot overflow
    // an int.
    if (format > 100000) return std::nullopt;
    format = format * 10 + (line[at] - '0');
  }
  return format;
}

}  // namespace zel
