// The editor's loop: the terminal taken, each screen drawn into a screen model
// and only its changed cells sent through the console's renderer, the keys read
// and handed to the editor, the terminal given back at the end.
#include "setup/edit/edit_command.h"

#include <memory>

#include "console/ansi_renderer.h"
#include "host/clock.h"
#include "host/full_screen.h"
#include "host/terminal.h"
#include "setup/edit/editor_view.h"
#include "setup/setup_failure.h"

namespace zel {
namespace {

constexpr ScreenSize kSmallest{80, 24};
// An empty read after this wait sends the loop round again, so a changed size or a terminal that
// has gone is noticed without a key being pressed.
constexpr std::chrono::milliseconds kKeyWait{200};

class StandardOutput final : public ByteSink {
 public:
  void write(std::string_view bytes) override { writeStandardOutput(bytes); }
};

// The screen on the terminal: a model that the renderer shows, made anew when
// the terminal's size changes.
class LiveScreen {
 public:
  explicit LiveScreen(bool colours) : colours_(colours) {}
  ~LiveScreen() {
    if (renderer_) renderer_->release();
  }
  LiveScreen(const LiveScreen&) = delete;
  LiveScreen& operator=(const LiveScreen&) = delete;

  // Shows `drawn`: on a new size the whole screen, else only the cells that changed.
  void show(const ScreenModel& drawn) {
    const ScreenSize size = drawn.size();
    // There is no model before the first call, so that call takes this branch too. Model and
    // renderer are replaced together, since the model holds a plain pointer to the renderer.
    if (!model_ || model_->size().columns != size.columns || model_->size().rows != size.rows) {
      if (renderer_) renderer_->release();
      renderer_ = std::make_unique<AnsiRenderer>(size, glyphEncodingFor(localeCharacters()),
                                                 output_, colours_);
      model_ = std::make_unique<ScreenModel>(size, ScreenPosition{1, 1}, renderer_.get());
      model_->clearScreen();
    }
    for (int row = 1; row <= size.rows; ++row)
      for (int column = 1; column <= size.columns; ++column) {
        const ScreenCell& cell = drawn.cell(row, column);
        if (cell == model_->cell(row, column)) continue;
        model_->setColours(cell.foreground, cell.background);
        // Skipped cells leave gaps, so the position is set before each write rather than left to
        // advance from the last one.
        model_->moveTo({row, column});
        model_->write(Text(1, static_cast<char>(cell.character)));
      }
    model_->moveTo({1, 1});
    model_->present();
  }

 private:
  bool colours_;
  // Destruction runs from the last member up: the model goes before the renderer it points to, and
  // the renderer before the output it was given.
  StandardOutput output_;
  std::unique_ptr<AnsiRenderer> renderer_;
  std::unique_ptr<ScreenModel> model_;
};

ScreenSize currentSize() {
  const std::optional<TerminalSize> size = terminalSize();
  // With no size reported, no columns or fewer than 2 rows, 80x24 is assumed. Other small sizes
  // pass through: 40x10 is returned as it is, and the loop then shows the too-small message.
  if (!size || size->columns < 1 || size->rows < 2) return kSmallest;
  return {size->columns, size->rows};
}

void drawTooSmall(ScreenModel& screen) {
  screen.clearScreen();
  screen.moveTo({1, 1});
  screen.write("zel-setup edit needs a terminal of 80x24 or larger; Esc ends");
}

// The editor until it is done or the terminal goes; returns the last report.
std::vector<Text> edit(EditorModel& model, FullScreenTerminal& terminal) {
  EditorState state;
  state.colours = coloursWanted();
  LiveScreen live(state.colours);
  // Made before the loop and again after each batch of keys; a pass without keys draws this copy
  // again.
  Text menu = model.menuPreview(readClock());
  while (!state.done && !terminal.gone()) {
    const ScreenSize size = currentSize();
    // This model has no renderer: nothing drawn in it reaches the terminal until `show` compares
    // it with the live one.
    ScreenModel drawn(size, {1, 1});
    const bool tooSmall = size.columns < kSmallest.columns || size.rows < kSmallest.rows;
    if (tooSmall) {
      drawTooSmall(drawn);
    } else {
      drawEditor(model, state, menu, drawn);
    }
    live.show(drawn);
    const Text typed = terminal.readTyped(kKeyWait);
    if (typed.empty()) continue;
    for (const Key& key : keysOf(typed)) {
      // The fields are not drawn at this size, so only Escape and interrupt get through; other
      // keys are dropped, not kept for later.
      if (tooSmall && key.name != KeyName::kEscape && key.name != KeyName::kInterrupt) continue;
      handleKey(model, state, key, size);
      if (state.done) break;
    }
    menu = model.menuPreview(readClock());
  }
  return state.messages;
}

constexpr char kEditFooter[] =
    R"(A full screen of 80x24 or larger: the doors (added with A), the display
settings with a colour picker for each code line, and the history, beside the
doors menu as the writer makes it from the values being edited. Nothing is
written until Ctrl-S saves, through the same locked edits as add and config,
with their refusals shown beside each field; a setting that another command
changed meanwhile is reported and not written over. F1 explains the keys.)";

}  // namespace

void EditWords::take(const CLI::App& command, const Text& hint) {
  directory = takenDirectory(command, directory, hint);
}

std::unique_ptr<CommandWords> declareEdit(CLI::App& app) {
  auto words = std::make_unique<EditWords>();
  CLI::App* command =
      addCommand(app, "edit", "edit the doors and settings of DIR in a full screen", kEditFooter);
  addDirectory(*command, words->directory);
  return words;
}

int runEdit(const CommandWords& words) {
  // Built before the terminal is taken, so a failure in here comes while the ordinary screen is
  // still up.
  EditorModel model(wordsAs<EditWords>(words).directory);
  if (!standardInputIsTerminal() || !standardOutputIsTerminal() || !terminalTakesCodes())
    refuse("edit: the editor needs a terminal that takes cursor and colour codes");
  std::vector<Text> report;
  {
    // The block ends this object's life before the report is printed, so the lines are written
    // after the terminal is given back; a refusal inside leaves through the same destructor.
    FullScreenTerminal terminal;
    if (!terminal.taken()) refuse("edit: the terminal cannot be taken for the editor");
    report = edit(model, terminal);
  }
  for (const Text& line : report) writeStandardOutput(line + "\n");
  return kSetupSucceeded;
}

}  // namespace zel
