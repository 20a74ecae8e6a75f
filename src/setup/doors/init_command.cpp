// init: a new ZEL directory (made where it is missing). Everything is checked
// before anything is written; ZEL.DAT is built beside its final name and renamed
// into place, ZEL.CFG is written the same way, so a failure leaves neither file
// half written.
#include "setup/doors/init_command.h"

#include <cctype>
#include <utility>

#include "bbsinput/caller_layout.h"
#include "database/digit_bytes.h"
#include "database/door_database.h"
#include "database/door_layout.h"
#include "foundation/files/host_failure.h"
#include "foundation/files/record_journal.h"
#include "foundation/run_error.h"
#include "foundation/text/text_parts.h"
#include "foundation/zel_files.h"
#include "history/usage_history.h"
#include "host/host_file.h"
#include "menu/dialect_table.h"
#include "setup/config/configuration_file.h"
#include "setup/config/default_configuration.h"
#include "setup/config/menu_file_name.h"
#include "setup/doors/door_descriptions.h"
#include "setup/doors/door_edits.h"
#include "setup/host_hints.h"
#include "setup/setup_commands.h"
#include "setup/setup_failure.h"
#include "setup/text_layout.h"
#include "setup/whole_file.h"
#include "setup/zel_directory.h"

namespace zel {
namespace {

// A doors list of 9998 doors is about 260 KB.
constexpr std::size_t kLargestDoorsList = 4u << 20;
Text menuFileName(Dialect dialect) { return Text(dialectRow(dialect).menuFileName); }

// Removes a file on the way out unless told to keep it: what init made before a
// failure does not stay behind.
class RemovedUnlessKept {
 public:
  explicit RemovedUnlessKept(std::string hostPath) : hostPath_(std::move(hostPath)) {}
  ~RemovedUnlessKept() {
    if (!hostPath_.empty()) (void)unlinkPath(hostPath_);
  }
  RemovedUnlessKept(const RemovedUnlessKept&) = delete;
  RemovedUnlessKept& operator=(const RemovedUnlessKept&) = delete;
  void keep() { hostPath_.clear(); }

