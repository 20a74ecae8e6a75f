/*
 * Resolves the sysop's rules once, at construction, into caller fields as history lines hold them,
 * so that a lookup follows no chain.
 */
#include "history/caller_merges.h"

#include "history/usage_line.h"

namespace zel {

CallerMerges::CallerMerges(const std::vector<std::pair<Text, Text>>& same,
                           const std::vector<Text>& hidden) {
  // A later rule for the same name replaces an earlier one.
  std::unordered_map<std::string, std::string> step;
  for (const auto& [name, other] : same)
    if (name != other) step[callerField(name)] = callerField(other);
  for (const auto& [from, next] : step) {
    std::string last = next;
    // At most one step for each rule: a ring stops where it would begin again.
    for (std::size_t steps = 0; steps < step.size(); ++steps) {
      const auto further = step.find(last);
      // With X as Y and Y as X, X stops at Y, because the next step would lead back to X.
      if (further == step.end() || further->second == from) break;
      last = further->second;
    }
    as_.emplace(from, last);
  }
  for (const Text& name : hidden) hidden_.insert(callerField(name));
}

// The result views either the argument or a string in as_, so it is valid only while both last.
std::optional<std::string_view> CallerMerges::countedAs(std::string_view field) const {
  if (empty()) return field;
  const auto found = as_.find(field);
  const std::string_view counted = found == as_.end() ? field : std::string_view(found->second);
  if (hidden_.contains(field) || hidden_.contains(counted)) return std::nullopt;
  return counted;
}

}  // namespace zel
