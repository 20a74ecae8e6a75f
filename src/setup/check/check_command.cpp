// check: everything a run of zel would read, read as the run reads it, each
// problem said in words with its fix. Nothing is written.
#include "setup/check/check_command.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

#include "bbsinput/caller_layout.h"
#include "bbsinput/caller_name.h"
#include "bbsinput/configuration.h"
#include "bbsinput/configuration_lines.h"
#include "bbsinput/dialect.h"
#include "database/door_database.h"
#include "database/door_layout.h"
#include "foundation/files/text_file_writer.h"
#include "foundation/run_error.h"
#include "foundation/text/number_text.h"
#include "foundation/text/text_parts.h"
#include "foundation/zel_files.h"
#include "history/usage_history.h"
#include "host/host_file.h"
#include "menu/colour_codes.h"
#include "setup/check/caller_layout_fit.h"
#include "setup/check/check_menu.h"
#include "setup/check/display_files_check.h"
#include "setup/check/nearest_name.h"
#include "setup/check/setting_lines_check.h"
#include "setup/check_report.h"
#include "setup/config/code_lines.h"
#include "setup/config/configuration_file.h"
#include "setup/doors/door_listing.h"
#include "setup/host_hints.h"
#include "setup/setup_commands.h"
#include "setup/setup_failure.h"
#include "setup/text_layout.h"
#include "setup/unicode_bridge.h"
#include "setup/usage/history_state.h"
#include "setup/whole_file.h"
#include "setup/zel_directory.h"

namespace zel {
namespace {

// 1 MiB, the limit given when the raw bytes of ZEL.CFG are read to look at its line ends.
constexpr std::size_t kLargestConfiguration = 1u << 20;
// Kept as text because it is compared with the count as the door listing gives it, which is text
// too.
constexpr char kMostTimesUsed[] = "999999";
// The colour of the display code shown as an example: light cyan on black.
constexpr int kExampleBackground = 0x0, kExampleForeground = 0xB;

// For text out of ZEL's own files, which is in code page 437. Words typed on the command line are
// already in the terminal's characters and must not pass through here.
Text shownQuoted(const Text& cp437) { return "\"" + utf8FromCp437(cp437) + "\""; }

// The layout word that a line 16 which is none comes closest to, when it is
// close enough to be a slip of the keyboard.
std::optional<Text> nearestLayoutWord(const Text& line) {
  // Only the first word is compared: " dorsys real" becomes "DORSYS". A line of blanks alone
  // becomes empty, since erasing up to npos removes it all.
  Text first = upperCase(line);
  first.erase(0, first.find_first_not_of(' '));
  first = first.substr(0, first.find(' '));
  const std::vector<Text> words = callerLayoutWordList();
  const std::optional<NearestName> nearest = nearestName(first, words);
  // A word too far from every layout word gives nothing, and checkLayoutLine then treats the line
  // as a note and not as a misspelling.
  if (!nearest || nearest->distance > kSlipDistance) return std::nullopt;
  return nearest->name;
}

// Lines ended by a line feed without a carriage return before it.
bool hasBareLineFeeds(const Text& bytes) {
  // In "A\r\nB\nC" the first line feed follows a carriage return and passes, while the second
  // follows B and is found. The test for i == 0 comes first so that bytes[i - 1] is never read
  // before the start.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return true;
  return false;
}

// Runs the checks one after another and gathers their findings in one report. The checks share the
// directory's host path, set by the first of them, and the configuration, which stays empty unless
// ZEL.CFG could be read. A later check that depends on the configuration is skipped or says that
// it was not made. An object serves for one run, since run() moves the report out.
class DirectoryCheck {
 public:
  // The request is kept by reference, so it must outlive this object.
  explicit DirectoryCheck(const CheckWords& request)
      : request_(request), directory_(normalisedDirectory(request.directory)) {}

  CheckReport run() {
    // Without a directory no other file can be looked for, so the report ends with that one
    // finding.
    if (!checkDirectory()) return std::move(report_);
    checkConfiguration();
    checkMenu();
    // checkConfiguration must have run by now, as it is what fills configuration_. The database,
    // the log and the door are checked even when it is empty.
    if (configuration_)
      for (const Finding& finding : displayFileFindings(directory_, *configuration_))
        add(finding.subject, finding.level, finding.text);
    checkDatabase();
    checkHistory();
    checkCallerFile();
    checkLog();
    return std::move(report_);
  }

