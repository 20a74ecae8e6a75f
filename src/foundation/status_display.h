// The few screen operations that the database and menu rooms may use. The driver's
// StatusConsole implements them; nothing below the driver knows more of the screen.
#pragma once

#include "foundation/text/text.h"

namespace zel {

class StatusDisplay {
 public:
  virtual ~StatusDisplay() = default;
  // A status line: white bullet, light cyan text, and a line end when asked.
  virtual void showStatus(const Text& text, bool lineEnd) = 0;
  // The refusal shown when there is no usable database.
  virtual void showSetupMissing() = 0;
  // One turn of the progress spinner, at the remembered position.
  virtual void spinnerStep() = 0;
};

}  // namespace zel
