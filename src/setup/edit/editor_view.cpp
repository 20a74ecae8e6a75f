/*
 * Turns keys into changes of the editor's state and model, and draws both as cells of a screen
 * model. handleKey passes a key to the handler of the current mode, which moves the chosen row,
 * fills state.input, picks a colour or calls the model's set, addDoor or save. drawEditor then
 * paints everything afresh from the model, the state and the menu text it is given: the bars, the
 * list at the left, the preview at the right, the message line, and last a picker or help box on
 * top. Drawing changes neither model nor state, and all its text goes through put, which keeps it
 * within the screen.
 */
#include "setup/edit/editor_view.h"

#include <algorithm>

#include "foundation/text/text_parts.h"
#include "menu/display_code.h"
#include "setup/preview/menu_pieces.h"
#include "setup/unicode_bridge.h"

namespace zel {
namespace {

namespace c = colour;

// These are CP437 bytes and go to put as they are; cp437() is for UTF-8 text only.
constexpr unsigned char kVertical = 0xB3;
constexpr unsigned char kHorizontal = 0xC4;
constexpr unsigned char kTopLeft = 0xDA;
constexpr unsigned char kTopRight = 0xBF;
constexpr unsigned char kBottomLeft = 0xC0;
constexpr unsigned char kBottomRight = 0xD9;
// The arrows and the pointer, 24, 25 and 16, lie outside the ranges movesCursor replaces. A glyph
// from inside them would come out as "?".
constexpr unsigned char kUpArrow = 0x18;
constexpr unsigned char kDownArrow = 0x19;
constexpr unsigned char kPointer = 0x10;
// The longest field name, description-heading-code, has 24 characters, so one blank is left before
// the value; a name of more than 25 would be cut.
constexpr int kNameWidth = 25;

struct Colours {
  int foreground;
  int background;
};

constexpr Colours kPlain{c::kLightGrey, c::kBlack};
constexpr Colours kBar{c::kBlack, c::kCyan};
constexpr Colours kChosen{c::kBrightWhite, c::kBlue};
constexpr Colours kRefused{c::kLightRed, c::kBlack};
constexpr Colours kChanged{c::kYellow, c::kBlack};
constexpr Colours kBox{c::kBrightWhite, c::kBlue};

// The screen model reads these bytes as moves, so they are drawn as a stand-in.
bool movesCursor(unsigned char byte) {
  return byte == 7 || (byte >= 9 && byte <= 13) || (byte >= 28 && byte <= 31);
}

// `text` (CP437) at row, column, cut at `width` cells and padded to it.
void put(ScreenModel& screen, int row, int column, const Text& text, Colours colours, int width) {
  const ScreenSize size = screen.size();
  // Rows and columns count from 1. A start off the screen draws nothing, while a text that begins
  // on it is cut at the right edge.
  if (row < 1 || row > size.rows || column < 1 || column > size.columns) return;
  // The cells left in the row, the starting one included: from column 70 of 80 that is 11.
  width = std::min(width, size.columns - column + 1);
  Text cells = text.substr(0, static_cast<std::size_t>(std::max(width, 0)));
  for (char& byte : cells)
    if (movesCursor(static_cast<unsigned char>(byte))) byte = '?';
  // The blanks carry the colours on to the full width and cover whatever was drawn there before.
  cells.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  screen.setColours(colours.foreground, colours.background);
  screen.moveTo({row, column});
  screen.write(cells);
}

// UTF-8 as the screen's CP437, a character CP437 lacks as "?".
Text cp437(const Text& utf8) {
  if (auto converted = cp437FromInput(utf8)) return *converted;
  Text out;
  for (const char byte : utf8) out += static_cast<unsigned char>(byte) < 0x80 ? byte : '?';
  return out;
}

// A code as the sysop reads it: the escape byte as "ESC".
Text shownCode(const Text& code) {
  Text out;
  for (const char byte : code) out += byte == '\x1b' ? Text("ESC") : Text(1, byte);
  return out;
}

// The pointers go into the model's constant table and stay good after the call. The doors screen
// has no fields and gives an empty list.
std::vector<const EditorField*> screenFields(std::size_t screen) {
  std::vector<const EditorField*> fields;
  for (const EditorField& field : editorFields())
    if (field.screen == editorScreens()[screen]) fields.push_back(&field);
  return fields;
}

// Relies on Doors standing first in editorScreens().
bool onDoors(const EditorState& state) { return state.screen == 0; }

int rowCount(const EditorModel& model, const EditorState& state) {
  // One row more for "add a door": 3 doors and 1 new one make 5 rows, with the new door at index 3
  // and the add row at 4.
  if (onDoors(state)) return static_cast<int>(model.doors().size() + model.newDoors().size()) + 1;
  return static_cast<int>(screenFields(state.screen).size());
}

// The chosen field, or nullptr on the doors screen.
const EditorField* chosenField(const EditorState& state) {
  const std::vector<const EditorField*> fields = screenFields(state.screen);
  if (fields.empty()) return nullptr;
  // The clamp keeps the index inside the list whatever row the state holds.
  return fields[static_cast<std::size_t>(std::clamp(state.row, 0, int(fields.size()) - 1))];
}

bool onAddRow(const EditorModel& model, const EditorState& state) {
  return onDoors(state) && state.row == rowCount(model, state) - 1;
}

int leftWidth(ScreenSize size) {
  // From 120 columns on, the preview gets a full 80 and the divider one: 120 leaves 39 for the
  // list. Below that the screen is halved: 80 gives a list of 40, the divider and a preview of 39.
  return size.columns >= 120 ? size.columns - 81 : size.columns / 2;
}

// Moves the choice and scrolls no further than needed to show it. On 24 rows 21 are listed, so
// going from row 20 to 21 moves top from 0 to 1. An empty list gives row 0.
void choose(EditorState& state, int row, int rows, ScreenSize size) {
  state.row = std::clamp(row, 0, std::max(rows - 1, 0));
  const int shown = listRows(size);
  if (state.row < state.top) state.top = state.row;
  if (state.row >= state.top + shown) state.top = state.row - shown + 1;
}

void stepWord(EditorModel& model, const EditorField& field, int step) {
  const std::vector<Text> words = fieldWords(field);
  if (words.empty()) return;
  const Text now = upperCase(model.value(field.name));
  const auto count = static_cast<std::ptrdiff_t>(words.size());
  std::ptrdiff_t at = std::ranges::find(words, now) - words.begin();
  // A value that is none of the words is placed so that a step forward gives the first word, -1 +
  // 1 = 0, and a step back the last.
  if (at == count) at = step > 0 ? -1 : 0;
  // In C++ the remainder of a negative number is negative, so count is added: with 3 words, a step
  // back from 0 gives -1, then 2.
  model.set(field.name, words[static_cast<std::size_t>(((at + step) % count + count) % count)]);
}

// Row and screen stay as they are, since inputKey finds from them what the text is for when Enter
// comes.
void startInput(EditorState& state, const Text& value) {
  state.mode = EditorMode::kInput;
  state.input = value;
}

void browseKey(EditorModel& model, EditorState& state, const Key& key, ScreenSize size) {
  const int rows = rowCount(model, state);
  const EditorField* field = onDoors(state) ? nullptr : chosenField(state);
  switch (key.name) {
    case KeyName::kUp:
      return choose(state, state.row - 1, rows, size);
    case KeyName::kDown:
      return choose(state, state.row + 1, rows, size);
    case KeyName::kPageUp:
      return choose(state, state.row - listRows(size), rows, size);
    case KeyName::kPageDown:
      return choose(state, state.row + listRows(size), rows, size);
    case KeyName::kHome:
      return choose(state, 0, rows, size);
    case KeyName::kEnd:
      return choose(state, rows - 1, rows, size);
    case KeyName::kTab:
    case KeyName::kBackTab: {
      const std::size_t screens = editorScreens().size();
      // The index is unsigned, so a step back is made by adding one less than the count: with 3
      // screens, Shift-Tab on 0 gives 2 % 3 = 2.
      state.screen = (state.screen + (key.name == KeyName::kTab ? 1 : screens - 1)) % screens;
      // Row and scroll belong to the list just left, and the next one may be shorter.
      state.row = 0;
      state.top = 0;
      return;
    }
    case KeyName::kLeft:
    case KeyName::kRight:
      if (field != nullptr && field->kind == FieldKind::kWord)
        stepWord(model, *field, key.name == KeyName::kRight ? 1 : -1);
      return;
    case KeyName::kEnter:
      // Has to come before the test for no field, which holds on the whole doors screen: Enter on
      // an existing door does nothing.
      if (onAddRow(model, state)) return startInput(state, Text());
      if (field == nullptr) return;
      if (field->kind == FieldKind::kWord) return stepWord(model, *field, 1);
      if (field->kind == FieldKind::kColour) {
        state.mode = EditorMode::kPicker;
        return;
      }
      // The value is held in CP437, but the input line collects UTF-8, which is also what set
      // takes.
      return startInput(state, utf8FromCp437(model.value(field->name)));
    case KeyName::kHelp:
      state.mode = EditorMode::kHelp;
      return;
    case KeyName::kSave:
      state.messages = model.save();
      return;
    case KeyName::kEscape:
      if (model.unsaved()) {
        state.mode = EditorMode::kConfirmQuit;
      } else {
        state.done = true;
      }
      return;
    case KeyName::kCharacter:
      // Letters are commands only in this mode; in kInput the same keys are text.
      if (key.text == "p" || key.text == "P") state.mode = EditorMode::kFullPreview;
      if ((key.text == "a" || key.text == "A") && onDoors(state)) {
        // Goes to the add row first, so that the typing shows its place and a door that is taken
        // finds the pointer there.
        choose(state, rows - 1, rows, size);
        startInput(state, Text());
      }
      if ((key.text == "t" || key.text == "T") && field != nullptr &&
          field->kind == FieldKind::kColour)
        startInput(state, utf8FromCp437(model.value(field->name)));
      return;
    default:
      return;
  }
}

void inputKey(EditorModel& model, EditorState& state, const Key& key) {
  switch (key.name) {
    case KeyName::kCharacter:
      state.input += key.text;
      return;
    case KeyName::kBackspace:
      // One character, its UTF-8 continuation bytes with it.
      while (!state.input.empty() &&
             (static_cast<unsigned char>(state.input.back()) & 0xC0) == 0x80)
        state.input.pop_back();
      // The loop has taken the continuation bytes, and this takes the byte that leads them: for C3
      // A9 the loop drops A9 and this C3. An ASCII character goes here alone.
      if (!state.input.empty()) state.input.pop_back();
      return;
    case KeyName::kEscape:
      state.mode = EditorMode::kBrowse;
      return;
    case KeyName::kEnter:
      state.mode = EditorMode::kBrowse;
      if (onDoors(state)) {
        model.addDoor(state.input);
        // addDoor clears the old refusal when it takes a door, so none now means this one was
        // taken. The new door pushes the add row down by one and the pointer follows it, ready for
        // the next.
        if (model.refusal("add") == nullptr) ++state.row;
      } else if (const EditorField* field = chosenField(state)) {
        model.set(field->name, state.input);
      }
      return;
    default:
      return;
  }
}

void pickerKey(EditorModel& model, EditorState& state, const Key& key) {
  switch (key.name) {
    case KeyName::kLeft:
      // Adding 15 of 16 is one step back without going below zero: 0 gives 15, and 5 gives 20 % 16
      // = 4.
      state.foreground = (state.foreground + 15) % 16;
      return;
    case KeyName::kRight:
      state.foreground = (state.foreground + 1) % 16;
      return;
    case KeyName::kUp:
      // The same step back among 8 backgrounds, where the foreground has 16 colours.
      state.background = (state.background + 7) % 8;
      return;
    case KeyName::kDown:
      state.background = (state.background + 1) % 8;
      return;
    case KeyName::kEnter:
      state.mode = EditorMode::kBrowse;
      // The model writes the code in the edited dialect, and it goes through set like a typed one,
      // so it can be refused like one.
      if (const EditorField* field = chosenField(state))
        model.set(field->name, utf8FromCp437(model.colourCode(state.background, state.foreground)));
      return;
    case KeyName::kEscape:
      state.mode = EditorMode::kBrowse;
      return;
    case KeyName::kCharacter:
      if (key.text == "t" || key.text == "T")
        if (const EditorField* field = chosenField(state))
          startInput(state, utf8FromCp437(model.value(field->name)));
      return;
    default:
      return;
  }
}

void drawBars(const EditorModel& model, const EditorState& state, ScreenModel& screen) {
  const ScreenSize size = screen.size();
  Text title = " zel-setup edit " + cp437(model.directory()) + (model.unsaved() ? " *" : "") + " ";
  put(screen, 1, 1, title, kBar, size.columns);
  // The title fills columns 1 to its length; one cell is left blank and the tabs begin after it.
  int column = static_cast<int>(title.size()) + 2;
  for (std::size_t i = 0; i < editorScreens().size(); ++i) {
    const Text name(editorScreens()[i]);
    // Blanks stand where the chosen tab has brackets, so every tab keeps its width and the others
    // do not shift when the screen changes.
    const Text tab = i == state.screen ? "[" + name + "]" : " " + name + " ";
    put(screen, 1, column, tab, i == state.screen ? kChosen : kBar, static_cast<int>(tab.size()));
    column += static_cast<int>(tab.size()) + 1;
  }
  Text hint;
  switch (state.mode) {
    case EditorMode::kInput:
      hint = " Enter take it  Esc leave it  Backspace rub out";
      break;
    case EditorMode::kPicker:
      hint = Text(" ") + char(kUpArrow) + char(kDownArrow) +
             " background  <- -> foreground  Enter pick  T type a code  Esc leave it";
      break;
    case EditorMode::kFullPreview:
      hint = " PgUp PgDn scroll  any other key: back to the fields";
      break;
    // Help and the question before quitting keep the hint of browsing too.
    default:
      hint = Text(" ") + char(kUpArrow) + char(kDownArrow) +
             " move  Enter change  Tab screen  ^S save  P preview  F1 help  Esc quit";
  }
  put(screen, size.rows, 1, hint, kBar, size.columns);
}

Text doorRow(const ListedDoor& door, int width) {
  Text number = std::to_string(door.number);
  // Sets the number flush right in four cells: 7 gets three blanks. The min keeps the unsigned
  // difference from wrapping when a number has more than four digits.
  number.insert(0, 4 - std::min<std::size_t>(4, number.size()), ' ');
  Text description = door.description;
  // Cuts a long description as well as padding a short one, so the next column stays in line.
  description.resize(25, ' ');
  Text row = number + " " + description + " " + (door.deleted ? "deleted" : door.timesUsed);
  // The wide row needs 61 cells, which leftWidth gives from 142 columns on: 142 - 81 = 61.
  if (width > 60) {
    // Number, description and their blanks take 31 cells, so 7 are left for the use count; the
    // last user then takes 12 and a blank, up to 51.
    row.resize(38, ' ');
    row += door.lastUser.substr(0, 12);
    row.resize(51, ' ');
    row += door.lastTime + " " + door.lastDate;
  }
  return row;
}

void drawDoors(const EditorModel& model, const EditorState& state, ScreenModel& screen, int width) {
  const int rows = rowCount(model, state);
  const auto doorCount = static_cast<int>(model.doors().size());
  for (int i = 0; i < listRows(screen.size()) && state.top + i < rows; ++i) {
    const int index = state.top + i;
    Text text;
    Colours colours = kPlain;
    // The index runs through three stretches: the doors read, the new ones, and the add row at the
    // end.
    if (index < doorCount) {
      text = doorRow(model.doors()[static_cast<std::size_t>(index)], width);
    } else if (index < rows - 1) {
      text = " new " + model.newDoors()[static_cast<std::size_t>(index - doorCount)].description;
      colours = kChanged;
    } else {
      text = "   + add a door (Enter)";
      if (const EditorModel::Refusal* refused = model.refusal("add")) {
        text += "  refused: " + cp437(refused->typed);
        colours = kRefused;
      }
    }
    const bool chosen = index == state.row;
    put(screen, 2 + i, 1, Text(1, chosen ? char(kPointer) : ' ') + text, chosen ? kChosen : colours,
        width);
  }
}

void drawFields(const EditorModel& model, const EditorState& state, ScreenModel& screen,
                int width) {
  const std::vector<const EditorField*> fields = screenFields(state.screen);
  for (int i = 0; i < listRows(screen.size()) && state.top + i < int(fields.size()); ++i) {
    const EditorField& field = *fields[static_cast<std::size_t>(state.top + i)];
    const bool chosen = state.top + i == state.row;
    const EditorModel::Refusal* refused = model.refusal(field.name);
    Text name(field.name);
    name.resize(kNameWidth, ' ');
    // The model's value is CP437 already; the input and the refused text are UTF-8 and are
    // converted where they are added below.
    Text value = field.kind == FieldKind::kColour ? shownCode(model.value(field.name))
                                                  : model.value(field.name);
    // The text being typed takes the value's place, with "_" for the cursor.
    if (chosen && state.mode == EditorMode::kInput) value = cp437(state.input) + "_";
    Colours colours = model.changed(field.name) ? kChanged : kPlain;
    // The old refusal is hidden while its field is being typed in, so that it does not follow the
    // new text; elsewhere its colour wins over that of a change.
    if (refused != nullptr && !(chosen && state.mode == EditorMode::kInput)) {
      value += " refused: " + cp437(refused->typed);
      colours = kRefused;
    }
    const Text marker =
        chosen ? Text(1, char(kPointer)) : Text(model.changed(field.name) ? "*" : " ");
    Text row = marker;
    row += name;
    row += value;
    put(screen, 2 + i, 1, row, chosen ? kChosen : colours, width);
  }
}

void drawPreview(const Text& menu, int top, ScreenModel& screen, int firstColumn, int width,
                 int rows) {
  // Counts from the first visible line, so lines scrolled off have negative rows: with top 21, the
  // 21st line end brings row to 0.
  int row = -top;
  int column = 0;
  // Followed through the hidden lines as well, since a colour set up there may still hold at the
  // first line shown.
  int colours = kStartColour;
  for (const MenuPiece& piece : menuPieces(menu)) {
    switch (piece.kind) {
      case MenuPiece::Kind::kText:
        if (row >= 0 && row < rows && column < width) {
          const Text shown = piece.text.substr(0, static_cast<std::size_t>(width - column));
          // The low four bits are the foreground and the next three the background; the top bit is
          // left out. 0x1C gives foreground 12 on background 1.
          put(screen, 2 + row, firstColumn + column, shown, {colours & 0x0F, (colours >> 4) & 7},
              static_cast<int>(shown.size()));
        }
        // Moves on by the whole piece, shown or not, so that what follows on the line keeps its
        // place or falls off the edge.
        column += static_cast<int>(piece.text.size());
        break;
      case MenuPiece::Kind::kLineEnd:
      case MenuPiece::Kind::kPageBreak:
        ++row;
        column = 0;
        break;
      case MenuPiece::Kind::kColour:
        colours = piece.colour;
        break;
      // Passed over: the preview shares the screen with the list, and clearing it would wipe that
      // out.
      case MenuPiece::Kind::kClearScreen:
        break;
    }
  }
}

// The height counts both borders, so height - 2 rows are free inside, and they are filled with
// blanks to cover what lies beneath. The width must be at least 2, as width - 2 becomes an
// unsigned length.
void drawBox(ScreenModel& screen, int top, int left, int width, int height) {
  put(screen, top, left,
      Text(1, char(kTopLeft)) + Text(static_cast<std::size_t>(width - 2), char(kHorizontal)) +
          char(kTopRight),
      kBox, width);
  for (int row = top + 1; row < top + height - 1; ++row)
    put(screen, row, left,
        Text(1, char(kVertical)) + Text(static_cast<std::size_t>(width - 2), ' ') + char(kVertical),
        kBox, width);
  put(screen, top + height - 1, left,
      Text(1, char(kBottomLeft)) + Text(static_cast<std::size_t>(width - 2), char(kHorizontal)) +
          char(kBottomRight),
      kBox, width);
}

void drawPicker(const EditorModel& model, const EditorState& state, ScreenModel& screen) {
  const ScreenSize size = screen.size();
  // Sixteen cells of three, and six more columns: two borders, the background's digit and three
  // blanks.
  const int width = 16 * 3 + 6;
  // Eight backgrounds, and five more rows: two borders, two blank rows and the line with the code.
  const int height = 8 + 5;
  // Not above row 2, so that the title bar stays in view on a low screen.
  const int top = std::max(2, (size.rows - height) / 2);
  const int left = std::max(1, (size.columns - width) / 2);
  drawBox(screen, top, left, width, height);
  const EditorField* field = chosenField(state);
  put(screen, top, left + 2, " colour of " + Text(field != nullptr ? field->name : "") + " ", kBox,
      width - 4);
  constexpr char kHex[] = "0123456789ABCDEF";
  for (int background = 0; background < 8; ++background) {
    put(screen, top + 2 + background, left + 2, Text(1, kHex[background]), kBox, 1);
    for (int foreground = 0; foreground < 16; ++foreground) {
      const bool chosen = foreground == state.foreground && background == state.background;
      const Text cell =
          chosen ? "[" + Text(1, kHex[foreground]) + "]" : " " + Text(1, kHex[foreground]) + " ";
      // Each cell is drawn in the colours it stands for, so the table is its own sample; brackets
      // mark the choice.
      put(screen, top + 2 + background, left + 4 + foreground * 3, cell, {foreground, background},
          3);
    }
  }
  // Built by the same call as the one Enter makes, so the code shown is the code that will be set.
  put(screen, top + height - 2, left + 2,
      "code: " + shownCode(model.colourCode(state.background, state.foreground)), kBox, width - 4);
}

void drawHelp(const EditorState& state, ScreenModel& screen) {
  const ScreenSize size = screen.size();
  const int width = std::min(size.columns - 4, 72);
  const int top = 3;
  const int left = (size.columns - width) / 2 + 1;
  // chosenField is used here without a test for nullptr: it is asked only off the doors screen,
  // and each other screen has at least one field.
  const std::vector<Text> lines = {
      onDoors(state) ? Text("The doors of ZEL.DAT: their use, last user and last use.")
                     : Text(chosenField(state)->name) + ": " + Text(chosenField(state)->help),
      "",
      "Enter changes the field: a word steps on, a colour opens the picker,",
      "a text is typed. Left and Right step a word. A on the doors adds one.",
      "Nothing is written until Ctrl-S saves, through config's and add's own",
      "locked edits; a refused value is shown beside its field and not saved.",
      "Tab goes to the next screen, P shows the menu whole, Esc ends.",
      "",
      "Any key closes this help."};
  drawBox(screen, top, left, width, static_cast<int>(lines.size()) + 2);
  for (std::size_t i = 0; i < lines.size(); ++i)
    put(screen, top + 1 + static_cast<int>(i), left + 2, cp437(lines[i]), kBox, width - 4);
}

// One line serves three things, in this order: the question before quitting, the report of a save,
// and the reason the chosen field or add row was refused.
Text messageLine(const EditorModel& model, const EditorState& state) {
  if (state.mode == EditorMode::kConfirmQuit)
    return "Unsaved changes: S saves and ends, Q ends without saving, Esc goes back";
  const EditorModel::Refusal* refused = nullptr;
  if (onAddRow(model, state)) refused = model.refusal("add");
  if (!onDoors(state) && chosenField(state) != nullptr)
    refused = model.refusal(chosenField(state)->name);
  Text line;
  // The report's lines are joined with blanks into one, and put cuts it at the screen's width.
  for (const Text& message : state.messages) line += (line.empty() ? "" : " ") + message;
  if (line.empty() && refused != nullptr) return refused->reason;
  return line;
}

}  // namespace

// The title bar, the message line and the hint bar take three rows: 24 leave 21. At least 1 is
// given, so that paging and scrolling have a row to work with.
int listRows(ScreenSize size) { return std::max(size.rows - 3, 1); }

void handleKey(EditorModel& model, EditorState& state, const Key& key, ScreenSize size) {
  // Ctrl-C ends the editor in every mode, without a question and without saving, so it is tested
  // before any mode sees the key.
  if (key.name == KeyName::kInterrupt) {
    state.done = true;
    return;
  }
  // A report is read once: the next key shows the field's own line again.
  state.messages.clear();
  switch (state.mode) {
    case EditorMode::kBrowse:
      return browseKey(model, state, key, size);
    case EditorMode::kInput:
      return inputKey(model, state, key);
    case EditorMode::kPicker:
      return pickerKey(model, state, key);
    case EditorMode::kHelp:
      // The key that closes the help is used up and does not act on the fields as well.
      state.mode = EditorMode::kBrowse;
      return;
    case EditorMode::kFullPreview:
      if (key.name == KeyName::kPageDown || key.name == KeyName::kPageUp) {
        const int step = key.name == KeyName::kPageDown ? listRows(size) : -listRows(size);
        // Stops at the first line. The place is kept on leaving, so the preview beside the fields
        // shows the same lines.
        state.previewTop = std::max(0, state.previewTop + step);
        return;
      }
      state.mode = EditorMode::kBrowse;
      return;
    case EditorMode::kConfirmQuit:
      if (key.text == "s" || key.text == "S") {
        state.messages = model.save();
        // Ends only if the save left nothing waiting. Otherwise the editor goes back to the fields
        // with the report on its message line.
        state.done = !model.unsaved();
        state.mode = EditorMode::kBrowse;
      } else if (key.text == "q" || key.text == "Q") {
        state.done = true;
      } else if (key.name == KeyName::kEscape) {
        state.mode = EditorMode::kBrowse;
      }
      return;
  }
}

void drawEditor(const EditorModel& model, const EditorState& state, const Text& menu,
                ScreenModel& screen) {
  screen.setColours(kPlain.foreground, kPlain.background);
  screen.clearScreen();
  const ScreenSize size = screen.size();
  drawBars(model, state, screen);
  const int rows = listRows(size);
  if (state.mode == EditorMode::kFullPreview) {
    drawPreview(menu, state.previewTop, screen, 1, size.columns, rows);
  } else {
    const int width = leftWidth(size);
    if (onDoors(state)) {
      drawDoors(model, state, screen, width);
    } else {
      drawFields(model, state, screen, width);
    }
    for (int row = 2; row < 2 + rows; ++row)
      put(screen, row, width + 1, Text(1, char(kVertical)), kPlain, 1);
    // Starts right of the divider and takes the rest: on 80 columns, 40 for the list and 1 for the
    // divider leave 39, from column 42 on.
    drawPreview(menu, state.previewTop, screen, width + 2, size.columns - width - 1, rows);
  }
  const Text message = cp437(messageLine(model, state));
  // With no report waiting, a line that is not empty is a refusal or the question before quitting,
  // and both are shown in the refusal's colour.
  const bool refused = state.messages.empty() && !message.empty();
  put(screen, size.rows - 1, 1, message, refused ? kRefused : kPlain, size.columns);
  // The boxes come last, as they are painted over the list and the preview.
  if (state.mode == EditorMode::kPicker) drawPicker(model, state, screen);
  if (state.mode == EditorMode::kHelp) drawHelp(state, screen);
}

}  // namespace zel