 private:
  void add(const Text& subject, FindingLevel level, const Text& text) {
    report_.add(subject, level, text);
  }

  // Sets hostDirectory_, which checkSharedFileSystem and checkLog use. False means that there is
  // nothing further to check; a path with a blank is a problem too, but its files can still be
  // read and the other checks go on.
  bool checkDirectory() {
    hostDirectory_ = hostPathOf(directory_);
    const PathKind kind = pathKind(hostDirectory_);
    if (kind != PathKind::kDirectory) {
      add("ZEL directory", FindingLevel::kProblem,
          hostDirectory_ +
              (kind == PathKind::kMissing ? " does not exist" : " is not a directory") +
              ": a run stops with error 76 and cannot even log it (it ends with status 255). "
              "Give the door's script the directory that holds ZEL.DAT and ZEL.CFG, or make one "
              "with zel-setup init.");
      return false;
    }
    if (hostDirectory_.find(' ') != Text::npos)
      add("ZEL directory", FindingLevel::kProblem,
          hostDirectory_ +
              " holds a blank, and zel's command line splits at blanks, so a door's script "
              "cannot name it. Give zel a link to it whose path has no blank (" +
              linkCommandName() + ").");
    checkSharedFileSystem();
    return true;
  }

  // Nodes on other machines reach a ZEL directory on a network or FUSE file
  // system; what that asks of the mounts is said here.
  void checkSharedFileSystem() {
    const FileSystemFacts system = fileSystemOf(hostDirectory_);
    // A directory on any other kind of file system gets no finding here.
    if (system.kind != FileSystemKind::kNetwork && system.kind != FileSystemKind::kFuse) return;
    const Text named = system.name.empty() ? Text("a network file system") : system.name;
    // The commas at both ends let an option be matched whole, even as the first or the last:
    // "rw,nolock" becomes ",rw,nolock," and contains ",nolock,".
    const Text options = "," + system.options + ",";
    const Text more = " See \"Several machines\" in zel-files(5).";
    // Locks that never leave this machine let two machines update a door at once.
    if (named.rfind("nfs", 0) == 0 && (options.find(",nolock,") != Text::npos ||
                                       (options.find(",local_lock=") != Text::npos &&
                                        options.find(",local_lock=none,") == Text::npos))) {
      // The name is tested by its start, so "nfs4" counts as well. A local_lock with any value but
      // none is a problem, for example local_lock=flock; a mount that does not list the option is
      // not taken for one.
      add("ZEL directory", FindingLevel::kProblem,
          hostDirectory_ + " is on " + named +
              " mounted with its locks kept on this machine (nolock or local_lock): runs on two "
              "machines can update a door at once and one use is lost without a word. Mount "
              "it on every machine with local_lock=none (the default) and lockd running." +
              more);
      // Returns so that the note below, which says how counts stay exact on a shared mount, is not
      // added beside a problem that contradicts it.
      return;
    }
    if ((named == "cifs" || named == "smb3") && options.find(",nobrl,") != Text::npos) {
      add("ZEL directory", FindingLevel::kProblem,
          hostDirectory_ + " is on " + named +
              " mounted with nobrl, so its locks never reach the server: runs on two "
              "machines can update a door at once and one use is lost without a word. Mount "
              "it without nobrl, with cache=strict (the default)." +
              more);
      return;
    }
    // Reached when no harmful mount option was recognised, hence a note: it does not claim that
    // the locks work, only what they must do.
    add("ZEL directory", FindingLevel::kNote,
        hostDirectory_ + " is on " + named +
            ", which other machines may share. zel keeps the counts exact there as long as "
            "every machine reaches the same files through a mount whose locks reach the "
            "server: each run locks ZEL.DAT whole, drops what this machine's client holds "
            "of it and makes its writes reach the server before the lock goes. With a "
            "client's caches on (GlusterFS's defaults) another machine's readers may see a "
            "new menu up to a second late." +
            more);
  }

