/*
 * Maps an error code to a paragraph for the sysop through a single switch in which every case
 * returns at once. It keeps no state and reads nothing but the code, so calls may come in any
 * order. Codes without a case reach the default, which builds its text from standardMessage.
 */
#include "setup/log/error_explanations.h"

#include "foundation/run_error.h"

namespace zel {

// Accepts every 16-bit value. Two cases with the same value would not compile, but a forgotten
// code does: it would land in the default and be reported as one that zel does not raise. So a new
// code in errc that zel raises needs its case here as well.
Text explanationOf(std::uint16_t code) {
  switch (code) {
    case errc::kIllegalFunctionCall:
      // Adjacent literals are joined without anything between them, so the blank at the end of
      // each piece is what separates the words. Keep it when rewrapping a text.
      return "A value does not fit where ZEL puts it. Likely: the door number on the "
             "command line is not a door of ZEL.DAT (larger than the last door, or its "
             "record too short to be a door); the door's times-used count is already at "
             "999999 (zel-setup reset DIR N sets it to zero); or a number too large for its "
             "column of the menu (a door number of 10000 or more). zel-setup list shows the "
             "doors; zel-setup check DIR --door N checks one.";
    case errc::kOverflow:
      return "A number out of range: the door number on the command line is too large "
             "to be a number at all (such as 1E39). Give the door's number as the first "
             "parameter of the door's script.";
    case errc::kOutOfMemory:
      return "The run ran out of memory. Free memory on the machine and try again.";
    case errc::kTypeMismatch:
      return "A text that should have been a number was not.";
    case errc::kOutOfStringSpace:
      return "A text grew beyond 32767 bytes.";
    case errc::kDeviceFault:
      return "The disk reported a write fault. Check the disk.";
    case errc::kBadFileNameOrNumber:
      return "A file name is empty. Likely: nothing after the second blank of the "
             "command line (no caller file), or an empty line 2 in ZEL.CFG (no menu "
             "file).";
    // This is about a file that is missing from a directory that exists; a missing directory has
    // its own text under kPathNotFound.
    case errc::kFileNotFound:
      return "A file that must be there is missing: ZEL.CFG in the ZEL directory, or "
             "the caller file that the door's script names (the BBS did not write it, or "
             "wrote it elsewhere). The logged message names the file.";
    case errc::kFileAlreadyOpen:
      return "One file was opened twice in a run: the caller file or the menu file "
             "named is one of ZEL's own files (ZEL.CFG, ZEL.DAT).";
    case errc::kDeviceIoError:
      return "The disk reported a read or write failure. Check the disk.";
    case errc::kBadRecordLength:
      return "A record of ZEL.DAT holds a length that does not fit its 56 bytes: the "
             "database is damaged. zel-setup check DIR shows where; restore ZEL.DAT from "
             "a backup.";
    case errc::kDiskFull:
      return "The disk is full. Make room. The door's use was not counted if the "
             "failure came before the database was written; the menu callers see stays "
             "the previous one.";
    case errc::kInputPastEndOfFile:
      // Line ends in LF alone lead here because the whole file then counts as one line: the first
      // read takes everything, and the next one finds the end of the file.
      return "A file ended before the line ZEL needed. Likely: ZEL.CFG has fewer than "
             "fifteen lines, or its lines end in LF alone (saved by a Unix editor: ZEL "
             "reads CR LF line ends, so the whole file is one line); or the caller file "
             "is empty. zel-setup check DIR finds which.";
    case errc::kBadRecordNumber:
      // Text that is no number counts as 0, so it shares this case with 0 and negative numbers. A
      // number too large to be represented is described under kOverflow instead, and one beyond
      // the last door under kIllegalFunctionCall.
      return "The door number is not a door of the database: 0 or less, or not a "
             "number at all (\"abc\" counts as 0). Give the door's number, 1 or more, as "
             "the first parameter of the door's script.";
    case errc::kBadFileName:
      // The escaped quote is itself one of the refused characters, not the start of a quotation,
      // and so has no closing partner.
      return "A file name ZEL cannot use: a component that begins with a dot or a "
             "blank or holds two dots, one of \"+,:;<=>[]| or a wildcard in it, or an "
             "absolute name longer than 129 characters. Check the command line and line "
             "2 of ZEL.CFG.";
    case errc::kTooManyFiles:
      return "No file handle was free, or a directory takes no new file.";
    case errc::kDeviceUnavailable:
      return "A drive letter names no drive. Map it with ZEL_DRIVE_<letter>=<directory> "
             "in the door's script, or give a host path.";
    case errc::kPermissionDenied:
      return "Another program held the file locked, or the medium is write-protected. "
             "Once is a passing clash; again and again means a program keeps ZEL.DAT or "
             "the menu locked.";
    case errc::kDiskNotReady:
      return "The drive holds no readable medium or does not respond.";
    case errc::kDiskMediaError:
      return "The medium's format is not recognised.";
    case errc::kPathFileAccessError:
      return "Access refused: a read-only file or directory, or a FIFO, device, socket "
             "or directory where ZEL needs an ordinary file (ZEL.CFG, ZEL.DAT, the menu "
             "file, the caller file). Check the permissions of the user the BBS runs doors "
             "as.";
    case errc::kPathNotFound:
      return "A directory on the path does not exist: the ZEL directory on the command "
             "line, the directory of the menu file on line 2 of ZEL.CFG, or the directory "
             "of the caller file on the command line (the BBS writes it elsewhere, or that "
             "node's directory is gone).";
    // The one text put together at run time: it quotes the standard wording, so that the reader
    // can still search for it, and then points to a foreign program or a damaged log as the
    // source.
    default:
      return "\"" + standardMessage(code) +
             "\": zel raises no such code itself; the "
             "entry may come from another program, or the log is damaged.";
  }
}

}  // namespace zel
