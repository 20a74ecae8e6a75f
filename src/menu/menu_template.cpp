/*
 * Turns the doors of a pass into the values that fill the sysop's menu template. The template is
 * read and checked against the table of field names and lengths, whose order must be that of
 * MenuField, since values are found by position. MenuTemplateRows sets the values common to the
 * whole menu when it is constructed, then collects one row per door and the running total. The
 * lines are asked for last, once every door has been added, because the total stands in them.
 */
#include "menu/menu_template.h"

#include <string>

#include "bbsinput/display_settings.h"
#include "database/door_layout.h"
#include "database/door_record.h"
#include "foundation/text/date_time_text.h"
#include "menu/colour_codes.h"
#include "menu/dialect_texts.h"
#include "menu/display_safe_name.h"
#include "menu/last_use_year.h"

namespace zel {
namespace {

// The fields in the order of their values.
enum MenuField : std::size_t {
  kDoor,
  kDescription,
  kUser,
  kCount,
  kTime,
  kDate,
  kYear,
  kTitle,
  kCredit,
  kMade,
  kTotal,
  // Stays last, so that it equals the number of fields and gives each list of values its size.
  kFieldCount
};

constexpr std::size_t kMadeLength = 16;   // "mm-dd-yyyy hh:mm"
constexpr std::size_t kTotalDigits = 15;  // every door at the most uses a count can hold

Text withoutTrailingBlanks(Text text) {
  // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // text goes.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// `line` without the code both title lines begin with.
Text titleWords(Dialect dialect, const Text& line) {
  const Text start = titleLineStart(dialect);
  return line.starts_with(start) ? line.substr(start.size()) : line;
}

Text shownTitle(Dialect dialect, const DisplayWords& words) {
  return words.title ? dialectCode(dialect, *words.title)
                     : titleWords(dialect, titlePrefix(dialect));
}

Text shownCredit(Dialect dialect, const DisplayWords& words) {
  return words.credit ? dialectCode(dialect, *words.credit)
                      : titleWords(dialect, creditLine(dialect));
}

Text fourDigits(int value) {
  Text digits = std::to_string(value);
  // 0 becomes "0000". The comparison comes first because the subtraction is unsigned and would
  // wrap for more than four digits.
  return Text(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
}

}  // namespace

std::vector<TemplateFieldName> menuTemplateFields(const Configuration& configuration,
                                                  Dialect dialect) {
  const DisplayWords words = displayWords(configuration.namedSettings);
  // The numbers are the longest each value can be: the date has 10 for "mm-dd-yyyy", even when
  // YEAR is off and 5 would do. The two title lines are already known, so their real lengths are
  // given.
  return {
      {"door", true, 4},
      {"description", true, static_cast<std::size_t>(door_layout::kDescriptionWidth)},
      {"user", true, static_cast<std::size_t>(door_layout::kLastUserWidth)},
      {"count", true, 6},
      {"time", true, 5},
      {"date", true, 10},
      {"year", true, 4},
      {"title", false, shownTitle(dialect, words).size()},
      {"credit", false, shownCredit(dialect, words).size()},
      {"made", false, kMadeLength},
      {"total", false, kTotalDigits},
  };
}

std::optional<DisplayTemplate> readMenuTemplate(const Configuration& configuration,
                                                Dialect dialect) {
  const DisplayWords words = displayWords(configuration.namedSettings);
  if (words.menuTemplate.empty()) return std::nullopt;
  return readDisplayTemplate(words.menuTemplate, menuTemplateFields(configuration, dialect));
}

MenuTemplateRows::MenuTemplateRows(const Configuration& configuration, Dialect dialect,
                                   const ClockReading& now)
    : dialect_(dialect), now_(now) {
  const DisplayWords words = displayWords(configuration.namedSettings);
  blankNeverUsed_ = words.blankNeverUsed;
  fourDigitYear_ = words.fourDigitYear;
  rowsPerPage_ = static_cast<std::size_t>(words.rowsPerPage);
  // The door fields stay empty here, and so does kTotal until lines() fills it in.
  page_.resize(kFieldCount);
  page_[kTitle] = shownTitle(dialect, words);
  page_[kCredit] = shownCredit(dialect, words);
  page_[kMade] = monthDayText(dateOf(now), true) + " " + minuteText(timeOfDayOf(now));
}

void MenuTemplateRows::add(long doorNumber, std::string_view doorText) {
  // The row is added before the text is decoded, so a door too short to decode still shows its
  // number, with its other fields empty.
  DisplayTemplate::Values& row = rows_.emplace_back(kFieldCount);
  row[kDoor] = std::to_string(doorNumber);
  DoorRecord fields;
  if (!decodeDoor(doorText, fields)) return;
  row[kDescription] = withoutTrailingBlanks(fields.description);
  // The safe name is written over blanks of the same length, so the trimming comes afterwards.
  Text user(fields.lastUser.size(), ' ');
  placeDisplaySafeName(user.data(), fields.lastUser, displaySafeNameBytes(dialect_));
  row[kUser] = withoutTrailingBlanks(user);
  const std::uint32_t timesUsed = timesUsedValue(doorText);
  total_ += timesUsed;
  // Leaves the count, time, date and year empty. The total has lost nothing, as this door adds 0.
  if (timesUsed == 0 && blankNeverUsed_) return;
  row[kCount] = fields.timesUsed;
  row[kTime] = fields.lastTime;
  // The layout's positions count from 1. The cast keeps a byte above 127 from turning negative.
  const auto byteAt = [doorText](int position) {
    return static_cast<unsigned char>(doorText[static_cast<std::size_t>(position - 1)]);
  };
  const int year =
      lastUseYear(now_, byteAt(door_layout::kMonthPosition), byteAt(door_layout::kDayPosition),
                  byteAt(door_layout::kHourPosition), byteAt(door_layout::kMinutePosition));
  row[kYear] = fourDigits(year);
  // Needs kYear set just above: "12-31" and "2025" give "12-31-2025".
  row[kDate] = fourDigitYear_ ? fields.lastDate + "-" + row[kYear] : fields.lastDate;
}

std::vector<Text> MenuTemplateRows::lines(const DisplayTemplate& menuTemplate) const {
  // Works on a copy, so the stored values stay as they were and a second call gives the same
  // lines.
  DisplayTemplate::Values page = page_;
  page[kTotal] = std::to_string(total_);
  return menuTemplate.lines(
      page, rows_.size(), [this](std::size_t row) { return rows_[row]; }, rowsPerPage_,
      pauseLine(dialect_));
}

}  // namespace zel