  // Goes from the worst to the mildest: no file, a file that cannot be read, too few lines, then
  // what single lines hold. Each early return leaves configuration_ empty, and the later checks
  // take that as a sign that a run cannot read ZEL.CFG either.
  void checkConfiguration() {
    const Text path = configurationPath(directory_);
    const Text shown = hostPathOf(path);
    if (pathKind(shown) == PathKind::kMissing) {
      add("ZEL.CFG", FindingLevel::kProblem,
          shown + " does not exist: a run stops with error 53. zel-setup init " + directory_ +
              " makes one (with ZEL.DAT), or restore it from a backup.");
      return;
    }
    std::vector<Text> lines;
    // Read with the same reader as the configuration, so that the number of lines is the one a run
    // would count.
    if (const auto failure = failureOf([&] { lines = readConfigurationLines(directory_); }, path)) {
      add("ZEL.CFG", FindingLevel::kProblem,
          failure->message + ": a run stops with error " + std::to_string(failure->code) + ".");
      return;
    }
    Text bytes;
    // The split lines no longer show how they ended, so the file is read a second time as raw
    // bytes. A failure here is passed over: bytes stays empty, no bare line feed is found, and the
    // other checks go on.
    static_cast<void>(failureOf([&] { bytes = readWholeFile(path, kLargestConfiguration); }, path));
    if (lines.size() < kRequiredLines) {
      // Tells two causes of a short count apart. Fifteen lines ended by LF alone hold no carriage
      // return to end a line at, so the count falls short although an editor shows them all, and
      // the cure is the line ends and not more lines.
      if (hasBareLineFeeds(bytes))
        add("ZEL.CFG", FindingLevel::kProblem,
            shown +
                " has lines ended by LF alone, as a Unix editor saves them. zel ends a line "
                "only at CR, so it reads " +
                std::to_string(lines.size()) + (lines.size() == 1 ? " line" : " lines") +
                " where it needs 15, and a run stops with error 62. Save it with CR LF line "
                "ends " +
                crLfHint(shown));
      else
        add("ZEL.CFG", FindingLevel::kProblem,
            shown + " has " + std::to_string(lines.size()) +
                (lines.size() == 1 ? " line" : " lines") +
                " where zel needs 15: a run stops with error 62. zel-setup config " + directory_ +
                " shows them by name; zel-setup init " + directory_ +
                " --force writes a fresh one (and a fresh ZEL.DAT).");
      return;
    }
    static_cast<void>(failureOf([&] { configuration_ = readConfiguration(directory_); }, path));
    if (!configuration_) return;
    checkDialect(lines.size());
    checkLayoutLine();
    // Here enough lines were read in spite of the bare line feeds, so a run starts and this is a
    // warning, not a problem.
    if (hasBareLineFeeds(bytes))
      add("ZEL.CFG", FindingLevel::kWarning,
          shown +
              " has some lines ended by LF alone: zel keeps such a line feed inside the "
              "line it reads, so a code or the menu's name holds it. Save the file with CR "
              "LF line ends.");
    for (int line = kFirstCodeLine; line <= kLastCodeLine; ++line)
      if (const auto codeless = codelessLine(lines, line, Text(nameOfLine(line))))
        add("ZEL.CFG", FindingLevel::kWarning,
            "line " + std::to_string(line) + ", " + *codeless + ". zel-setup config " + directory_ +
                " " + Text(nameOfLine(line)) + " CODE sets it.");
    for (const Finding& finding : settingLineFindings(directory_, *configuration_))
      add(finding.subject, finding.level, finding.text);
    checkLeftover(path);
  }

  // A new ZEL.CFG that an edit could not finish, and that nobody here may take.
  void checkLeftover(const Text& path) {
    // The path is asked of the same function that names the replacement file, so the check looks
    // where an edit would write.
    const std::string temporary = replacementTemporaryOf(path);
    const PathKind left = pathKind(temporary);
    // A regular file that can be written is no obstacle and is passed over in silence. A
    // directory, or a file this user may not write, is reported.
    if (left == PathKind::kMissing ||
        (left == PathKind::kRegularFile && checkWritable(temporary) == 0))
      return;
    add("ZEL.CFG", FindingLevel::kWarning,
        temporary +
            " is in the way: zel-setup config and init write the new ZEL.CFG there, and "
            "cannot while it is there (another user's, or no file), so they refuse; runs only "
            "read ZEL.CFG and are not hindered. Remove it once no zel-setup is running (rm " +
            temporary + ").");
  }

