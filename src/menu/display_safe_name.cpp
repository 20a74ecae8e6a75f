/*
 * Builds one 256-entry byte table per group of dialects and hands out the one that fits, so making
 * a name display-safe costs a single lookup per byte.
 */
#include "menu/display_safe_name.h"

#include <initializer_list>
#include <utility>

namespace zel {
namespace {

NameBytes nameBytesWith(std::initializer_list<std::pair<char, char>> standIns) {
  NameBytes bytes{};
  for (int code = 0; code < 256; ++code) {
    const bool control = code < 0x20 || code == 0x7F;
    bytes[static_cast<std::size_t>(code)] = control ? ' ' : static_cast<char>(code);
  }
  // Runs after the loop, which has already mapped these bytes to themselves.
  for (const auto& [byte, standIn] : standIns) bytes[static_cast<unsigned char>(byte)] = standIn;
  return bytes;
}

}  // namespace

const NameBytes& displaySafeNameBytes(Dialect dialect) {
  // Built once, on the first call; the returned reference stays valid for later callers to keep.
  static const NameBytes kAtCodes = nameBytesWith({{'@', kAtSignStandIn}});
  static const NameBytes kPipeCodes = nameBytesWith({{'@', kAtSignStandIn}, {'|', kPipeStandIn}});
  static const NameBytes kAnyCodes =
      nameBytesWith({{'@', kAtSignStandIn}, {'|', kPipeStandIn}, {'%', kPercentStandIn}});
  switch (dialect) {
    case Dialect::kPipe:
      return kPipeCodes;
    case Dialect::kAnsi:
      return kAnyCodes;
    case Dialect::kPcb:
    case Dialect::kDefault:
      break;
  }
  return kAtCodes;
}

}  // namespace zel
