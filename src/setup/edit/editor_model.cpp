/*
 * Keeps an edit of one ZEL directory in memory and touches the files only at save. The constructor
 * reads ZEL.CFG's lines and ZEL.DAT's doors; set works on lines_, a second copy of the lines,
 * while new doors and door changes wait in lists of their own and a value that fails lands in
 * refusals_ under its field's name. What is changed or unsaved comes from comparing lines_ with
 * readLines_ and from those lists. save replays the typed values, then the new doors, then the
 * door changes through the commands' own functions, rewrites the menu if needed, and reads the
 * files again as the start of the next edit.
 */
#include "setup/edit/editor_model.h"

#include <algorithm>

#include "bbsinput/caller_layout.h"
#include "bbsinput/configuration.h"
#include "foundation/files/file_operations.h"
#include "foundation/status_display.h"
#include "menu/colour_codes.h"
#include "menu/menu_writer.h"
#include "setup/config/config_command.h"
#include "setup/config/configuration_file.h"
#include "setup/config/configuration_names.h"
#include "setup/doors/door_commands.h"
#include "setup/doors/door_descriptions.h"
#include "setup/doors/door_edits.h"
#include "setup/failure_texts.h"
#include "setup/setup_commands.h"
#include "setup/setup_failure.h"
#include "setup/unicode_bridge.h"
#include "setup/zel_directory.h"

