// zel as the tests build it: the same run, but the report of a failure inside
// the error handler waits only kShortKeyWait for a key, so that a test can see
// the wait end by itself.
#include <chrono>
#include <string>
#include <vector>

#include "driver/run_sequence.h"
#include "host/process_start.h"

constexpr std::chrono::milliseconds kShortKeyWait = std::chrono::seconds(3);

int main(int argc, char** argv) {
  if (!zel::prepareProcess()) return 255;
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return zel::runZel(arguments, kShortKeyWait);
}