  // ERROR.LOG is written only when a run fails: then it must take the entry.
  void checkLog() {
    const std::string log = hostPathOf(errorLogPath(directory_));
    const PathKind kind = pathKind(log);
    // A missing log has to be created, so the directory's permission decides; one that exists must
    // be a regular file that can itself be written. For any other kind the result is false without
    // a try at writing.
    const bool writable = kind == PathKind::kMissing
                              ? checkWritable(hostDirectory_) == 0
                              : kind == PathKind::kRegularFile && checkWritable(log) == 0;
    if (writable) return;
    const Text cannotLog = ": a run that fails cannot log why, and ends with status 255 instead. ";
    // The two wordings follow the two cures: permission for a file or a directory, removal for
    // something that is no file.
    if (kind == PathKind::kMissing || kind == PathKind::kRegularFile)
      add("ERROR.LOG", FindingLevel::kWarning,
          (kind == PathKind::kMissing
               ? "zel cannot create " + log
               : "zel cannot write " + log + " (it is read-only, or another user's)") +
              cannotLog + "Let the user that runs zel write there.");
    else
      add("ERROR.LOG", FindingLevel::kWarning,
          log + " is no ordinary file (a directory, FIFO, device or socket)" + cannotLog +
              "Remove it: zel creates the log when it first needs one.");
  }

  void checkDialect(std::size_t lineCount) {
    const Text& line = configuration_->bbsType;
    // A dialect comes back even for a line that is no dialect word, so the result alone does not
    // tell whether the line was understood.
    const Dialect dialect = dialectForLine(line);
    // Comparing the line with the word of the dialect it selected tells a real choice from a
    // fallback. The comparison is exact, so the right word with a blank after it goes on to the
    // warning.
    if (line == dialectWord(dialect)) {
      add("ZEL.CFG", FindingLevel::kOk,
          std::to_string(lineCount) + " lines; line 1 " + shownQuoted(line) + " selects the " +
              dialectName(dialect) + " dialect.");
      return;
    }
    // The sample display code is made for the dialect that was selected, so the sysop can compare
    // it with what the board shows.
    add("ZEL.CFG", FindingLevel::kWarning,
        "line 1 " + shownQuoted(line) + " is no dialect word, so zel selects the " +
            dialectName(dialect) + " dialect (display codes like " +
            colourCode(dialect, kExampleBackground, kExampleForeground) +
            "). If that is not meant, write " + joinedWords(dialectWordList(), " or ") +
            " alone on the line (a blank counts): zel-setup config " + directory_ + " bbs WORD.");
  }

  void checkLayoutLine() {
    const Text& line = configuration_->callerLayoutLine;
    // An empty line forces no layout and a line that parses is in use, so neither needs a word
    // here.
    if (line.empty() || parseCallerLayout(line)) return;
    const std::optional<Text> nearest = nearestLayoutWord(line);
    if (!nearest) {
      add("ZEL.CFG", FindingLevel::kNote,
          "line 16 " + shownQuoted(line) +
              " is no caller file layout; zel takes it for a note and "
              "ignores it.");
      return;
    }
    add("ZEL.CFG", FindingLevel::kWarning,
        "line 16 " + shownQuoted(line) + " is no caller file layout (" + *nearest +
            " misspelt?), so zel ignores it and reads the caller file by its name, then by the "
            "dialect. The layouts: " +
            joinedWords(callerLayoutWordList()) +
            ", each with REAL or ALIAS after it if wanted: zel-setup config " + directory_ +
            " caller-layout WORD.");
  }

  void checkMenu() {
    // The menu's findings are put into report_ by checkMenuFile itself, so they keep their place
    // in the order of the checks.
    if (configuration_) checkMenuFile(*configuration_, directory_, report_);
  }

