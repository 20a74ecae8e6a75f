#include <string>
#include <vector>

#include "driver/run_sequence.h"
#include "host/process_start.h"

int main(int argc, char** argv) {
  // Before anything is opened: a closed standard output must never become ZEL.DAT.
  if (!zel::prepareProcess()) return 255;
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return zel::runZel(arguments);
}
