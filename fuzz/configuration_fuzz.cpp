// readConfiguration and readCallerName in both layouts on any ZEL.CFG and caller
// file: each gives its values or a RunError, never more. Input: the ZEL.CFG bytes,
// the separator line of fuzz_support.h, the caller file bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bbsinput/caller_name.h"
#include "bbsinput/configuration.h"
#include "bbsinput/dialect.h"
#include "foundation/run_error.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = zel::fuzzing::splitParts(data, size, 2);
  const std::string& directory = zel::fuzzing::scratchDirectory();
  zel::fuzzing::writeFile(directory + "/ZEL.CFG", parts[0]);
  zel::fuzzing::writeFile(directory + "/CALLER.SYS", parts[1]);

  zel::Text currentFileName;
  try {
    const zel::Configuration configuration = zel::readConfiguration(directory, currentFileName);
    // Line 1 is upper-cased: no a-z is left in it.
    if (configuration.bbsType.find_first_of("abcdefghijklmnopqrstuvwxyz") != zel::Text::npos) {
      std::abort();
    }
    static_cast<void>(zel::dialectFor(configuration));
  } catch (const zel::RunError&) {
  }

  for (const zel::Dialect dialect : {zel::Dialect::kPcb, zel::Dialect::kDefault}) {
    try {
      const zel::Text name =
          zel::readCallerName(directory + "/CALLER.SYS", dialect, currentFileName);
      if (dialect == zel::Dialect::kPcb && name.size() != 22) std::abort();
    } catch (const zel::RunError&) {
    }
  }
  return 0;
}
