/*
 * Turns a failure's code into words, from one constant table checked against kErrorCodes while
 * compiling. Each row holds a short phrase that can follow a file's name and a longer paragraph
 * that stands alone. Both lookups go through textsOf and fall back on standardMessage, so every
 * code value gets some text. failureMessage is the widest entry point: it picks between the
 * wording for a refused setting and the one for a plain file failure, which puts the file's name
 * before the short phrase.
 */
#include "setup/failure_texts.h"

#include <iterator>
#include <string_view>

#include "foundation/run_error.h"
#include "host/host_file.h"
#include "menu/display_targets.h"

namespace zel {
namespace {

// Names without a drive letter are host paths: show them with the host's
// separators. On Windows every name is one.
std::string shownFileName(const std::string& fileName) {
  if (hostIsWindows()) return inHostSeparators(fileName);
  std::string shown = fileName;
  // A colon in second place marks a drive letter, and such a name keeps its backslashes. So
  // "C:\BBS\MENU.TXT" stays as it is, while "BBS\MENU.TXT" is shown as "BBS/MENU.TXT".
  const bool drive = shown.size() >= 2 && shown[1] == ':';
  if (!drive)
    for (char& c : shown)
      if (c == '\\') c = '/';
  return shown;
}

// One row a code, in kErrorCodes's order, keyed by its code.
struct FailureTexts {
  // The key of the row, used by textsOf at run time and by followsTheCodes at build time.
  std::uint16_t code;
  std::string_view whatWentWrong;  // empty: the standard wording and the number
  std::string_view explanation;
};

// The first text of a row finishes a message after "name: ", so it begins in lower case and has no
// full stop; the second is made of whole sentences. Keep new rows in that form, and put each at
// the position its code has in kErrorCodes, or the build stops. An empty first text is a valid
// choice, but the second has no such fallback: left empty, it would be returned as an empty
// explanation.
constexpr FailureTexts kFailureTexts[] = {
    {errc::kIllegalFunctionCall, "",
     "A value does not fit where ZEL puts it. Likely: the door number on the "
     "command line is not a door of ZEL.DAT (larger than the last door, or its "
     "record too short to be a door); the door's times-used count is already at "
     "999999 (zel-setup reset DIR N sets it to zero); or a number too large for its "
     "column of the menu (a door number of 10000 or more). zel-setup list shows the "
     "doors; zel-setup check DIR --door N checks one."},
    {errc::kOverflow, "",
     "A number out of range: the door number on the command line is too large "
     "to be a number at all (such as 1E39). Give the door's number as the first "
     "parameter of the door's script."},
    {errc::kOutOfMemory, "",
     "The run ran out of memory. Free memory on the machine and try again."},
    {errc::kTypeMismatch, "", "A text that should have been a number was not."},
    {errc::kOutOfStringSpace, "", "A text grew beyond 32767 bytes."},
    {errc::kDeviceFault, "the disk reports an input/output error; check the disk",
     "The disk reported a write fault. Check the disk."},
    {errc::kBadFileNameOrNumber, "the file name is empty",
     "A file name is empty. Likely: nothing after the second blank of the "
     "command line (no caller file), or an empty line 2 in ZEL.CFG (no menu "
     "file)."},
    {errc::kFileNotFound, "not found",
     "A file that must be there is missing: ZEL.CFG in the ZEL directory, or "
     "the caller file that the door's script names (the BBS did not write it, or "
     "wrote it elsewhere). The logged message names the file."},
    {errc::kFileAlreadyOpen, "the file is open twice in this run",
     "One file was opened twice in a run: the caller file or the menu file "
     "named is one of ZEL's own files (ZEL.CFG, ZEL.DAT). With a setting's name "
     "in the entry: that display file (menu, bulletin, page or twin) names one of "
     "ZEL's own files, the ZEL directory or another setting's file, and was left "
     "alone; name another file with zel-setup config DIR SETTING PATH."},
    {errc::kDeviceIoError, "the disk reports an input/output error; check the disk",
     "The disk reported a read or write failure. Check the disk."},
    {errc::kBadRecordLength,
     "a record has a bad length, so the file is damaged; restore it from a backup",
     "A record of ZEL.DAT holds a length that does not fit its 56 bytes: the "
     "database is damaged. zel-setup check DIR shows where; restore ZEL.DAT from "
     "a backup."},
    {errc::kDiskFull, "the disk is full; make room and try again",
     "The disk is full. Make room. The door's use was not counted if the "
     "failure came before the database was written; the menu callers see stays "
     "the previous one."},
    {errc::kInputPastEndOfFile, "",
     "A file ended before the line ZEL needed. Likely: ZEL.CFG has fewer than "
     "fifteen lines, or its lines end in LF alone (saved by a Unix editor: ZEL "
     "reads CR LF line ends, so the whole file is one line); or the caller file "
     "is empty. zel-setup check DIR finds which."},
    {errc::kBadRecordNumber, "",
     "The door number is not a door of the database: 0 or less, or not a "
     "number at all (\"abc\" counts as 0). Give the door's number, 1 or more, as "
     "the first parameter of the door's script."},
    {errc::kBadFileName,
     "zel cannot use this name: no component may begin with a dot or a blank or hold "
     "two dots, none of \"+,:;<=>[]| may appear, and the whole name, written as "
     "C:\\..., has at most 129 characters",
     "A file name ZEL cannot use: a component that begins with a dot or a "
     "blank or holds two dots, one of \"+,:;<=>[]| or a wildcard in it, or an "
     "absolute name longer than 129 characters. Check the command line and line "
     "2 of ZEL.CFG."},
    {errc::kTooManyFiles, "too many files are open, or the directory is full",
     "No file handle was free, or a directory takes no new file."},
    {errc::kDeviceUnavailable,
     "the drive letter names no drive; map it with ZEL_DRIVE_<letter>=<directory>",
     "A drive letter names no drive. Map it with ZEL_DRIVE_<letter>=<directory> "
     "in the door's script, or give a host path."},
    {errc::kPermissionDenied, "another program holds the file; try again in a moment",
     "Another program held the file locked, or the medium is write-protected. "
     "Once is a passing clash; again and again means a program keeps ZEL.DAT or "
     "the menu locked."},
    {errc::kDiskNotReady, "", "The drive holds no readable medium or does not respond."},
    {errc::kDiskMediaError, "", "The medium's format is not recognised."},
    {errc::kPathFileAccessError,
     "access refused; check the permissions of the file and its directory",
     "Access refused: a read-only file or directory, or a FIFO, device, socket "
     "or directory where ZEL needs an ordinary file (ZEL.CFG, ZEL.DAT, the menu "
     "file, the caller file). Check the permissions of the user the BBS runs doors "
     "as."},
    {errc::kPathNotFound, "a directory on the path does not exist",
     "A directory on the path does not exist: the ZEL directory on the command "
     "line, the directory of the menu file on line 2 of ZEL.CFG, or the directory "
     "of the caller file on the command line (the BBS writes it elsewhere, or that "
     "node's directory is gone)."},
};

// A code zel raises without words here, or words for a code it never raises,
// fails the build.
constexpr bool followsTheCodes() {
  // The sizes are compared first because the loop uses one index for both tables. Comparing
  // position by position also refuses two rows that have changed places, although textsOf would
  // still find them.
  if (std::size(kFailureTexts) != std::size(kErrorCodes)) return false;
  for (std::size_t i = 0; i < std::size(kFailureTexts); ++i)
    if (kFailureTexts[i].code != kErrorCodes[i].code) return false;
  return true;
}
static_assert(followsTheCodes());

// Searches the rows from the top. The pointer leads into the constant table, so it stays valid for
// the whole run and the caller must not free it; nullptr means that no row has this code, and
// callers must test for it.
const FailureTexts* textsOf(std::uint16_t code) {
  for (const FailureTexts& texts : kFailureTexts)
    if (texts.code == code) return &texts;
  return nullptr;
}

}  // namespace

// Falls back in two cases: the code has no row, or its row has an empty first text. kDiskFull
// gives its own phrase, whereas kOverflow gives its standard message followed by " (error ", its
// number and ")". The number is kept there because the standard wording alone gives no advice.
std::string whatWentWrong(std::uint16_t code) {
  const FailureTexts* texts = textsOf(code);
  if (texts != nullptr && !texts->whatWentWrong.empty()) return std::string(texts->whatWentWrong);
  return standardMessage(code) + " (error " + std::to_string(code) + ")";
}

// Tests just for a missing row, unlike whatWentWrong, so a row with an empty first text still
// gives its paragraph here. The fallback matters for codes read from a log, which can hold any
// number from 0 to 65535.
Text explanationOf(std::uint16_t code) {
  if (const FailureTexts* texts = textsOf(code)) return Text(texts->explanation);
  return "\"" + standardMessage(code) +
         "\": zel raises no such code itself; the "
         "entry may come from another program, or the log is damaged.";
}

// With an empty name the "name: " prefix is left out, so the message does not begin with a bare
// colon.
std::string fileFailureMessage(std::uint16_t code, const std::string& fileName) {
  return (fileName.empty() ? std::string() : shownFileName(fileName) + ": ") + whatWentWrong(code);
}

// A setting's name in the failure decides the wording, and the code is then not used. Without one,
// the code and the file name make the message. The file name passes through shownFileName on both
// ways, so it looks the same in either message.
std::string failureMessage(const RunError& failure) {
  if (!failure.setting.empty())
    return refusedTargetText(failure.setting, shownFileName(failure.fileName));
  return fileFailureMessage(failure.code, failure.fileName);
}

}  // namespace zel
