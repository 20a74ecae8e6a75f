// What the bulletins and the web page count of the usage history: the uses of
// each door over periods that end today, the callers who used the doors most
// (all of them, or each door's), and the latest uses. One pass forward over the
// whole file and the latest uses read from its end, or one pass back from its end
// for as long as the plan needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/text/text.h"
#include "history/caller_merges.h"
#include "history/history_lines.h"
#include "history/usage_line.h"

namespace zel {

struct TallyPlan {
  long today = 0;                                       // calendar.h's day; a period's last day
  std::vector<long> periods;                            // each period's days, today included
  bool callers = false;                                 // count the callers of every door together
  long callersFrom = std::numeric_limits<long>::min();  // ... from this day to today
  bool callersOfEachDoor = false;                       // and of each door (whole history)
  std::size_t latest = 0;                               // keep the latest uses
  CallerMerges merges;  // which caller each name counts as, and the names left out
};

// A caller's field as the history writes it (escapes in it): usage_line.h.
struct CallerHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view field) const {
    return std::hash<std::string_view>{}(field);
  }
};
using CallerCounts = std::unordered_map<std::string, std::int64_t, CallerHash, std::equal_to<>>;

// One caller's uses of a door: the caller by its number among the tally's callers.
struct CallerUses {
  std::uint32_t caller = 0;
  std::int64_t uses = 0;
};

// Each door's callers, their uses and their total.
struct DoorCallers {
  std::vector<CallerUses> callers;
  std::int64_t total = 0;
};

struct LatestUse {
  long door = 0;
  Text caller;  // CP437
  UseMoment moment;
};

struct UseTally {
  std::vector<std::map<long, std::int64_t>> doorsByPeriod;  // one map for each period
  std::vector<std::int64_t> periodTotals;
  CallerCounts callers;
  std::int64_t callerTotal = 0;               // hidden callers' uses too
  std::int64_t hiddenUses = 0;                // of those, the uses of hidden names
  std::map<long, DoorCallers> callersByDoor;  // a door without uses has none
  std::vector<Text> callerNames;              // by the numbers of callersByDoor, CP437
  std::vector<LatestUse> latest;              // the last uses of the file, the last first
};

class UseCounter {
 public:
  explicit UseCounter(TallyPlan plan);

  // Each use line in file order, for the counts; then the latest uses from the
  // last back, until it returns false.
  void add(const UsageLineView& use);
  bool addLatest(const UsageLineView& use);
  // Each use line from the last back; returns false once nothing further back can
  // change the tally (every period passed, the latest uses kept), so a reading can
  // stop. A plan that counts callers of the whole history or of each door never
  // stops.
  bool addFromEnd(const UsageLineView& use);

  // The tally; the counter is done with then.
  UseTally finish();

 private:
  void count(const UsageLineView& use);
  // The caller's number, given at its first use: a use costs one look-up of its
  // field, whatever is counted by caller.
  std::uint32_t callerNumber(std::string_view field);
  // Keeps the use as the next latest one, unless its caller is hidden.
  void keep(const UsageLineView& use);

  TallyPlan plan_;
  long earliestDay_;   // the first day any count needs
  bool wholeHistory_;  // some count needs every use
  UseTally tally_;
  std::vector<std::vector<std::int64_t>> periodDoors_;  // [period][door]
  std::unordered_map<std::string, std::uint32_t, CallerHash, std::equal_to<>> callerNumbers_;
  std::vector<std::string> callerFields_;
  std::vector<std::int64_t> callerUses_;
  // The uses of each door by each caller, by door << 32 | caller, in one table of
  // open addressing: a use costs a multiplication and a probe or two, where a
  // node-based map costs a node and a chain.
  class PairCounts {
   public:
    void add(std::uint64_t key);
    template <class Visit>
    void forEach(Visit visit) const {
      for (const Slot& slot : slots_)
        if (slot.keyPlusOne != 0) visit(slot.keyPlusOne - 1, slot.count);
    }

   private:
    struct Slot {
      std::uint64_t keyPlusOne = 0;  // 0: free
      std::int64_t count = 0;
    };
    void grow();
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
  };
  PairCounts doorCallerUses_;
  // The latest uses, the last first: fromEnd_ of them kept.
  std::vector<LatestUse> ring_;
  std::size_t fromEnd_ = 0;
};

}  // namespace zel
