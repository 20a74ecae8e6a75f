#include "menu/menu_writer.h"

#include <cmath>
#include <cstdint>

#include "database/door_database.h"
#include "database/door_layout.h"
#include "database/door_record.h"
#include "foundation/number_text.h"
#include "foundation/text_file_writer.h"
#include "menu/dialect_texts.h"
#include "menu/menu_layout.h"

namespace zel {
namespace {

void writeLines(TextFileWriter& menu, const std::vector<Text>& lines) {
  for (const Text& line : lines) menu.writeLine(line);
}

// Every door below the record count, sixteen rows a page; deleted doors take no
// row. The spinner turns once per record visited, the visit that ends the pass
// included.
void writeDoors(TextFileWriter& menu, DoorDatabase& database, double recordCount,
                const MenuLayout& layout, StatusDisplay& display) {
  float doorNumber = 0;
  int rowsOnPage = 0;
  // One record and one row for every door: their texts keep their storage.
  DoorRecord fields;
  Text row;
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
    const Text doorText = database.readText(static_cast<std::int32_t>(doorNumber) + 1);
    if (isDeletedDoor(doorText)) continue;
    decodeDoor(doorText, fields);  // a record too short to decode shows empty fields
    layout.doorRow(doorNumber, fields, row);
    menu.writeLine(row);
    if (++rowsOnPage < kRowsPerPage) continue;
    rowsOnPage = 0;
    menu.writeLine(layout.bottomBorder());
    menu.writeLine(layout.pauseLine());
    writeLines(menu, layout.pageHeader());
  }
  menu.writeLine(layout.bottomBorder());
}

}  // namespace

void writeMenu(const Text& zelDirectory, const Configuration& configuration, Dialect dialect,
               Text& currentFileName, StatusDisplay& display) {
  const Text databaseFile = databasePath(zelDirectory);
  currentFileName = databaseFile;
  DoorDatabase database;
  // The usage update has just found it; the menu never creates a database.
  database.open(databaseFile, RecordFile::Missing::kRefuse);
  // Held until the new menu is in place, so that of several simultaneous runs the
  // last to finish publishes a menu with every completed use in it.
  database.lockRecord(door_layout::kHeaderRecordNumber);
  const double recordCount = database.recordCount();
  // Every door the pass lists, locked at once for the pass rather than one by one
  // (two calls to the host a door cost more than the rest of the pass): a usage
  // update on another node is seen whole or not at all, and waits for the pass.
  if (recordCount > 1) {
    database.lockRecords(doorRecordNumber(1), roundToInt32(std::ceil(recordCount)) - 1);
  }

  currentFileName = configuration.menuFile;
  // A failure from here on abandons the replacement: callers keep the old menu.
  TextFileWriter menu;
  menu.openForReplacement(configuration.menuFile);
  menu.write(kClearScreenCode);
  writeDoors(menu, database, recordCount, MenuLayout(configuration, dialect), display);
  menu.close();
  database.close();
}

}  // namespace zel
