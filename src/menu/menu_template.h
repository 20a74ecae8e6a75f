// The doors menu drawn from the sysop's template (MENU-TEMPLATE, display_template.h):
// a row for each door, with the fields
//
//   {door}         the door's number
//   {description}  its description, without the blanks after it
//   {user}         the last user, made harmless as in the built-in menu
//   {count}        times used
//   {time} {date}  the last use, "hh:mm" and "mm-dd" ("mm-dd-yyyy" with YEAR=ON)
//   {year}         the year of the last use
//
// and in every line {title}, {credit} (the two title lines' words), {made} (the
// moment the menu is written), {total} (the uses of every listed door), {page}
// and {pages}.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "bbsinput/configuration.h"
#include "bbsinput/dialect.h"
#include "foundation/text/text.h"
#include "host/clock.h"
#include "menu/display_template.h"

namespace zel {

// The fields a menu template may hold, with `configuration`'s words.
std::vector<TemplateFieldName> menuTemplateFields(const Configuration& configuration,
                                                  Dialect dialect);

// The menu template that `configuration` names, read and checked; nothing
// without a MENU-TEMPLATE line. Throws readDisplayTemplate's RunErrors.
std::optional<DisplayTemplate> readMenuTemplate(const Configuration& configuration,
                                                Dialect dialect);

// The rows of a templated menu, door by door as a pass visits them.
class MenuTemplateRows {
 public:
  MenuTemplateRows(const Configuration& configuration, Dialect dialect, const ClockReading& now);

  // The door `doorNumber` with its ZEL.DAT text (fields empty where it is too
  // short to decode); a deleted door is not offered.
  void add(long doorNumber, std::string_view doorText);

  // The menu's lines, ROWS-PER-PAGE rows a page with the dialect's pause line
  // between pages.
  std::vector<Text> lines(const DisplayTemplate& menuTemplate) const;

 private:
  Dialect dialect_;
  bool blankNeverUsed_;
  bool fourDigitYear_;
  ClockReading now_;
  std::size_t rowsPerPage_;
  DisplayTemplate::Values page_;
  std::vector<DisplayTemplate::Values> rows_;
  std::uint64_t total_ = 0;
};

}  // namespace zel
