/*
 * Tells from ZEL.CFG and the state of the disk how the doors menu would fare in a run, and words
 * each outcome as a finding on "menu". One half judges the file, from its name and directory down
 * to whether a new file can be renamed over it. The other half has the menu's own layout code make
 * the header and the rows in memory, so a failure there is the failure a run would meet. Both
 * halves stop at their first problem, and neither needs the other to have gone first.
 */
#include "setup/check/check_menu.h"

#include <optional>

#include "bbsinput/dialect.h"
#include "database/door_record.h"
#include "foundation/files/text_file_writer.h"
#include "foundation/run_error.h"
#include "host/clock.h"
#include "host/host_file.h"
#include "menu/colour_codes.h"
#include "menu/menu_layout.h"
#include "menu/title_lines.h"
#include "setup/unicode_bridge.h"
#include "setup/whole_file.h"

namespace zel {
namespace {

// A host path as the findings show it: it may come from ZEL.CFG, so as CP437.
Text shown(const std::string& hostPath) { return utf8FromCp437(hostPath); }

// Begins with a space because it follows the menu's path in the warning below; the fix is put
// after it.
const Text kInPlace =
    " in place. No write can make that whole for a caller reading it at that moment, who "
    "may see old and new rows mixed, or the menu cut short where it grows; a run killed "
    "meanwhile leaves it cut until the next run.";

}  // namespace

// Adds exactly one finding, whichever way it ends. The tests go from the name outwards and each
// relies on those before it, so their order matters.
void checkMenuFile(const Configuration& configuration, const Text& directory, CheckReport& report) {
  const Text& menu = configuration.menuFile;
  auto add = [&report](FindingLevel level, const Text& text) { report.add("menu", level, text); };
  if (menu.empty()) {
    add(FindingLevel::kProblem,
        "line 2 of ZEL.CFG, the menu file, is empty: a run stops with error 52. zel-setup config " +
            directory + " menu PATH names it.");
    return;
  }
  std::string hostPath;
  // hostPath is filled in only when the lambda gets through, so nothing below may use it after a
  // failure here.
  if (const auto failure = failureOf([&] { hostPath = hostPathOf(menu); }, menu)) {
    add(FindingLevel::kProblem, "line 2 of ZEL.CFG, \"" + utf8FromCp437(menu) +
                                    "\": " + failure->message + "; a run stops with error " +
                                    std::to_string(failure->code) + ".");
    return;
  }
  const std::string parent = directoryOf(hostPath);
  const PathKind kind = pathKind(hostPath);
  if (pathKind(parent) != PathKind::kDirectory) {
    add(FindingLevel::kProblem,
        "the menu's directory " + shown(parent) +
            " does not exist: a run records the use, then stops with error 76 without a menu. "
            "Create the directory, or name another menu file: zel-setup config " +
            directory + " menu PATH.");
    return;
  }
  // A missing menu passes this test: a run can make one, if the directory lets it.
  if (kind == PathKind::kDirectory || kind == PathKind::kOther) {
    add(FindingLevel::kProblem,
        shown(hostPath) +
            " is not an ordinary file (a directory, FIFO, device or socket): a run leaves it "
            "alone and stops with error 75. Name a file: zel-setup config " +
            directory + " menu PATH.");
    return;
  }
  // Has to come before the test for replacing. A rename asks leave of the directory and not of the
  // file, so a read-only menu in a writable directory could otherwise be reported as fine.
  if (kind == PathKind::kRegularFile && checkWritable(hostPath) != 0) {
    add(FindingLevel::kProblem,
        "zel cannot write " + shown(hostPath) +
            " (it is read-only, or another user's): a run records the use, then stops with "
            "error 75, and callers see the old menu. Let the user that runs zel write it, or "
            "remove it and zel makes a new one.");
    return;
  }
  // As the menu writer goes about it: a new file beside the menu (where every link
  // points), renamed over it; where none can be made there, the menu in place.
  const std::string replaced = replacedFileOf(menu);
  const std::string temporary = replacementTemporaryOf(menu);
  const PathKind left = pathKind(temporary);
  // A leftover regular file that can be written does not count as in the way; a directory of that
  // name does.
  const bool inTheWay = left == PathKind::kDirectory ||
                        (left == PathKind::kRegularFile && checkWritable(temporary) != 0);
  // With no menu yet, leave to write in the directory is enough. An existing one is asked about
  // separately, since a rename over a file can be refused where making a new one is not, as in a
  // sticky directory.
  const bool replaceable = kind == PathKind::kMissing ? checkWritable(directoryOf(replaced)) == 0
                                                      : mayReplaceInDirectory(replaced);
  // When both obstacles hold, the leftover file is the one named. The fix below turns on the same
  // test, so reason and fix stay a pair.
  const Text why =
      inTheWay ? shown(temporary) +
                     ", left there by another user (or no file), "
                     "is in the way of the new menu"
               : "the menu's directory " + shown(directoryOf(replaced)) + " takes no new file";
  const Text fix =
      inTheWay ? "Remove it (rm " + shown(temporary) + ")."
               : "Let the user that runs zel create files in " + shown(directoryOf(replaced)) + ".";
  if (replaceable && !inTheWay) {
    add(FindingLevel::kOk,
        shown(hostPath) + ", written whole beside itself and renamed into place on every run.");
  } else if (kind == PathKind::kRegularFile) {
    // Only a warning, because this file has already passed the test for writing: the menu still
    // gets written.
    add(FindingLevel::kWarning,
        why + ", so zel rewrites " + shown(hostPath) + kInPlace + " " + fix);
  } else {
    // Only a missing menu comes this far, as directories and other kinds returned above.
    add(FindingLevel::kProblem, why + " and " + shown(hostPath) +
                                    " is not there to rewrite: a run records the use, then "
                                    "stops with error 75. " +
                                    fix);
  }
}

// Adds one finding at most, and none when all lines fit.
void checkMenuLines(const Configuration& configuration, const std::vector<Text>& doorTexts,
                    const Text& directory, CheckReport& report) {
  const Dialect dialect = dialectFor(configuration);
  // The sysop's title and credit are lines of their own; the codes reach every line.
  const DisplayWords words = displayWords(configuration.namedSettings);
  const Configuration coded = withCodesInDialectForm(configuration, dialect);
  // Chooses the wording only. Whether there is a finding at all is decided by the layout's failure
  // further down.
  const bool titleTooLong =
      firstTitleLine(dialect, words, coded.titleCode).size() > kMaxTextLength ||
      secondTitleLine(dialect, words).size() > kMaxTextLength;
  // Made ahead of need because two places may report it: the header and the rows.
  const Text tooLong =
      Text(titleTooLong ? "the TITLE or CREDIT line of ZEL.CFG makes a line"
                        : "the display codes of ZEL.CFG make lines") +
      " of the menu of " + std::to_string(MenuLayout::longestLine(configuration, dialect)) +
      " characters, more than the " + std::to_string(kMaxTextLength) +
      " a line can hold: a run records the use, then stops with error 5. " +
      (titleTooLong ? "Shorten the title or the credit" : "Shorten the longest codes") +
      " (zel-setup config " + directory + " shows them).";
  std::optional<MenuLayout> layout;
  // The optional lets the layout be built inside the lambda and live on for the rows; past this
  // block it surely holds a value.
  if (failureOf([&] { layout.emplace(configuration, dialect, readClock()); },
                configuration.menuFile)) {
    report.add("menu", FindingLevel::kProblem, tooLong);
    return;
  }
  // Every row the pass makes, as it makes them: a row too long for its codes, or
  // a count too large for its column, stops it.
  DoorRow row;
  // Doors count from 1 and the vector from 0, so doorTexts[0] is door 1. A deleted door is passed
  // over but keeps its number: with door 2 deleted, the next row is still door 3.
  for (std::size_t i = 0; i < doorTexts.size(); ++i) {
    if (isDeletedDoor(doorTexts[i])) continue;
    const auto door = static_cast<float>(i + 1);
    if (!failureOf([&] { layout->doorRow(door, doorTexts[i], row); }, configuration.menuFile))
      continue;
    // A row can fail for two reasons, and the longest line tells them apart: above the limit the
    // codes are to blame, otherwise the count of this door.
    report.add("menu", FindingLevel::kProblem,
               MenuLayout::longestLine(configuration, dialect) > kMaxTextLength
                   ? tooLong
                   : "door " + std::to_string(i + 1) +
                         " has a times-used count too large for its column (a digit byte of "
                         "its record above 99): a run records the use, then stops with error "
                         "5. zel-setup reset " +
                         directory + " " + std::to_string(i + 1) + " sets it to zero.");
    return;
  }
}

}  // namespace zel
