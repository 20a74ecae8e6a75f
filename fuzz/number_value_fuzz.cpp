// numberValue on any text: it returns a value or raises RunError 6 or 13, and a
// value it returns reads back from its own double text.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/run_error.h"
#include "foundation/text/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zel::Text text(reinterpret_cast<const char*>(data), size);
  double value = 0;
  try {
    value = zel::numberValue(text);
  } catch (const zel::RunError& failure) {
    if (failure.code != zel::errc::kOverflow && failure.code != zel::errc::kTypeMismatch) {
      std::abort();
    }
    return 0;
  }
  if (!std::isfinite(value)) std::abort();

  // Plain digits are the whole number they spell.
  if (size >= 1 && size <= 15 && text.find_first_not_of("0123456789") == zel::Text::npos) {
    if (value != static_cast<double>(std::stoll(text))) std::abort();
  }

  // The double form keeps 15 significant digits, so it reads back within them.
  const double again = zel::numberValue(zel::numberText(value));
  const double tolerance = std::fmax(std::fabs(value) * 1e-14, 1e-320);
  if (std::fabs(again - value) > tolerance) std::abort();
  return 0;
}
