// The editor's model on real ZEL directories made by init: its preview is the
// menu the save writes, a refused value changes nothing, and a setting another
// command changed meanwhile is reported at save and not written over.
#include "setup/edit/editor_model.h"

#include <gtest/gtest.h>

#include "bbsinput/dialect.h"
#include "host/clock.h"
#include "setup/command_line/setup_run.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

// Holds the clock at one reading for its scope and lets it go in the destructor, so also when an
// ASSERT leaves the test early. It cannot be copied, as the copy's end would release the clock
// under the first.
class ClockFixed {
 public:
  explicit ClockFixed(const ClockReading& now) { setClockForTesting(now); }
  ~ClockFixed() { setClockForTesting(std::nullopt); }
  ClockFixed(const ClockFixed&) = delete;
  ClockFixed& operator=(const ClockFixed&) = delete;
};

// The check is an EXPECT because a googletest ASSERT returns without a value and cannot stand in a
// function that returns one.
std::string board(const testing::TempDirectory& directory) {
  const std::string path = directory / "BOARD";
  EXPECT_EQ(runSetup({"init", path}), 0);
  return path;
}

// The clock is fixed at the reading given to menuPreview, so a time written into the menu cannot
// make the two texts differ.
TEST(EditorModel, ThePreviewIsTheMenuTheSaveWritesInEveryDialect) {
  const ClockReading now = readingAt(2026, 3, 12, 9, 30, 0, 0);
  const ClockFixed clock(now);
  for (const Text& word : dialectWordList()) {
    SCOPED_TRACE(word);
    // A new directory for each dialect, so no setting or door carries over from the one before.
    const testing::TempDirectory directory;
    const std::string path = board(directory);
    ASSERT_EQ(runSetup({"add", path, "Old Door"}), 0);
    EditorModel model(path);
    model.set("bbs", word);
    // Puts the menu file inside the temporary directory, where the test can read it back.
    model.set("menu", path + "/MENU.TXT");
    model.set("title", "Caf\xC3\xA9 Doors");
    // Must follow the bbs line: the model writes the code in the dialect of the edited lines, and
    // the check below wants it taken as that dialect's own.
    model.set("title-code", model.colourCode(1, 12));
    model.addDoor("Tetris Arena");
    ASSERT_EQ(model.refusal("title-code"), nullptr);
    const Text preview = model.menuPreview(now);
    EXPECT_NE(preview.find("Tetris Arena"), Text::npos);
    // The typed bytes C3 A9 are one letter in UTF-8 and the single byte 82 in CP437.
    EXPECT_NE(preview.find("Caf\x82 Doors"), Text::npos);  // CP437, as ZEL.CFG holds it
    model.save();
    EXPECT_FALSE(model.unsaved());
    // Compares the whole file, so a difference in colour codes or line ends fails as well as one
    // in the words.
    EXPECT_EQ(directory.read("BOARD/MENU.TXT"), preview);
  }
}

TEST(EditorModel, ARefusedValueIsKeptBesideItsFieldAndChangesNothing) {
  const testing::TempDirectory directory;
  const std::string path = board(directory);
  const std::string before = directory.read("BOARD/ZEL.CFG");
  EditorModel model(path);
  const struct {
    const char* name;
    const char* typed;
    const char* reason;  // a piece of config's own refusal
  } cases[] = {
      {"caller-layout", "NONSENSE", "is no layout"},
      {"title-code", "no code here", "add --force to keep this text"},
      {"menu", "", "zel needs a menu file"},
      {"history", "maybe", "the value is on or off"},
  };
  // One model serves all the cases, so the refusals pile up and none may disturb another field or
  // the lines.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Text was = model.value(c.name);
    model.set(c.name, c.typed);
    ASSERT_NE(model.refusal(c.name), nullptr);
    EXPECT_EQ(model.refusal(c.name)->typed, c.typed);
    EXPECT_NE(model.refusal(c.name)->reason.find(c.reason), Text::npos)
        << model.refusal(c.name)->reason;
    EXPECT_EQ(model.value(c.name), was);
  }
  model.addDoor("DELETED door");
  ASSERT_NE(model.refusal("add"), nullptr);
  EXPECT_TRUE(model.newDoors().empty());
  // Five refusals are held by now, and still nothing counts as unsaved.
  EXPECT_FALSE(model.unsaved());
  model.save();
  EXPECT_EQ(directory.read("BOARD/ZEL.CFG"), before);
  // A value taken afterwards clears the field's refusal.
  model.set("caller-layout", "door.sys");
  EXPECT_EQ(model.refusal("caller-layout"), nullptr);
  // Typed in small letters and held in capitals: the value is config's form of the word, not the
  // text as typed.
  EXPECT_EQ(model.value("caller-layout"), "DOOR.SYS");
}

