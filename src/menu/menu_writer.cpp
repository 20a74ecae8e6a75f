#include "menu/menu_writer.h"

#include <cmath>
#include <cstdint>

#include "database/digit_bytes.h"
#include "database/door_database.h"
#include "database/door_layout.h"
#include "database/door_record.h"
#include "foundation/date_time_text.h"
#include "foundation/number_text.h"
#include "foundation/run_error.h"
#include "foundation/text_file_writer.h"
#include "menu/dialect_texts.h"
#include "menu/menu_layout.h"
#include "menu/sauce_record.h"

namespace zel {
namespace {

// The menu file being written. For an ANSI file it also counts what the record at
// its end gives: the bytes and the CR LF pairs, wherever they stand.
class MenuOutput {
 public:
  MenuOutput(TextFileWriter& file, bool counted) : file_(file), counted_(counted) {}

  void write(const Text& text) {
    file_.write(text);
    if (counted_) count(text);
  }
  void writeLine(const Text& text) {
    file_.writeLine(text);
    if (!counted_) return;
    count(text);
    bytes_ += 2;
    ++lines_;
    afterCarriageReturn_ = false;
  }
  std::uint32_t bytes() const { return bytes_; }
  std::uint32_t lines() const { return lines_; }

 private:
  void count(const Text& text) {
    if (text.empty()) return;
    bytes_ += static_cast<std::uint32_t>(text.size());
    if (afterCarriageReturn_ && text.front() == '\n') ++lines_;
    for (std::size_t at = text.find('\n', 1); at != Text::npos; at = text.find('\n', at + 1))
      if (text[at - 1] == '\r') ++lines_;
    afterCarriageReturn_ = text.back() == '\r';
  }

  TextFileWriter& file_;
  bool counted_;
  std::uint32_t bytes_ = 0;
  std::uint32_t lines_ = 0;
  bool afterCarriageReturn_ = false;
};

void writeLines(MenuOutput& menu, const std::vector<Text>& lines) {
  for (const Text& line : lines) menu.writeLine(line);
}

// Every door below the record count, sixteen rows a page; deleted doors take no
// row. The spinner turns once per record visited, the visit that ends the pass
// included.
void writeDoors(MenuOutput& menu, DoorDatabase& database, double recordCount,
                const MenuLayout& layout, StatusDisplay& display) {
  // The pass holds the locks of every record it reads, so they are read in blocks.
  const std::int32_t lastRecord = roundToInt32(std::ceil(recordCount));
  float doorNumber = 0;
  int rowsOnPage = 0;
  // One row for every door: its fixed pieces stay in place.
  DoorRow row;
  writeLines(menu, layout.pageHeader());
  for (;;) {
    display.spinnerStep();
    doorNumber += 1;
    // The record after the last door is never listed, so it is not read either:
    // whatever lies there cannot break the menu.
    if (!(static_cast<double>(doorNumber) < recordCount)) break;
    // The door numbers are whole and far below 2^24, where a float holds every whole
    // number, so the door's record is plainly the next one: doorRecordNumber's
    // rounding would give the same.
    const std::string_view doorText =
        database.readTextInBlock(static_cast<std::int32_t>(doorNumber) + 1, lastRecord);
    if (isDeletedDoor(doorText)) continue;
    layout.doorRow(doorNumber, doorText, row);  // a record too short to decode: empty fields
    menu.writeLine(row.text);
    if (++rowsOnPage < kRowsPerPage) continue;
    rowsOnPage = 0;
    menu.writeLine(layout.bottomBorder());
    if (!layout.pauseLine().empty()) menu.writeLine(layout.pauseLine());
    writeLines(menu, layout.pageHeader());
  }
  menu.writeLine(layout.bottomBorder());
}

}  // namespace

void writeMenu(DoorDatabase& database, const Configuration& configuration, Dialect dialect,
               StatusDisplay& display, const WrittenNames& written) {
  // The usage update has read the header and its records into the block, and
  // holds them all until the new menu is in place: of several simultaneous runs
  // the last to finish publishes a menu with every completed use in it, and a
  // usage update on another node is seen whole or not at all.
  const double recordCount =
      headerRecordCount(Text(database.readRecordText(door_layout::kHeaderRecordNumber)));

  // A failure from here on abandons the replacement: callers keep the old menu.
  workingOnFile(configuration.menuFile, [&] {
    TextFileWriter file;
    file.openForReplacement(configuration.menuFile, TextFileWriter::InPlace::kAllowed, written);
    const bool ansi = dialect == Dialect::kAnsi;
    MenuOutput menu(file, ansi);
    menu.write(fileStart(dialect));
    writeDoors(menu, database, recordCount, MenuLayout(configuration, dialect), display);
    // An ANSI file ends as ANSI art does, so that viewers and boards know its width.
    if (ansi)
      file.write(kEndOfFile + sauceRecord(currentYearMonthDayText(), menu.bytes(), menu.lines()));
    file.close();
    database.close();
  });
}

void writeMenu(const Text& zelDirectory, const Configuration& configuration, Dialect dialect,
               StatusDisplay& display) {
  const Text databaseFile = databasePath(zelDirectory);
  workingOnFile(databaseFile, [&] {
    DoorDatabase database;
    // Held as a run holds it, so that the menu agrees with every use counted before.
    database.openLockedWhole(databaseFile);
    writeMenu(database, configuration, dialect, display);
  });
}

}  // namespace zel
