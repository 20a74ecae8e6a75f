// The visits of a usage history read front to back: each end line paired with the
// use line that began it. A visit's use comes before its end, on the same node,
// for the same door and caller; between them other uses of the node may come (a
// run of zel that no launcher watched, or the next visit after a launcher died,
// whose "unseen" end its launcher writes after its own use).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "history/usage_line.h"

namespace zel {

// The use an end closes, as the use line gave it.
struct PairedUse {
  long door = 0;
  std::string callerField;  // escapes still in it
  bool counted = false;     // what the reader said of the use when it was read
  std::string countedAs;    // and the caller it counts the use as, if any
};

class VisitPairs {
 public:
  // A use line read, whether its visit is to be counted (its day, door or caller
  // in view), and the caller the reader counts it as (empty: none).
  void use(const UsageLineView& use, bool counted, std::string_view countedAs = {});
  // An end line read: the use it closes, the last of the node's open uses of its
  // door and caller (the first, for an unseen end: the visit before the one
  // that found it); nothing when no use read before it is open.
  std::optional<PairedUse> end(const VisitEnd& end);

 private:
  // The open uses of one node, oldest first. A node holds a few at most: a
  // visit, and one whose launcher died before it.
  static constexpr std::size_t kMostOpen = 4;
  std::map<std::string, std::deque<PairedUse>, std::less<>> byNode_;
};

}  // namespace zel
