// readConfiguration, the caller file layout choice and readCallerName in every
// layout on any ZEL.CFG and caller file: each gives its values or a RunError, never
// more. Input: the ZEL.CFG bytes, the separator line of fuzz_support.h, the caller
// file bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bbsinput/caller_layout.h"
#include "bbsinput/caller_name.h"
#include "bbsinput/configuration.h"
#include "bbsinput/dialect.h"
#include "foundation/run_error.h"
#include "fuzz_support.h"

namespace {

constexpr zel::NameChoice kChoices[] = {zel::NameChoice::kUsual, zel::NameChoice::kReal,
                                        zel::NameChoice::kAlias};

void checkLayoutChoice(const zel::Configuration& configuration, const std::string& callerFile) {
  const zel::LayoutChoice choice = zel::chooseCallerLayout(configuration, callerFile);
  const auto fromLine = zel::parseCallerLayout(configuration.callerLayoutLine);
  // Line 16 decides exactly when it is a layout, and then as it reads.
  if ((choice.source == zel::LayoutSource::kConfigurationLine) != fromLine.has_value())
    std::abort();
  if (fromLine && choice.layout != *fromLine) std::abort();
  // What zel-setup would write for it reads back as the same layout.
  if (zel::parseCallerLayout(zel::callerLayoutText(choice.layout)) != choice.layout) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = zel::fuzzing::splitParts(data, size, 2);
  const std::string& directory = zel::fuzzing::scratchDirectory();
  zel::fuzzing::writeFile(directory + "/ZEL.CFG", parts[0]);
  zel::fuzzing::writeFile(directory + "/CALLER.SYS", parts[1]);

  try {
    const zel::Configuration configuration = zel::readConfiguration(directory);
    // Line 1 is upper-cased: no a-z is left in it.
    if (configuration.bbsType.find_first_of("abcdefghijklmnopqrstuvwxyz") != zel::Text::npos) {
      std::abort();
    }
    static_cast<void>(zel::dialectFor(configuration));
    checkLayoutChoice(configuration, directory + "/CALLER.SYS");
    checkLayoutChoice(configuration, directory + "/door32.sys");
  } catch (const zel::RunError&) {
  }

  for (const zel::CallerLayout layout : zel::kCallerLayouts) {
    for (const zel::NameChoice choice : kChoices) {
      try {
        const zel::Text name = zel::readCallerName(directory + "/CALLER.SYS", {layout, choice});
        if (layout == zel::CallerLayout::kPcboardSys && name.size() != 22) std::abort();
        // Only the first-line file keeps line feeds in a line; no name holds a NUL.
        if (layout != zel::CallerLayout::kFirstLine && layout != zel::CallerLayout::kPcboardSys &&
            name.find_first_of(std::string("\n\r\0", 3)) != zel::Text::npos)
          std::abort();
      } catch (const zel::RunError&) {
      }
    }
  }
  return 0;
}