TEST(EditorModel, AChangeByAnotherCommandIsReportedAndWrittenOverOnlyWhenSavedAgain) {
  const testing::TempDirectory directory;
  const std::string path = board(directory);
  // The model has to read ZEL.CFG before the two config commands below run, or their values would
  // be the ones it started from.
  EditorModel model(path);
  model.set("title", "Mine");
  model.set("credit", "Also mine");
  // Together the edits cover three cases: title changed on both sides, credit only in the editor,
  // frame-code only by the command.
  ASSERT_EQ(runSetup({"config", path, "title", "Theirs"}), 0);
  ASSERT_EQ(runSetup({"config", path, "frame-code", "@0C@"}), 0);
  const std::vector<Text> report = model.save();
  const std::string after = directory.read("BOARD/ZEL.CFG");
  EXPECT_NE(after.find("TITLE=Theirs\r\n"), std::string::npos);
  EXPECT_NE(after.find("CREDIT=Also mine\r\n"), std::string::npos);  // no one else's change
  EXPECT_NE(after.find("@0C@\r\n"), std::string::npos);
  Text said;
  for (const Text& line : report) said += line + "\n";
  EXPECT_NE(said.find("Another command changed title"), Text::npos) << said;
  EXPECT_NE(said.find("Another command changed frame-code"), Text::npos) << said;
  ASSERT_NE(model.refusal("title"), nullptr);
  // The save has read the files again, so the field shows the other command's value and the
  // sysop's own text is left in the refusal.
  EXPECT_EQ(model.value("title"), "Theirs");
  EXPECT_EQ(model.value("frame-code"), "@0C@");

  // Now the edit starts from "Theirs", which is also what the disk holds, so the same value is no
  // conflict and is written.
  model.set("title", "Mine");
  model.save();
  EXPECT_NE(directory.read("BOARD/ZEL.CFG").find("TITLE=Mine\r\n"), std::string::npos);
  EXPECT_EQ(model.refusal("title"), nullptr);
}

// Each door change saved from the editor leaves ZEL.DAT as its command leaves a
// copy of the same directory, and the command's refusal is kept beside the door.
TEST(EditorModel, EachDoorChangeSavedWritesTheCommandsZelDat) {
  // Door 2 is deleted in every copy before the case runs: that is why restoring it works,
  // describing or deleting it is refused, and door 1 cannot be restored.
  const struct {
    std::vector<std::string> command;  // after the directory
    DoorChange change;
    const char* refused;  // a piece of the command's refusal, or nullptr
  } cases[] = {
      {{"describe", "1", "New Name"}, {DoorAction::kDescribe, 1, "New Name"}, nullptr},
      {{"delete", "1"}, {DoorAction::kDelete, 1, ""}, nullptr},
      {{"restore", "2", "Back Again"}, {DoorAction::kRestore, 2, "Back Again"}, nullptr},
      {{"reset", "1"}, {DoorAction::kReset, 1, ""}, nullptr},
      {{"reset", "--all"}, {DoorAction::kResetAll, 0, ""}, nullptr},
      {{"describe", "2", "Gone"}, {DoorAction::kDescribe, 2, "Gone"}, "is deleted; zel-setup"},
      {{"delete", "2"}, {DoorAction::kDelete, 2, ""}, "is deleted already"},
      {{"restore", "1", "Again"}, {DoorAction::kRestore, 1, "Again"}, "is not deleted"},
      {{"describe", "9", "Nowhere"}, {DoorAction::kDescribe, 9, "Nowhere"}, "9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command[0] + " " + c.command[1]);
    const testing::TempDirectory directory;
    std::string paths[2];
    // BOARD0 gets the change from the command line, BOARD1 from the editor; up to then both are
    // made by the same commands.
    for (int copy = 0; copy < 2; ++copy) {
      paths[copy] = directory / ("BOARD" + std::to_string(copy));
      ASSERT_EQ(runSetup({"init", paths[copy]}), 0);
      ASSERT_EQ(runSetup({"add", paths[copy], "First Door"}), 0);
      ASSERT_EQ(runSetup({"add", paths[copy], "Second Door"}), 0);
      ASSERT_EQ(runSetup({"delete", paths[copy], "2"}), 0);
    }
    std::vector<std::string> command = c.command;
    // The directory goes after the command's name: "describe", "1", "New Name" becomes "describe",
    // the path, "1", "New Name".
    command.insert(command.begin() + 1, paths[0]);
    // The command must succeed exactly where the case names no refusal, which checks the table
    // itself.
    EXPECT_EQ(runSetup(command) == 0, c.refused == nullptr);
    EditorModel model(paths[1]);
    model.changeDoor(c.change);
    // True for the refused cases too, since the door's state is looked at only when the change is
    // saved.
    EXPECT_TRUE(model.unsaved());
    model.save();
    // Holds after a refusal as well: neither way may leave a trace in the file.
    EXPECT_EQ(directory.read("BOARD1/ZEL.DAT"), directory.read("BOARD0/ZEL.DAT"));
    const EditorModel::Refusal* refusal = model.refusal(doorField(c.change));
    if (c.refused == nullptr) {
      EXPECT_EQ(refusal, nullptr);
    } else {
      ASSERT_NE(refusal, nullptr);
      EXPECT_NE(refusal->reason.find(c.refused), Text::npos) << refusal->reason;
    }
  }
}

TEST(EditorModel, ARefusedDescriptionIsKeptBesideTheDoorAndNotSaved) {
  const testing::TempDirectory directory;
  const std::string path = board(directory);
  ASSERT_EQ(runSetup({"add", path, "First Door"}), 0);
  const std::string before = directory.read("BOARD/ZEL.DAT");
  EditorModel model(path);
  // The description itself is at fault here, so it is refused at once and never joins the waiting
  // changes, unlike the refusals in the test above.
  model.changeDoor({DoorAction::kDescribe, 1, "DELETED door"});
  ASSERT_NE(model.refusal("door 1"), nullptr);
  EXPECT_FALSE(model.unsaved());
  model.save();
  EXPECT_EQ(directory.read("BOARD/ZEL.DAT"), before);
}

}  // namespace
}  // namespace zel
