#include <string>
#include <vector>

#include "host/process_start.h"
#include "setup/command_line/setup_run.h"

int main(int argc, char** argv) {
  // Before anything is opened: a closed standard output must never become ZEL.DAT.
  if (!zel::prepareProcess()) return zel::kSetupRefused;
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return zel::runSetup(arguments);
}
