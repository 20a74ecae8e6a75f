/*
 * Puts a bulletin's lines together as bytes and replaces the display file with them, if the
 * targets allow it. For an ANSI dialect a SAUCE record is added at the end, and a UTF-8 twin can
 * be written after the main file. The body is built once and kept without the record, because the
 * twin is converted from the body alone.
 */
#include "menu/bulletin_file.h"

#include <cstdint>

#include "foundation/files/text_file_writer.h"
#include "foundation/run_error.h"
#include "foundation/text/date_time_text.h"
#include "menu/dialect_table.h"
#include "menu/dialect_texts.h"
#include "menu/sauce_record.h"
#include "menu/utf8_twin.h"

namespace zel {
namespace {

constexpr char kCrLf[] = "\r\n";

std::uint32_t crLfPairs(const Text& text) {
  std::uint32_t pairs = 0;
  // The search goes on two bytes further, past the pair just found: "a\r\n\r\n" counts as 2.
  for (std::size_t at = text.find(kCrLf); at != Text::npos; at = text.find(kCrLf, at + 2)) ++pairs;
  return pairs;
}

// The file start and the lines: what a board shows.
Text bulletinBody(Dialect dialect, const std::vector<Text>& lines) {
  Text body = fileStart(dialect);
  for (const Text& line : lines) body.append(line).append(kCrLf);
  return body;
}

Text withRecord(Text body, Dialect dialect, const Text& title, const ClockReading& now) {
  if (!dialectRow(dialect).ansiArt) return body;
  // Size and line count are taken from the body alone, before the end-of-file byte is added: a
  // body of "ab\r\n" is recorded with 4 bytes and 1 pair.
  const Text record = sauceRecord(yearMonthDayText(dateOf(now)),
                                  static_cast<std::uint32_t>(body.size()), crLfPairs(body), title);
  return body + kEndOfFile + record;
}

}  // namespace

Text bulletinBytes(Dialect dialect, const std::vector<Text>& lines, const Text& title,
                   const ClockReading& now) {
  return withRecord(bulletinBody(dialect, lines), dialect, title, now);
}

void replaceDisplayFile(const Text& path, const Text& bytes, const WrittenNames& written) {
  workingOnFile(path, [&] {
    // Most runs leave the top list as it was: its doors' counts and shares change
    // only when a listed door is used, or the total enough to move a share.
    if (holdsAlready(path, bytes, written)) return;
    TextFileWriter file;
    file.openForReplacement(path, TextFileWriter::InPlace::kAllowed, written);
    file.write(bytes);
    file.close();
  });
}

bool writeBulletinFile(const DisplayTarget& file, const DisplayTargets& targets, Dialect dialect,
                       const std::vector<Text>& lines, const Text& title, Utf8Twin twin,
                       const ClockReading& now) {
  // Nothing has been built or written yet when the file is turned down, and its twin is not tried
  // either.
  if (!targets.mayWrite(file)) return false;
  const Text body = bulletinBody(dialect, lines);
  replaceDisplayFile(file.path, withRecord(body, dialect, title, now), targets.written());
  if (!dialectRow(dialect).ansiArt || twin == Utf8Twin::kNone) return true;
  const DisplayTarget twinFile{file.setting, utf8TwinPath(file.path, twin), true};
  // Still true, since the result speaks of the main file, which is written by now.
  if (!targets.mayWrite(twinFile)) return true;
  Text twinBytes;
  Utf8TwinConverter converter;
  converter.convert(body, twinBytes);
  // If this throws, the main file has already been replaced and stays so.
  replaceDisplayFile(twinFile.path, twinBytes, targets.written());
  return true;
}

}  // namespace zel
