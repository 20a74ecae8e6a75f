/*
 * Passes the words after the program name to runSetup and returns its result as the exit status;
 * argc may be 0.
 */
#include <string>
#include <vector>

#include "setup/setup_run.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return zel::runSetup(arguments);
}
