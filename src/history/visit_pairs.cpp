/*
 * Keeps a short queue of unended uses for each node and matches an end against it by door and
 * caller. use() adds at the back and end() removes the use it returns, so one use answers at most
 * one end; lines must be fed in file order.
 */
#include "history/visit_pairs.h"

namespace zel {

void VisitPairs::use(const UsageLineView& use, bool counted, std::string_view countedAs) {
  auto found = byNode_.find(use.node);
  if (found == byNode_.end())
    found = byNode_.emplace(std::string(use.node), std::deque<PairedUse>{}).first;
  std::deque<PairedUse>& open = found->second;
  // A fifth use pushes out the oldest, so uses that never get an end do not pile up.
  if (open.size() == kMostOpen) open.pop_front();
  open.push_back({use.door, std::string(use.callerField), counted, std::string(countedAs)});
}

std::optional<PairedUse> VisitPairs::end(const VisitEnd& end) {
  const auto found = byNode_.find(end.ended.node);
  if (found == byNode_.end()) return std::nullopt;
  std::deque<PairedUse>& open = found->second;
  const std::string field = callerField(end.ended.caller);
  const auto matches = [&](const PairedUse& use) {
    return use.door == end.ended.door && use.callerField == field;
  };
  if (end.how == VisitEnd::How::kUnseen) {
    for (auto at = open.begin(); at != open.end(); ++at) {
      if (!matches(*at)) continue;
      // Moved out first, because erase destroys the element.
      PairedUse paired = std::move(*at);
      open.erase(at);
      return paired;
    }
    return std::nullopt;
  }
  for (auto at = open.end(); at != open.begin();) {
    --at;
    if (!matches(*at)) continue;
    PairedUse paired = std::move(*at);
    open.erase(at);
    return paired;
  }
  return std::nullopt;
}

}  // namespace zel
