#include "menu/menu_writer.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "bbsinput/display_settings.h"
#include "database/digit_bytes.h"
#include "database/door_database.h"
#include "database/door_layout.h"
#include "database/door_record.h"
#include "foundation/files/text_file_writer.h"
#include "foundation/run_error.h"
#include "foundation/text/date_time_text.h"
#include "foundation/text/number_text.h"
#include "host/clock.h"
#include "menu/bulletins.h"
#include "menu/dialect_table.h"
#include "menu/dialect_texts.h"
#include "menu/menu_layout.h"
#include "menu/sauce_record.h"
#include "menu/top_doors.h"
#include "menu/utf8_twin.h"

namespace zel {
namespace {

// The menu file being written, and its UTF-8 twin where there is one. For an ANSI
// file it also counts what the record at its end gives: the bytes and the CR LF
// pairs, wherever they stand.
class MenuOutput {
 public:
  MenuOutput(TextFileWriter& file, bool counted, TextFileWriter* twin)
      : file_(file), counted_(counted), twin_(twin) {}

  void write(const Text& text) {
    file_.write(text);
    if (twin_ != nullptr) twin_->write(inTwin(text));
    if (counted_) count(text);
  }
  void writeLine(const Text& text) {
    file_.writeLine(text);
    if (twin_ != nullptr) twin_->writeLine(inTwin(text));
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

  const Text& inTwin(const Text& text) {
    twinText_.clear();
    converter_.convert(text, twinText_);
    return twinText_;
  }

  TextFileWriter& file_;
  bool counted_;
  TextFileWriter* twin_;
  Utf8TwinConverter converter_;
  Text twinText_;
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
                const MenuLayout& layout, StatusDisplay& display, TopDoors* topDoors) {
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
    if (isDeletedDoor(doorText)) {
      if (topDoors != nullptr) topDoors->countDeleted(doorText);
      continue;
    }
    layout.doorRow(doorNumber, doorText, row);  // a record too short to decode: empty fields
    menu.writeLine(row.text);
    if (topDoors != nullptr) topDoors->offer(static_cast<long>(doorNumber), doorText);
    if (++rowsOnPage < kRowsPerPage) continue;
    rowsOnPage = 0;
    menu.writeLine(layout.bottomBorder());
    if (!layout.pauseLine().empty()) menu.writeLine(layout.pauseLine());
    writeLines(menu, layout.pageHeader());
  }
  menu.writeLine(layout.bottomBorder());
}

}  // namespace

double openForPass(DoorDatabase& database, const Text& zelDirectory) {
  const Text databaseFile = databasePath(zelDirectory);
  return workingOnFile(databaseFile, [&] {
    // Held as a run holds it, so that the pass agrees with every use counted before.
    database.openLockedWhole(databaseFile);
    return headerRecordCount(Text(database.readRecordText(door_layout::kHeaderRecordNumber)));
  });
}

void writeMenu(DoorDatabase& database, const Configuration& configuration, Dialect dialect,
               StatusDisplay& display, const DisplayTargets& targets) {
  const WrittenNames& written = targets.written();
  targets.refuse({"menu", configuration.menuFile});
  // The usage update has read the header and its records into the block, and
  // holds them all until the new menu is in place: of several simultaneous runs
  // the last to finish publishes a menu with every completed use in it, and a
  // usage update on another node is seen whole or not at all.
  const double recordCount =
      headerRecordCount(Text(database.readRecordText(door_layout::kHeaderRecordNumber)));

  // The menu, its twin and the top list are replaced in one or two directories:
  // one sync of each makes all their names last.
  const SharedDirectorySync directorySync;
  const ClockReading now = readClock();
  const DisplayWords words = displayWords(configuration.namedSettings);
  const BulletinFiles bulletins = bulletinFiles(configuration.namedSettings);
  std::optional<TopDoors> topDoors;
  if (!bulletins.path(Bulletin::kTopDoors).empty())
    topDoors.emplace(static_cast<std::size_t>(bulletins.topSize));

  // A failure from here on abandons the replacement: callers keep the old menu.
  workingOnFile(configuration.menuFile, [&] {
    TextFileWriter file;
    file.openForReplacement(configuration.menuFile, TextFileWriter::InPlace::kAllowed, written);
    const bool ansi = dialectRow(dialect).ansiArt;
    TextFileWriter twin;
    Text twinPath = ansi && words.utf8Twin != Utf8Twin::kNone
                        ? utf8TwinPath(configuration.menuFile, words.utf8Twin)
                        : Text();
    if (!twinPath.empty() && !targets.mayWrite({"menu", twinPath, true})) twinPath.clear();
    if (!twinPath.empty())
      twin.openForReplacement(twinPath, TextFileWriter::InPlace::kAllowed, written);
    MenuOutput menu(file, ansi, twin.isOpen() ? &twin : nullptr);
    menu.write(fileStart(dialect));
    writeDoors(menu, database, recordCount, MenuLayout(configuration, dialect, now), display,
               topDoors ? &*topDoors : nullptr);
    // An ANSI file ends as ANSI art does, so that viewers and boards know its width.
    if (ansi)
      file.write(kEndOfFile +
                 sauceRecord(yearMonthDayText(dateOf(now)), menu.bytes(), menu.lines()));
    file.close();
    if (twin.isOpen()) workingOnFile(twinPath, [&] { twin.close(); });
    // Under the same locks as the menu, so that the last run to finish leaves both.
    if (topDoors)
      writeTopDoorsBulletin({"top-doors", bulletins.path(Bulletin::kTopDoors)}, targets,
                            BulletinPages(configuration, dialect), topDoors->ranked(), std::nullopt,
                            now);
  });
}

void writeMenu(const Text& zelDirectory, const Configuration& configuration, Dialect dialect,
               StatusDisplay& display) {
  DoorDatabase database;
  openForPass(database, zelDirectory);
  const DisplayTargets targets(zelDirectory, configuration);
  writeMenu(database, configuration, dialect, display, targets);
  database.close();
  targets.refuseKept();
}

}  // namespace zel