  // The order matters: a missing file and one shorter than its header have their own messages and
  // must be caught before CheckedDatabase opens the file. The doors are looked at last, through
  // that open database.
  void checkDatabase() {
    const Text path = databasePath(directory_);
    // Worked out before any test because two of the messages below end with it.
    const Text shown = hostPathOf(path);
    // init makes ZEL.DAT only beside no ZEL.CFG; --force writes a fresh ZEL.CFG too.
    const Text init =
        pathKind(hostPathOf(configurationPath(directory_))) == PathKind::kMissing
            ? "Run zel-setup init " + directory_ + " (SETUP is zel-setup init)."
            : "Restore it from a backup, or run zel-setup init " + directory_ +
                  " --force (SETUP is zel-setup init), which writes ZEL.CFG afresh too: "
                  "keep a copy of yours.";
    if (pathKind(shown) == PathKind::kMissing) {
      add("ZEL.DAT", FindingLevel::kProblem,
          shown +
              " does not exist: a run shows \"Please run SETUP first!\" and records "
              "nothing. " +
              init);
      return;
    }
    // Opened as the run opens it: one too short for its header the run deletes.
    std::uint32_t size = 0;
    // The size leaves the lambda by reference, and the DoorDatabase is gone before CheckedDatabase
    // opens the same file. A failure here is not reported: the check falls through to that second
    // opening, which reports its own. The size is used again for the command that cuts off
    // trailing bytes.
    if (!failureOf(
            [&] {
              DoorDatabase file;
              file.open(path, RecordFile::Missing::kRefuse);
              size = file.sizeInBytes();
            },
            path) &&
        size < static_cast<std::uint32_t>(door_layout::kRecordLength)) {
      add("ZEL.DAT", FindingLevel::kProblem,
          shown + " holds " + std::to_string(size) + (size == 1 ? " byte" : " bytes") +
              ", not even its 56-byte header: a run deletes it, shows \"Please run SETUP "
              "first!\" and records nothing. " +
              init);
      return;
    }
    std::optional<CheckedDatabase> database;
    // The database is built inside the lambda so that a failure to open it becomes a value, and
    // the optional lets it live on for the door checks. Trailing bytes are allowed here because
    // they get a warning of their own below.
    if (const auto failure =
            failureOf([&] { database.emplace(directory_, CheckedDatabase::Tail::kAllow); }, path)) {
      // An error code is promised only for a failure that came from a file; for any other the
      // message stands alone.
      add("ZEL.DAT", FindingLevel::kProblem,
          failure->message + (failure->fromAFile
                                  ? ": a run stops with error " + std::to_string(failure->code) +
                                        " and records nothing."
                                  : Text(".")));
      return;
    }
    // The header takes up one record, so a file of 224 bytes has four records of 56 bytes and
    // three doors.
    const long doors = database->recordCount() - 1;
    // With 225 bytes the tail is 1, and the command shown cuts the file to 225 - 1 = 224 bytes.
    // The doors are still checked afterwards, since the whole records before the tail can be read.
    if (const long tail = database->trailingBytes(); tail != 0) {
      const Text them = tail == 1 ? "it" : "them";
      add("ZEL.DAT", FindingLevel::kWarning,
          shown + " ends in " + std::to_string(tail) + (tail == 1 ? " byte" : " bytes") +
              " after its last whole 56-byte record (a DOS copy may add an end-of-file "
              "byte): zel never reads " +
              them + ", but zel-setup refuses to change the file. Cut " + them +
              " off: " + truncateCommand(shown, size - static_cast<std::uint32_t>(tail)) + ".");
    }
    // A read-only ZEL.DAT opens, for reading only: the use cannot be written.
    if (checkWritable(shown) != 0)
      add("ZEL.DAT", FindingLevel::kProblem,
          "zel cannot write " + shown +
              " (it is read-only, or another user's): a run stops with error 75 and records "
              "nothing. Let the user that runs zel write it.");
    else
      add("ZEL.DAT", FindingLevel::kOk,
          shown + " holds " + std::to_string(doors) + (doors == 1 ? " door." : " doors."));
    // Done even when the file cannot be written: the checks below only read, and the sysop sees
    // every problem at once.
    checkDoor(*database);
    checkMenuRows(*database);
  }

