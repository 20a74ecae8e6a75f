// The names a command line wrote, before the run upper-cased their letters: a
// name that is one of them upper-cased, or begins with it, is looked for on the
// host in the case it was written in (resolveFileName). Empty names are ignored;
// names that came from no command line have none.
//
// They also carry what the run's matching of names on the host found (copies
// share it), so that a run lists each directory once for each name, however many
// of its files lie below it. A new set, made for each run, starts empty: nothing
// is carried from one run of a process to the next.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "foundation/text/text.h"
#include "host/dos_names.h"

namespace zel {

struct WrittenNames {
  WrittenNames() = default;
  WrittenNames(std::initializer_list<Text> written)
      : names(written), matched(std::make_shared<MatchedEntries>()) {}

  std::vector<Text> names;
  // Empty where the names came from no run: every name is then matched afresh.
  std::shared_ptr<MatchedEntries> matched;
};

}  // namespace zel
