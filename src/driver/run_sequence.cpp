#include "driver/run_sequence.h"

namespace zel {

int runZel(const std::vector<std::string>&) { return 0; }

}  // namespace zel