  // The lines a pass writes, with every door it lists.
  void checkMenuRows(CheckedDatabase& database) {
    // What the menu looks like is set in ZEL.CFG, so without it there are no lines to check.
    if (!configuration_) return;
    std::vector<Text> doorTexts;
    // Doors are numbered from 1 and the count includes the header, so the last door is
    // recordCount() - 1.
    for (long door = 1; door < database.recordCount(); ++door) {
      const auto failure = failureOf([&] { doorTexts.push_back(database.readDoor(door)); },
                                     databasePath(directory_));
      if (!failure) continue;
      // One door that cannot be read ends the pass, because the run would stop there too and write
      // no menu to judge.
      add("menu", FindingLevel::kProblem,
          "door " + std::to_string(door) + ": " + failure->message +
              ": a run records the use, then stops with error " + std::to_string(failure->code) +
              " without a menu.");
      return;
    }
    checkMenuLines(*configuration_, doorTexts, directory_, report_);
  }

  void checkDoor(CheckedDatabase& database) {
    // doorGiven and not the text decides, because no option at all is a note and not a fault.
    if (!request_.doorGiven) {
      add("door", FindingLevel::kNote,
          "not checked: --door N checks the door number a door's script gives.");
      return;
    }
    const Text& word = request_.doorText;
    const Text subject = "door " + word;
    const Text given = "\"" + word + "\"";  // in the terminal's characters, as typed
    // The door word as the run reads it: upper-cased with its command line, the
    // number at its start, its record the nearest to that number plus one.
    std::int32_t recordNumber = 0;
    // The conversion runs inside failureOf because a word may have no record number at all; that
    // becomes a finding and does not end the whole check.
    if (const auto failure = failureOf(
            [&] {
              recordNumber =
                  doorRecordNumber(static_cast<double>(toSingle(numberValue(upperCase(word)))));
            },
            word)) {
      add(subject, FindingLevel::kProblem,
          "zel cannot take " + given + " for a door number: a run stops with error " +
              std::to_string(failure->code) +
              " and records nothing. Give the door's number, as zel-setup list " + directory_ +
              " shows it.");
      return;
    }
    // Back from the record to the door: the word "3" gives record 4 and so door 3. A word whose
    // value is 2.6 gives 3.6, of which the nearest record is 4, so it is door 3 as well.
    const long number = static_cast<long>(recordNumber) - 1;
    // Empty when the word is the number written plainly. For "03" the message starts with the word
    // and "reads as door 3", so the sysop sees which door the script really reaches.
    const Text readAs = word == std::to_string(number)
                            ? Text()
                            : given + " reads as door " + std::to_string(number) + "; ";
    const long count = database.recordCount();
    // Must come before the record is read, since number 0 would lead to the header and not to a
    // door.
    if (number < 1) {
      add(subject, FindingLevel::kProblem,
          readAs +
              "door numbers start at 1: a run stops with error 63 and records nothing. "
              "Give the door's number, as zel-setup list " +
              directory_ + " shows it.");
      return;
    }
    // The count includes the header: with 1 there are no doors, with 2 only door 1, and with 4 the
    // text says doors 1 to 3. A number equal to the count is already one too high.
    if (number >= count) {
      add(subject, FindingLevel::kProblem,
          readAs + "ZEL.DAT " +
              (count <= 1   ? Text("has no doors yet")
               : count == 2 ? Text("has door 1 only")
                            : "has doors 1 to " + std::to_string(count - 1)) +
              ": a run stops with error 5 and records nothing. zel-setup list " + directory_ +
              " shows the doors; zel-setup add adds one.");
      return;
    }
    Text text;
    if (const auto failure =
            failureOf([&] { text = database.readDoor(number); }, databasePath(directory_))) {
      add(subject, FindingLevel::kProblem, failure->message + ".");
      return;
    }
    // The cases are ordered by what stops a run. A damaged record comes first because its other
    // fields cannot be relied on. A full count comes before deletion, since a deleted door at
    // 999999 still stops the run and must be a problem, not a warning.
    const ListedDoor door = listedDoor(number, text);
    if (door.damaged)
      add(subject, FindingLevel::kProblem,
          readAs +
              "its record is too short to be a door: a run stops with error 5. zel-setup restore " +
              directory_ + " " + std::to_string(number) + " \"Description\" writes it afresh.");
    else if (door.timesUsed == kMostTimesUsed)
      add(subject, FindingLevel::kProblem,
          readAs +
              "used 999999 times, as many as the record holds: a run stops with error 5. "
              "zel-setup reset " +
              directory_ + " " + std::to_string(number) + " sets it to zero.");
    else if (door.deleted)
      add(subject, FindingLevel::kWarning,
          readAs + shownQuoted(door.description) +
              " is deleted: a run still counts its use, but the menu leaves it out. zel-setup "
              "restore brings it back.");
    else
      add(subject, FindingLevel::kOk,
          readAs + shownQuoted(door.description) + ", used " + door.timesUsed +
              (door.timesUsed == "1" ? " time." : " times."));
  }

