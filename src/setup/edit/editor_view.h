// The editor's screen and keys, apart from the terminal: what each key does to
// the model and to the state of the screen, and the screen drawn into a screen
// model that the console's renderer shows.
#pragma once

#include <vector>

#include "console/screen_model.h"
#include "foundation/text/text.h"
#include "setup/edit/editor_keys.h"
#include "setup/edit/editor_model.h"

namespace zel {

enum class EditorMode { kBrowse, kInput, kPicker, kHelp, kConfirmQuit, kFullPreview };

struct EditorState {
  std::size_t screen = 0;  // editorScreens()'s
  int row = 0;             // the chosen row of the screen
  int top = 0;             // the first row shown
  EditorMode mode = EditorMode::kBrowse;
  Text input;          // kInput: UTF-8 as typed so far
  int foreground = 7;  // kPicker's choice
  int background = 0;
  int previewTop = 0;          // the first row of the menu shown
  std::vector<Text> messages;  // UTF-8: the last save's report, or what a key was refused for
  bool done = false;           // the editor is to end
  bool colours = true;         // false: NO_COLOR, every cue without colour
};

// The rows the field list has on a screen of `size`.
int listRows(ScreenSize size);

// What `key` does: moves, changes a field in the model, saves, asks, ends.
void handleKey(EditorModel& model, EditorState& state, const Key& key, ScreenSize size);

// Draws everything onto `screen` (cleared first): the screens' tabs, the field
// list, the preview of `menu` (the writer's bytes) through the CP437 cells, the
// message line and the hint bar, and the picker, the help or the question over
// them.
void drawEditor(const EditorModel& model, const EditorState& state, const Text& menu,
                ScreenModel& screen);

}  // namespace zel
