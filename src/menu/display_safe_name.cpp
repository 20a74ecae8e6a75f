#include "menu/display_safe_name.h"

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "menu/dialect_table.h"

namespace zel {
namespace {

// The stand-in of each byte that may start a code in some dialect.
constexpr std::pair<char, char> kStandIns[] = {
    {'@', kAtSignStandIn}, {'|', kPipeStandIn}, {'%', kPercentStandIn}};

NameBytes nameBytesWith(std::string_view codeStarts) {
  NameBytes bytes{};
  for (int code = 0; code < 256; ++code) {
    const bool control = code < 0x20 || code == 0x7F;
    bytes[static_cast<std::size_t>(code)] = control ? ' ' : static_cast<char>(code);
  }
  for (const auto& [byte, standIn] : kStandIns)
    if (codeStarts.find(byte) != std::string_view::npos)
      bytes[static_cast<unsigned char>(byte)] = standIn;
  return bytes;
}

}  // namespace

const NameBytes& displaySafeNameBytes(Dialect dialect) {
  static const std::vector<NameBytes> kEachDialect = [] {
    std::vector<NameBytes> all;
    for (const DialectRow& row : dialectRows()) all.push_back(nameBytesWith(row.codeStarts));
    return all;
  }();
  const std::span<const DialectRow> rows = dialectRows();
  // Map i was built from row i, so the table's order must not change between calls.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].dialect == dialect) return kEachDialect[i];
  // A dialect without a row gets the second row's map.
  return kEachDialect[1];
}

}  // namespace zel