  void checkHistory() {
    // Whether a history is kept is a named setting, so without the configuration even a present
    // USAGE.LOG would tell nothing.
    if (!configuration_) {
      add("history", FindingLevel::kNote,
          "not checked: whether zel keeps one is said in ZEL.CFG, which a run cannot read.");
      return;
    }
    std::vector<Finding> findings;
    const Text path = usageHistoryPath(directory_);
    // The link is looked at only when the history is turned on. When its directory is gone, the
    // problem has been added already, and returning keeps the same cause from being reported
    // twice.
    if (historySettingIsOn(configuration_->namedSettings) && !historyDirectoryFound(path)) return;
    // The findings are collected first and added only after success, so a failure gives its one
    // message and no half list.
    if (const auto failure = failureOf(
            [&] { findings = historyFindings(directory_, configuration_->namedSettings); }, path)) {
      add("history", FindingLevel::kProblem,
          failure->message + ": a run counts the use in ZEL.DAT, then stops with error " +
              std::to_string(failure->code) + " and writes no menu.");
      return;
    }
    for (const Finding& finding : findings) add(finding.subject, finding.level, finding.text);
  }

  // A USAGE.LOG that is a link to a directory that is gone: the run's append
  // cannot make the file the link leads to.
  bool historyDirectoryFound(const Text& path) {
    std::string hostPath;
    if (failureOf([&] { hostPath = hostPathOf(path); }, path)) return true;
    std::string end;
    // The order of the tests matters, because followLinksToNewFile fills end, which the last test
    // reads. A history that is simply not there yet passes, as the directory it would be made in
    // exists.
    if (pathKind(hostPath) != PathKind::kMissing || followLinksToNewFile(hostPath, end) != 0 ||
        pathKind(directoryOf(end)) == PathKind::kDirectory)
      return true;
    add("history", FindingLevel::kProblem,
        hostPath + " is a link to " + end + ", whose directory does not exist: a run counts the " +
            "use in ZEL.DAT, then stops with error 76 and writes no menu. Create the directory, " +
            "or remove the link and zel starts a new history.");
    return false;
  }

  void checkCallerFile() {
    if (request_.callerFile.empty()) {
      add("caller file", FindingLevel::kNote,
          "not checked: give CALLERFILE, the drop file a door's script names, to see which "
          "layout it is read in and the name it gives.");
      return;
    }
    if (!configuration_) {
      add("caller file", FindingLevel::kNote,
          "not checked: its layout depends on ZEL.CFG, which a run cannot read.");
      return;
    }
    const LayoutChoice choice = chooseCallerLayout(*configuration_, request_.callerFile);
    const Text layout =
        callerLayoutText(choice.layout) + " (chosen by " + layoutSourceText(choice.source) + ")";
    Text name;
    const auto failure = failureOf(
        [&] { name = readCallerName(request_.callerFile, choice.layout); }, request_.callerFile);
    const Text shown = hostPathOf(request_.callerFile);
    if (failure) {
      // Running out of lines most often means the wrong layout, so it is said in those terms;
      // other failures keep their own message.
      const Text why = failure->code == errc::kInputPastEndOfFile
                           ? "it has fewer lines than that layout needs"
                           : failure->message;
      add("caller file", FindingLevel::kProblem,
          shown + ", read as " + layout + ": " + why + "; a run stops with error " +
              std::to_string(failure->code) + " and records nothing.");
      return;
    }
    // "JOHN  " keeps its first four characters. For a name of blanks alone the search gives npos,
    // and npos + 1 is 0, so the whole name is erased.
    name.erase(name.find_last_not_of(' ') + 1);  // the padding of a fixed field
    // Comes before the misfit check, because a line feed inside the name has its own cause and
    // cure, whichever way the layout was chosen. The name is shown cut to the width of the last
    // user field, since it may otherwise be the whole file.
    if (choice.layout.layout == CallerLayout::kFirstLine && name.find('\n') != Text::npos) {
      add("caller file", FindingLevel::kWarning,
          shown + ", read as " + layout +
              ": its lines end in LF alone, but a first-line file's line ends only at a "
              "carriage return, so the name is the whole file up to the first one, cut to 22 "
              "characters: " +
              shownQuoted(name.substr(0, door_layout::kLastUserWidth)) +
              ". Have the board write it with CR LF line ends, or give zel a drop file of "
              "another layout (their lines may end in LF).");
      return;
    }
    // A misfit takes the place of the ordinary finding, so the name is not reported as good right
    // after the warning.
    if (const auto misfit = forcedLayoutMisfit(directory_, request_.callerFile, choice, name)) {
      add(misfit->subject, misfit->level, misfit->text);
      return;
    }
    // NUL bytes count as blank too. The length 2 has to be given, because a search set passed as a
    // plain C string would end before the NUL.
    const bool blank = name.find_first_not_of(" \0", 0, 2) == Text::npos;
    add("caller file", blank ? FindingLevel::kWarning : FindingLevel::kOk,
        shown + ", read as " + layout + ", gives the name " + shownQuoted(name) +
            (blank ? ": an empty name, so the menu shows no last user. Check the layout." : "."));
  }

