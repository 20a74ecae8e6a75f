#include <string>
#include <vector>

#include "driver/run_sequence.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return zel::runZel(arguments);
}
