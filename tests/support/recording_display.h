// A StatusDisplay for tests: what the code under test showed, in order, and how
// often it turned the spinner.
#pragma once

#include <string>
#include <vector>

#include "foundation/status_display.h"

namespace zel::testing {

class RecordingDisplay : public StatusDisplay {
 public:
  void showStatus(const Text& text, bool lineEnd) override {
    shown.push_back(text + (lineEnd ? "\n" : ""));
  }
  void showSetupMissing() override { shown.push_back("<setup missing>"); }
  void spinnerStep() override { ++spinnerSteps; }

  std::vector<std::string> shown;  // status texts ("\n" for a line end) and "<setup missing>"
  int spinnerSteps = 0;
};

}  // namespace zel::testing