  const CheckWords& request_;
  Text directory_;
  // Empty until checkDirectory has run.
  std::string hostDirectory_;
  // Has a value only once ZEL.CFG has been read in full with enough lines.
  std::optional<Configuration> configuration_;
  CheckReport report_;
};

// The result carries text alone, so the verdict goes back through runWouldSucceed.
CommandResult checked(const CheckWords& request, GlyphEncoding encoding, bool& runWouldSucceed) {
  const CheckReport report = DirectoryCheck(request).run();
  runWouldSucceed = report.runWouldSucceed();
  CommandResult result;
  // Worked out again from the request, since the object that held the path is gone once run() has
  // returned.
  const Text directory = hostPathOf(normalisedDirectory(request.directory));
  result.output = request.json ? report.jsonText(directory) : report.humanText(directory, encoding);
  return result;
}

constexpr char kCheckFooter[] =
    R"(Reads ZEL.CFG, the caller file, ZEL.DAT and the menu's place as a run of zel
would read them, and says what is wrong with each and how to put it right. Run it
as the user that runs the doors: what that user may read and write is what a run
may. Exit status: 0 when a run would succeed, 1 when it would not.)";

}  // namespace

void CheckWords::take(const CLI::App& command, const Text& hint) {
  directory = takenDirectory(command, directory, hint);
  // Tells --door "" from no --door: both leave the text empty, but the first is refused and the
  // second is allowed.
  doorGiven = given(command, "--door");
  // Only a word can be a door's: zel's command line splits at blanks.
  if (doorGiven && (doorText.empty() || doorText.find(' ') != Text::npos))
    refuseUsage("\"" + doorText +
                "\" is not a door number: zel takes the first word of its command line" + hint);
}

// The options write into the fields of words by reference, so the object has to outlive the
// parsing; the returned pointer keeps it alive.
std::unique_ptr<CommandWords> declareCheck(CLI::App& app) {
  auto words = std::make_unique<CheckWords>();
  CLI::App* check =
      addCommand(app, "check", "find what would make a run of zel fail", kCheckFooter);
  addDirectory(*check, words->directory);
  check->add_option("CALLERFILE", words->callerFile, "the caller file a door's script names")
      ->type_name("");
  check->add_option("--door", words->doorText, "the door number a door's script gives")
      ->type_name("N");
  flag(*check, "--json", words->json, "the findings as one JSON object");
  return words;
}

int runCheck(const CommandWords& words) {
  bool runWouldSucceed = true;
  report(checked(wordsAs<CheckWords>(words), terminalEncoding(), runWouldSucceed));
  // The report is printed first in either case. A run that would fail gives the refused status
  // even though the check itself went well, so a script can act on it.
  return runWouldSucceed ? kSetupSucceeded : kSetupRefused;
}

}  // namespace zel