 private:
  std::string hostPath_;
};

// A directory of that name is no leftover: it stays, and writing the database
// there fails later with a clear message.
void removeLeftover(const std::string& hostPath) {
  if (pathKind(hostPath) == PathKind::kDirectory) return;
  const int error = unlinkPath(hostPath);
  if (error != 0 && hostErrorKind(error) != HostErrorKind::kNoEntry) {
    raiseHostFailure(error, FileAction::kDelete, hostPath);
  }
}

std::vector<Text> initialDescriptions(const InitWords& request) {
  if (request.doorsFile.empty()) {
    if (static_cast<long>(request.doorDescriptions.size()) > kMostDoors)
      refuse("a ZEL database holds at most " + std::to_string(kMostDoors) + " doors");
    std::vector<Text> descriptions;
    for (std::size_t i = 0; i < request.doorDescriptions.size(); ++i)
      descriptions.push_back(doorDescription(request.doorDescriptions[i],
                                             "the description of door " + std::to_string(i + 1)));
    return descriptions;
  }
  const Text bytes = readWholeFile(request.doorsFile, kLargestDoorsList);
  return descriptionsOfDoorsList(bytes, hostPathOf(request.doorsFile));
}

Text menuFileFor(const InitWords& request, const Text& directory) {
  if (request.menuFile.empty()) return defaultMenuFile(directory, menuFileName(request.dialect));
  return checkedMenuFile(request.menuFile);
}

// Refuses what is there and is no file: init never replaces a directory.
void refuseNoFile(const Text& name) {
  const std::string hostPath = hostPathOf(name);
  const PathKind kind = pathKind(hostPath);
  if (kind != PathKind::kMissing && kind != PathKind::kRegularFile)
    refuse(hostPath + " is there and is not a file; move it away");
}

// Refuses (without --force) a file that is there already, and what is no file.
bool existsAlready(const Text& name, bool force, const Text& directory) {
  const std::string hostPath = hostPathOf(name);
  refuseNoFile(name);
  if (pathKind(hostPath) == PathKind::kMissing) return false;
  if (!force)
    refuse(hostPath + " exists already; init leaves it alone (zel-setup list " + directory +
           " shows its doors; --force replaces it, forgetting every door and count)");
  return true;
}

// A fresh database with the doors in order, under the temporary name.
void writeNewDatabase(const Text& path, const std::vector<Text>& descriptions) {
  DoorDatabase database;
  database.open(path, RecordFile::Missing::kCreate);
  // The header record is written whole first: a database without doors must
  // still be one record long, or zel would take it for none at all.
  database.writeText(door_layout::kHeaderRecordNumber,
                     Text(static_cast<std::size_t>(door_layout::kDoorTextLength), '\0'));
  for (std::size_t i = 0; i < descriptions.size(); ++i)
    database.writeText(doorRecordNumber(static_cast<double>(i + 1)), newDoorText(descriptions[i]));
  database.writeText(door_layout::kHeaderRecordNumber,
                     encodeRecordCount(static_cast<double>(descriptions.size() + 1)));
  database.close();
}

// Makes the database's bytes last before its name points at them.
void syncFile(const std::string& hostPath) {
  HostFile file;
  // Opened for writing: Windows flushes only through a handle that may write.
  if (const int error =
          file.open(hostPath, HostFile::Access::kReadWrite, HostFile::Creation::kExisting))
    raiseHostFailure(error, FileAction::kWrite, hostPath);
  if (const int error = file.sync()) raiseHostFailure(error, FileAction::kWrite, hostPath);
}

// Creates the ZEL directory where nothing is there yet; whether it did. Its
// parent must exist: a mistyped path makes no tree of directories.
bool madeDirectory(const Text& directory) {
  const std::string hostPath = hostPathOf(directory);
  if (pathKind(hostPath) != PathKind::kMissing) return false;
  const int error = makeDirectory(hostPath);
  // Another init may have made it a moment ago.
  if (error != 0 && pathKind(hostPath) == PathKind::kDirectory) return false;
  const HostErrorKind kind = hostErrorKind(error);
  if (kind == HostErrorKind::kNoEntry || kind == HostErrorKind::kPathNotFound)
    refuse("directory " + hostPath + " does not exist, nor the directory it is to be made in; " +
           "give the directory that holds (or is to hold) ZEL.DAT and ZEL.CFG");
  if (error != 0) raiseHostFailure(error, FileAction::kWrite, hostPath);
  return true;
}

Text plural(std::size_t count, const Text& one, const Text& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

CommandResult initialised(const InitWords& request) {
  // The file init is at as it turns from one to the next, named in a failure
  // that names none of its own.
  Text atWork;
  try {
    CommandResult result;
    const Text directory = normalisedDirectory(request.directory);
    if (!request.doorsFile.empty()) atWork = request.doorsFile;
    const std::vector<Text> descriptions = initialDescriptions(request);
    atWork = directory;
    const bool directoryMade = madeDirectory(directory);
    requireDirectory(directory);
    if (!request.menuFile.empty()) atWork = request.menuFile;
    const Text menuFile = menuFileFor(request, directory);

    const Text temporaryName = joinTexts(directory, kNewDatabaseName);
    const std::string temporaryHost = hostPathOf(temporaryName);
    const Text databaseName = databasePath(directory);
    const Text configurationName = configurationPath(directory);
    const std::string databaseHost = hostPathOf(databaseName);
    const std::string configurationHost = hostPathOf(configurationName);
    // Whether each is there is looked at once this init has its turn; what is
    // no file at all is refused before anything is written.
    const auto refuseExisting = [&] {
      atWork = databaseName;
      existsAlready(databaseName, request.force, directory);
      atWork = configurationName;
      existsAlready(configurationName, request.force, directory);
    };
    for (const Text& name : {databaseName, configurationName}) {
      atWork = name;
      refuseNoFile(name);
    }
    const std::string directoryHost = hostPathOf(directory);
    // zel's command line splits at blanks, so such a directory can only reach it
    // through a link.
    const bool blank = directoryHost.find(' ') != std::string::npos;
    if (blank)
      result.warnings.push_back(
          directoryHost + " holds a blank, and zel's command line splits at blanks: this " +
          "directory cannot be named to zel. Give zel a link to it whose path has no " +
          "blank, for example: " + linkCommand(directoryHost));

    // The whole set-up is made under the lock every writer of ZEL.CFG takes turns
    // on: two inits at once run one after the other, so neither removes the
    // other's new database, and the second finds the first's set-up whole.
    atWork = configurationName;
    writeConfigurationLines(directory, [&] {
      // The name is init's own, so whatever an init that was killed left there
      // goes first, whatever its permission bits, even when this init is then
      // refused.
      atWork = temporaryName;
      removeLeftover(temporaryHost);
      refuseExisting();
      atWork = temporaryName;
      RemovedUnlessKept temporary(temporaryHost);
      writeNewDatabase(temporaryName, descriptions);
      syncFile(temporaryHost);
      atWork = databaseName;
      if (const int error = renamePath(temporaryHost, databaseHost))
        raiseHostFailure(error, FileAction::kWrite, databaseHost);
      temporary.keep();
      syncDirectory(directoryHost);
      // A journal of the replaced database would otherwise be replayed into this one.
      const std::string journal = journalPathFor(databaseHost);
      if (pathKind(journal) != PathKind::kMissing) {
        removeLeftover(journal);
        syncDirectory(directoryHost);
      }
      atWork = configurationName;
      return defaultConfigurationLines(request.dialect, menuFile, request.callerLayout);
    });

    Configuration written;
    written.bbsType = dialectWord(request.dialect);
    if (request.callerLayout) written.callerLayoutLine = callerLayoutText(*request.callerLayout);
    // The layout a drop file of the usual name would be read in; its name for the example.
    const CallerLayout layout = chooseCallerLayout(written, "").layout.layout;
    result.output =
        (directoryMade ? "Created the directory " + directoryHost + ".\n" : Text()) + "Created " +
        databaseHost + " with " + plural(descriptions.size(), "door", "doors") + " and " +
        configurationHost + " for the " + dialectName(request.dialect) + " dialect.\n" +
        (request.callerLayout ? "zel reads the caller's name from the drop file as " +
                                    written.callerLayoutLine + ", whatever the file's name.\n"
                              : Text()) +
        "zel rewrites the doors menu " + menuFile + " on every run. In the batch file or script " +
        "of door N:\n    zel N " + (blank ? exampleLinkPath() : directoryHost) + " " +
        exampleDropFile(callerLayoutFileName(layout)) + "\n" +
        wrappedLines("Each run also appends its use to " + hostPathOf(usageHistoryPath(directory)) +
                         ": zel-setup stats " + directory + " counts them, and zel-setup config " +
                         directory + " history off stops it.",
                     79) +
        "\n";
    return result;
  } catch (RunError& failure) {
    if (failure.fileName.empty()) failure.fileName = atWork;
    throw;
  }
}

constexpr char kInitFooter[] =
    R"(Creates DIR/ZEL.DAT, the door database, and DIR/ZEL.CFG, the configuration.
A missing DIR is made (its parent must exist). The doors are numbered from 1 in
the order given. A description has 1 to 25 characters, in UTF-8; a longer one
is refused. At most 9998 doors. Without --force, an existing ZEL.DAT or ZEL.CFG
is left alone and nothing is created. Then the first doors menu is written, as
zel-setup menu DIR writes it (not with --no-menu).)";

// The dialect's word of ZEL.CFG's first line, in any case.
Dialect dialectNamed(const Text& name, const Text& hint) {
  for (const Dialect dialect : kDialects)
    if (sameText(upperCase(name), dialectWord(dialect))) return dialect;
  refuseUsage("the dialect is " + lowerCaseWords(joinedWords(dialectWordList(), " or ")) +
              ", not \"" + name + "\"" + hint);
}

// The layout words of ZEL.CFG's line 16 with REAL or ALIAS after them, in any case.
CallerFileLayout callerLayoutNamed(const Text& text, const Text& hint) {
  if (const std::optional<CallerFileLayout> layout = parseCallerLayout(text)) return *layout;
  refuseUsage("init: the caller layout is one of " + joinedWords(callerLayoutWordList()) +
              ", alone or followed by REAL or ALIAS, not \"" + text + "\"" + hint);
}

// Each dialect's word as --dialect takes it, and what the dialect writes.
Text dialectsHelp() {
  std::vector<Text> each;
  for (const DialectRow& row : dialectRows())
    each.push_back(lowerCaseWords(dialectWord(row.dialect)) + " (" + Text(row.help) + ")");
  return joinedWords(each, " or ");
}

// The menu file init names: the default dialect's, then each other one.
Text menuFileNamesHelp() {
  const std::string_view usual = dialectRow(Dialect::kDefault).menuFileName;
  Text names = "DIR/" + Text(usual);
  for (const DialectRow& row : dialectRows())
    if (row.menuFileName != usual)
      names +=
          ", DIR/" + Text(row.menuFileName) + " for " + lowerCaseWords(dialectWord(row.dialect));
  return names;
}

}  // namespace

std::unique_ptr<CommandWords> declareInit(CLI::App& app) {
  auto words = std::make_unique<InitWords>();
  CLI::App* init =
      addCommand(app, "init", "create ZEL.DAT and ZEL.CFG in DIR, with its doors", kInitFooter);
  addDirectory(*init, words->directory);
  valueOption(
      *init, "--dialect", words->dialects, "WORD",
      "the menu's display-code dialect, written as the first line of ZEL.CFG: " + dialectsHelp() +
          ". A drop file whose name says nothing of its layout is read as PCBOARD.SYS "
          "under pcb and by its first line under the others");
  valueOption(*init, "--caller-layout", words->callerLayouts, "WORD [REAL|ALIAS]",
              "the drop file's layout, written as line 16 of ZEL.CFG and then used whatever "
              "the file's name: " +
                  joinedWords(callerLayoutWordList(), " or ") +
                  ", in any case; REAL or ALIAS after it takes that name of a file that "
                  "has both (default: none, so the file's name or else the dialect decides)");
  valueOption(
      *init, "--menu", words->menus, "PATH",
      "the doors menu file that zel rewrites on every run (default: " + menuFileNamesHelp() +
          "); made absolute, since zel runs in the BBS's own directory");
  valueOption(*init, "--doors", words->doorsFiles, "FILE",
              "one door description per line (blank lines skipped)");
  valueOption(*init, "--door", words->doorDescriptions, "DESCRIPTION", "one door; repeat for more");
  flag(*init, "--force", words->force, "replace an existing ZEL.DAT and ZEL.CFG");
  addNoMenu(*init, words->noMenu);
  return words;
}

void InitWords::take(const CLI::App& command, const Text& hint) {
  directory = takenDirectory(command, directory, hint);
  const Text dialectWordGiven = singleValue(dialects, "init", "--dialect", hint);
  if (!dialects.empty()) dialect = dialectNamed(dialectWordGiven, hint);
  const Text layout = singleValue(callerLayouts, "init", "--caller-layout", hint);
  if (!callerLayouts.empty()) callerLayout = callerLayoutNamed(layout, hint);
  menuFile = singleValue(menus, "init", "--menu", hint);
  if (!menus.empty() && menuFile.empty()) refuseUsage("init: --menu needs a file name" + hint);
  doorsFile = singleValue(doorsFiles, "init", "--doors", hint);
  if (!doorsFiles.empty() && doorsFile.empty())
    refuseUsage("init: --doors needs a file name" + hint);
  if (!doorsFiles.empty() && !doorDescriptions.empty())
    refuseUsage("init: give the doors either in a file (--doors) or one by one (--door), not both" +
                hint);
}

int runInit(const CommandWords& words) {
  reportUtf8(initialised(wordsAs<InitWords>(words)));
  return kSetupSucceeded;
}

Text initMenuAfter(const CommandWords& words) { return menuUnlessNoMenu<InitWords>(words); }

}  // namespace zel