namespace zel {
namespace {

// kFields repeats these words and the view matches them by comparison, so a screen renamed here
// must be renamed there too. Doors has no row in kFields.
constexpr std::string_view kScreens[] = {"Doors", "Display", "History"};

// save walks this table to find what another command changed, so a field left out of it would
// never be compared with the disk.
constexpr EditorField kFields[] = {
    {"Display", "bbs", FieldKind::kWord, "The BBS type: it selects the dialect of every code."},
    {"Display", "menu", FieldKind::kText, "The doors menu file that zel rewrites."},
    {"Display", "title", FieldKind::kText, "The menu's title line; empty for ZEL's own."},
    {"Display", "credit", FieldKind::kText, "The menu's credit line; empty for ZEL's own."},
    {"Display", "title-code", FieldKind::kColour, "The colour of the title."},
    {"Display", "frame-code", FieldKind::kColour, "The colour of the frame."},
    {"Display", "number-heading-code", FieldKind::kColour, "The colour of the number's heading."},
    {"Display", "description-heading-code", FieldKind::kColour,
     "The colour of the description's heading."},
    {"Display", "last-user-heading-code", FieldKind::kColour,
     "The colour of the last user's heading."},
    {"Display", "times-used-heading-code", FieldKind::kColour,
     "The colour of the times used heading."},
    {"Display", "last-used-heading-code", FieldKind::kColour,
     "The colour of the last used heading."},
    {"Display", "number-code", FieldKind::kColour, "The colour of a door's number."},
    {"Display", "description-code", FieldKind::kColour, "The colour of a door's description."},
    {"Display", "last-user-code", FieldKind::kColour, "The colour of a door's last user."},
    {"Display", "times-used-code", FieldKind::kColour, "The colour of a door's times used."},
    {"Display", "time-code", FieldKind::kColour, "The colour of the time of a door's last use."},
    {"Display", "date-code", FieldKind::kColour, "The colour of the date of a door's last use."},
    {"Display", "caller-layout", FieldKind::kText,
     "The caller file's layout word (each may be followed by REAL or ALIAS); empty: the "
     "caller file's name, then the dialect, decide."},
    {"Display", "caller-name", FieldKind::kWord,
     "Which of the caller's names the menu shows: REAL, ALIAS or USUAL."},
    {"History", "history", FieldKind::kWord,
     "Whether each run records its use in USAGE.LOG, the usage history."},
};

// No screen: the editor draws its own.
class NoDisplay final : public StatusDisplay {
 public:
  void showStatus(const Text&, bool) override {}
  void showSetupMissing() override {}
  void spinnerStep() override {}
};

}  // namespace

std::span<const std::string_view> editorScreens() { return kScreens; }

std::span<const EditorField> editorFields() { return kFields; }

// The dialects have a list of their own; other words come from the setting's entry. A name without
// an entry gives an empty list, on which the view steps nothing.
std::vector<Text> fieldWords(const EditorField& field) {
  if (field.name == "bbs") return dialectWordList();
  std::vector<Text> words;
  if (const SettingName* setting = settingNamed(field.name))
    for (const std::string_view word : setting->values) words.emplace_back(word);
  return words;
}

// Anything thrown here leaves no model at all. lines_ starts equal to readLines_, so a fresh model
// has nothing unsaved.
EditorModel::EditorModel(const Text& directory) : directory_(normalisedDirectory(directory)) {
  requireDirectory(directory_);
  read();
  lines_ = readLines_;
}

// Refills only what mirrors the files. lines_ and the waiting changes are left alone, so the
// constructor and save set lines_ themselves afterwards.
void EditorModel::read() {
  readLines_ = readConfigurationLines(directory_);
  doors_.clear();
  doorTexts_.clear();
  CheckedDatabase database(directory_);
  // Record 0 is no door, and a door's number is its record's: a count of 3 gives doors 1 and 2, at
  // indexes 0 and 1 of both lists.
  for (long door = 1; door < database.recordCount(); ++door) {
    doorTexts_.push_back(database.readDoor(door));
    doors_.push_back(listedDoor(door, doorTexts_.back()));
  }
}

Text EditorModel::value(std::string_view name) const { return configuredValue(lines_, Text(name)); }

// Compares values, not history: a field set to something else and then back again counts as
// unchanged, and save passes it over.
bool EditorModel::changed(std::string_view name) const {
  return configuredValue(lines_, Text(name)) != configuredValue(readLines_, Text(name));
}

const EditorModel::Refusal* EditorModel::refusal(std::string_view name) const {
  const auto found = refusals_.find(name);
  return found == refusals_.end() ? nullptr : &found->second;
}

// Each edit builds on the lines left by the one before. lines_ is assigned only once
// configuredLines has returned, so a throw leaves it as it was.
void EditorModel::set(std::string_view name, const Text& typed) {
  const Text field(name);
  try {
    std::vector<Text> warnings;
    lines_ = configuredLines(directory_, lines_, field, typed, false, warnings);
  } catch (const SetupFailure& failure) {
    refusals_[field] = {typed, failure.message};
    return;
  }
  refusals_.erase(field);
  // One entry for each field, moved to the end when set again: title, credit, title leaves credit,
  // title, and save replays each field once.
  std::erase_if(typed_, [&](const auto& each) { return each.first == field; });
  typed_.emplace_back(field, typed);
}

void EditorModel::addDoor(const Text& typed) {
  try {
    // The description is checked and converted before anything is appended, so a throw leaves
    // newDoors_ untouched.
    newDoors_.push_back({doorDescription(typed, "the description"), typed});
    refusals_.erase("add");
  } catch (const SetupFailure& failure) {
    refusals_["add"] = {typed, failure.message};
  }
}

// Every action on one door shares its key, so a later change that is taken clears the refusal of
// an earlier one: both a describe and a delete of door 3 use "door 3".
Text doorField(const DoorChange& change) {
  return change.action == DoorAction::kResetAll ? Text("reset")
                                                : "door " + std::to_string(change.number);
}

void EditorModel::changeDoor(const DoorChange& change) {
  const Text field = doorField(change);
  if (change.action == DoorAction::kDescribe || change.action == DoorAction::kRestore) {
    try {
      // Called only for its throw; the typed text is what the command gets at save. Whether the
      // door exists or is deleted is not asked here, so that refusal comes with the save.
      doorDescription(change.typed, "the description");
    } catch (const SetupFailure& failure) {
      refusals_[field] = {change.typed, failure.message};
      return;
    }
  }
  refusals_.erase(field);
  // Changes are kept in order and not merged: a delete and then a restore of one door are two
  // calls at save.
  doorChanges_.push_back(change);
}

namespace {

// The door change through its command's own function.
void savedDoorChange(const Text& directory, const DoorChange& change) {
  switch (change.action) {
    case DoorAction::kDescribe:
      describeDoor(directory, change.number, change.typed);
      break;
    case DoorAction::kDelete:
      deleteDoor(directory, change.number);
      break;
    case DoorAction::kRestore:
      restoreDoor(directory, change.number, change.typed);
      break;
    case DoorAction::kReset:
      resetDoor(directory, change.number);
      break;
    case DoorAction::kResetAll:
      resetAllDoors(directory);
      break;
  }
}

}  // namespace

// A refused value does not count, since it changed neither the lines nor the lists.
bool EditorModel::unsaved() const {
  return lines_ != readLines_ || !newDoors_.empty() || !doorChanges_.empty();
}

// Taken from the edited lines, so a new bbs value decides the next colour code and preview before
// anything is saved.
Dialect EditorModel::dialect() const { return dialectFor(configurationOfLines(lines_)); }

Text EditorModel::colourCode(int background, int foreground) const {
  return zel::colourCode(dialect(), background, foreground);
}

Text EditorModel::menuPreview(const ClockReading& now) const {
  // A copy, since the new doors are appended for this one drawing only.
  std::vector<Text> texts = doorTexts_;
  for (const NewDoor& door : newDoors_) texts.push_back(newDoorText(door.description));
  const Configuration configuration = configurationOfLines(lines_);
  NoDisplay display;
  return menuText(texts, configuration, dialectFor(configuration), display, now);
}

std::vector<Text> EditorModel::save() {
  std::vector<Text> report;
  // The disk is read again to compare three values of a field: as first read, as it is now, and as
  // edited. Read as "A" and now "B", it goes into meanwhile whether or not it was edited here.
  const std::vector<Text> onDisk = readConfigurationLines(directory_);
  std::vector<Text> meanwhile;
  for (const EditorField& field : kFields) {
    const Text name(field.name);
    const Text was = configuredValue(readLines_, name);
    if (configuredValue(onDisk, name) != was) meanwhile.push_back(name);
  }
  bool menuShows = false;
  std::vector<std::pair<Text, Text>> unsavedTyped;
  for (const auto& [name, typed] : typed_) {
    if (!changed(name)) continue;
    if (std::ranges::find(meanwhile, name) != meanwhile.end()) {
      refusals_[name] = {typed, "another command changed " + name + " meanwhile to \"" +
                                    utf8FromCp437(configuredValue(onDisk, name)) +
                                    "\"; yours is not saved: set it again and save to write "
                                    "yours over it"};
      continue;
    }
    try {
      // Each field is written by a call of its own, so one that fails does not hold back the
      // others.
      setConfigured(directory_, name, typed, false, configuredValue(readLines_, name));
      menuShows = menuShows || configuredShownByMenu(name);
    } catch (const SetupFailure& failure) {
      closeAllOpenFiles();
      refusals_[name] = {typed, failure.message};
      // Only a failed write is carried into the next edit. A field changed meanwhile is not, so it
      // then stands at the disk's value with the sysop's text in its refusal.
      unsavedTyped.emplace_back(name, typed);
    }
  }
  report.reserve(meanwhile.size() + 3);
  for (const Text& name : meanwhile)
    report.push_back("Another command changed " + name + " since the editor read ZEL.CFG: \"" +
                     utf8FromCp437(configuredValue(onDisk, name)) + "\" is kept.");
  // Declared outside the try because the handler and the erase need it: with three doors and the
  // second refused it stays 1, the first is dropped from the list and the other two wait for the
  // next save.
  std::size_t added = 0;
  try {
    for (; added < newDoors_.size(); ++added) zel::addDoor(directory_, newDoors_[added].typed);
  } catch (const SetupFailure& failure) {
    closeAllOpenFiles();
    report.push_back("The door \"" + newDoors_[added].typed +
                     "\" is not added: " + failure.message);
  }
  if (added > 0)
    report.push_back("Added " + std::to_string(added) + (added == 1 ? " door." : " doors."));
  newDoors_.erase(newDoors_.begin(), newDoors_.begin() + static_cast<std::ptrdiff_t>(added));
  std::size_t doorsChanged = 0;
  // Unlike the adding above, a change that fails does not stop the ones after it.
  for (const DoorChange& change : doorChanges_) {
    try {
      savedDoorChange(directory_, change);
      ++doorsChanged;
    } catch (const SetupFailure& failure) {
      closeAllOpenFiles();
      refusals_[doorField(change)] = {change.typed, failure.message};
      report.push_back("The change to " + doorField(change) + " is not saved: " + failure.message);
    }
  }
  // Failed changes go too; their text and reason live on in refusals_ and must be made again to be
  // tried again.
  doorChanges_.clear();
  // A save that wrote only settings the menu does not show leaves the menu file alone and reports
  // just "Saved."
  if (menuShows || added > 0 || doorsChanged > 0) {
    try {
      writeDoorsMenu(directory_);
      report.emplace_back("Saved; the doors menu is rewritten.");
    } catch (const SetupFailure& failure) {
      closeAllOpenFiles();
      report.push_back("Saved; the doors menu is not rewritten: " + failure.message);
    } catch (const RunError& failure) {
      closeAllOpenFiles();
      report.push_back("Saved; the doors menu is not rewritten: " + failureMessage(failure));
    }
  } else {
    report.emplace_back("Saved.");
  }
  // The edit goes on from the files as they are now, with what was not saved.
  read();
  // What failed to save is put again on the lines just read, and typed_ keeps the same entries, so
  // those fields still count as changed and the next save tries them again.
  lines_ = readLines_;
  typed_ = unsavedTyped;
  for (const auto& [name, typed] : unsavedTyped) {
    std::vector<Text> warnings;
    try {
      lines_ = configuredLines(directory_, lines_, name, typed, false, warnings);
    } catch (const SetupFailure&) {
      // Stays a refusal, as the save found it.
    }
  }
  return report;
}

}  // namespace zel
