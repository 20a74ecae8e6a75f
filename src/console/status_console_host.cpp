// The console on the host: choosing how the screen reaches standard output,
// the interrupt keys, the one key wait, and leaving the terminal as found.
#include <optional>
#include <string>
#include <string_view>

#include "console/ansi_renderer.h"
#include "console/plain_screen.h"
#include "console/screen_model.h"
#include "console/status_console.h"
#include "host/host_file.h"
#include "host/keyboard.h"
#include "host/keyboard_ignored.h"
#include "host/terminal.h"

namespace zel {
namespace {

// Output that is not the console is gathered and written a line or a block at a
// time: nobody watches it turn, and a write for every spinner step would cost the
// run more than the whole menu does. The console gets every byte at once.
class StandardOutputSink final : public ByteSink {
 public:
  explicit StandardOutputSink(bool gather) : gather_(gather) {}
  ~StandardOutputSink() override { flush(); }
  StandardOutputSink(const StandardOutputSink&) = delete;
  StandardOutputSink& operator=(const StandardOutputSink&) = delete;

  void write(std::string_view bytes) override {
    if (!gather_) {
      writeStandardOutput(bytes);
      return;
    }
    pending_.append(bytes);
    if (pending_.size() >= kBlockSize || bytes.find('\n') != std::string_view::npos) flush();
  }
  void flush() {
    if (pending_.empty()) return;
    writeStandardOutput(pending_);
    pending_.clear();
  }

 private:
  static constexpr std::size_t kBlockSize = 4096;
  bool gather_;
  std::string pending_;
};

constexpr ScreenSize kUsualScreen{80, 25};

ScreenSize screenSizeOfTerminal() {
  const std::optional<TerminalSize> size = terminalSize();
  // A screen needs a scrolling row above its last one.
  if (!size || size->rows < 2) return kUsualScreen;
  return {size->columns, size->rows};
}

}  // namespace

struct StatusConsole::Host {
  StandardOutputSink output{!standardOutputIsTerminal()};
  std::unique_ptr<AnsiRenderer> renderer;  // only when the terminal takes codes
  KeyboardIgnored keyboard;
  bool consoleInput = standardInputIsTerminal();
  bool consoleOutput = standardOutputIsTerminal();
  std::chrono::milliseconds keyWait{0};
};

StatusConsole::StatusConsole(std::unique_ptr<Host> host, std::unique_ptr<Screen> screen,
                             ByteSink& plain, GlyphEncoding plainEncoding)
    : host_(std::move(host)),
      screen_(std::move(screen)),
      plain_(plain),
      plainEncoding_(plainEncoding) {}

StatusConsole::~StatusConsole() { restoreHost(); }

std::unique_ptr<StatusConsole> StatusConsole::forStandardOutput(std::chrono::milliseconds keyWait) {
  auto host = std::make_unique<Host>();
  host->keyWait = keyWait;
  // A file or a pipe gets the CP437 bytes themselves; the console gets what its
  // locale can show.
  const GlyphEncoding encoding =
      host->consoleOutput ? glyphEncodingFor(localeCharacters()) : GlyphEncoding::kRawBytes;
  std::unique_ptr<Screen> screen;
  if (host->consoleOutput && terminalTakesCodes()) {
    const ScreenSize size = screenSizeOfTerminal();
    host->renderer = std::make_unique<AnsiRenderer>(size, encoding, host->output, coloursWanted());
    KeyboardIgnored::setTextForSuddenEnd(AnsiRenderer::releaseCodes());
    // Every run clears the screen before it shows anything, so the cursor of the
    // shell is taken to be on the last row rather than asked for.
    screen =
        std::make_unique<ScreenModel>(size, ScreenPosition{size.rows, 1}, host->renderer.get());
  } else {
    screen = std::make_unique<PlainScreen>(host->output, encoding);
  }
  ByteSink& plain = host->output;
  return std::unique_ptr<StatusConsole>(
      new StatusConsole(std::move(host), std::move(screen), plain, encoding));
}

std::unique_ptr<StatusConsole> StatusConsole::overScreen(std::unique_ptr<Screen> screen,
                                                         ByteSink& report) {
  return std::unique_ptr<StatusConsole>(
      new StatusConsole(nullptr, std::move(screen), report, GlyphEncoding::kRawBytes));
}

bool StatusConsole::mayShow() { return !fileLocksHeld(); }

void StatusConsole::show() {
  if (mayShow()) screen_->present();
}

void StatusConsole::writePlain(const Text& text) {
  screen_->present();
  if (host_ && host_->renderer) host_->renderer->plainOutputFollows();
  plain_.write(plainOutputText(text, plainEncoding_));
}

void StatusConsole::waitForKeyIfConsole() {
  if (!host_ || !host_->consoleInput || !host_->consoleOutput) return;
  writePlain("\r\nPress any key to return to system");
  pauseBeforeKeyWait();
  discardTypedKeys();
  waitForOneKey(host_->keyWait);
  discardTypedKeys();
  writePlain("\r\n");
}

void StatusConsole::restoreHost() {
  screen_->present();
  if (!host_) return;
  host_->output.flush();
  if (host_->renderer) host_->renderer->release();
  host_->keyboard.restore();
}

}  // namespace zel
