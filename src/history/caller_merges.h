// Which caller a name of the history is counted as in the lists, the page and
// stats' rankings: the sysop records that one caller's two names are one
// (SAME=NAME|OTHER) and leaves some names out (HIDE=NAME). The history itself and
// ZEL.DAT keep the names as the runs wrote them; only the counting maps them, and
// every count of callers asks here.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/text/text.h"

namespace zel {

class CallerMerges {
 public:
  CallerMerges() = default;
  // `same`: each NAME counted as OTHER (CP437 names, as ZEL.DAT stores them without
  // their padding); a chain (A as B, B as C) ends at its last name, a ring at the
  // name where it closes. `hidden`: names left out, and the names counted as them.
  CallerMerges(const std::vector<std::pair<Text, Text>>& same, const std::vector<Text>& hidden);

  // The caller field (usage_line.h, escapes in it) that `field` is counted as, or
  // nothing when it is hidden. Without rules, `field` itself.
  std::optional<std::string_view> countedAs(std::string_view field) const;
  bool empty() const { return as_.empty() && hidden_.empty(); }

 private:
  // Looked up by a view into a line, without a copy.
  struct FieldHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view field) const {
      return std::hash<std::string_view>{}(field);
    }
  };
  // field -> the last field of its chain
  std::unordered_map<std::string, std::string, FieldHash, std::equal_to<>> as_;
  std::unordered_set<std::string, FieldHash, std::equal_to<>> hidden_;
};

}  // namespace zel
