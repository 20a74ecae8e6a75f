// What zel-setup edit edits, apart from how it is drawn: ZEL.CFG's lines and the
// doors of ZEL.DAT as read, the changes made to them and not yet saved, the
// refusals of values that were not taken, and the save. Every field is set by
// config's own edit and every door added by add's own function, so the editor
// checks and writes nothing in a way of its own.
#pragma once

#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "bbsinput/dialect.h"
#include "foundation/text/text.h"
#include "host/clock.h"
#include "setup/doors/door_listing.h"

namespace zel {

// How a field is changed: a word chosen from its words, a colour picked, or a
// text typed.
enum class FieldKind { kWord, kColour, kText };

struct EditorField {
  std::string_view screen;  // the screen that shows it
  std::string_view name;    // config's name of the line or setting
  FieldKind kind;
  std::string_view help;  // what F1 says of it
};

// The screens in the order Tab goes through them; the first lists the doors.
std::span<const std::string_view> editorScreens();
// The fields of every screen but the doors, in the order shown.
std::span<const EditorField> editorFields();
// The words a kWord field takes, as config takes them.
std::vector<Text> fieldWords(const EditorField& field);

// A door added in the editor and not yet saved.
struct NewDoor {
  Text description;  // CP437, as add stores it
  Text typed;        // UTF-8, as typed: what add is given at save
};

// A change to a door of ZEL.DAT made in the editor and not yet saved: at save,
// one call into its command's own function.
enum class DoorAction { kDescribe, kDelete, kRestore, kReset, kResetAll };

struct DoorChange {
  DoorAction action;
  long number = 0;  // 0 for kResetAll
  Text typed;       // UTF-8, as typed: describe's and restore's description
};

// The field a door change's refusal is kept under: "door N", or "reset" for all.
Text doorField(const DoorChange& change);

class EditorModel {
 public:
  // Reads ZEL.CFG and ZEL.DAT of `directory`: throws as config and list refuse
  // (no directory, no ZEL.CFG, a database zel-setup cannot use).
  explicit EditorModel(const Text& directory);

  const Text& directory() const { return directory_; }
  // The field's value as it stands in the edit (CP437, as ZEL.CFG holds it).
  Text value(std::string_view name) const;
  // Whether the field differs from ZEL.CFG as read.
  bool changed(std::string_view name) const;
  // The value last refused for the field (UTF-8 as typed) and why; nothing when
  // its last value was taken.
  struct Refusal {
    Text typed;
    Text reason;  // UTF-8
  };
  const Refusal* refusal(std::string_view name) const;
  // Sets the field as config DIR NAME VALUE would, in the edit only: a refused
  // value is kept as the field's refusal and changes nothing.
  void set(std::string_view name, const Text& typed);

  const std::vector<ListedDoor>& doors() const { return doors_; }
  const std::vector<NewDoor>& newDoors() const { return newDoors_; }
  // Adds a door to the edit with the description add would store; refused, the
  // refusal is the field "add"'s.
  void addDoor(const Text& typed);
  // Describe, delete, restore or reset a door (or all) in the edit; a
  // description refused now, or the command's refusal at save, is kept as the
  // refusal of doorField(change) and the change is not saved.
  void changeDoor(const DoorChange& change);
  const std::vector<DoorChange>& doorChanges() const { return doorChanges_; }

  bool unsaved() const;
  Dialect dialect() const;
  // The colour code of the edited dialect, as the menu's code table writes it.
  Text colourCode(int background, int foreground) const;
  // The menu as the writer would write it at `now` from the edited lines and
  // doors.
  Text menuPreview(const ClockReading& now) const;

  // Writes every change through config's and add's own locked edits, then the
  // menu as they rewrite it. A field that another command changed meanwhile is
  // not written: its new value on disk is taken as the one read, and the report
  // says so, so that a second save writes the sysop's value over it knowingly.
  // A refusal at save stays with its field, unsaved. Returns the report's lines
  // (UTF-8).
  std::vector<Text> save();

 private:
  void read();

  Text directory_;
  std::vector<Text> readLines_;               // ZEL.CFG as last read
  std::vector<Text> lines_;                   // with the edits
  std::vector<std::pair<Text, Text>> typed_;  // each edited field's last value taken
  std::map<Text, Refusal, std::less<>> refusals_;
  std::vector<ListedDoor> doors_;
  std::vector<Text> doorTexts_;
  std::vector<NewDoor> newDoors_;
  std::vector<DoorChange> doorChanges_;
};

}  // namespace zel
