// VISITS.DAT in the ZEL directory: the visit each node is on now, and the locks
// that say whether its launcher still watches it and how many callers each door
// holds. zel-door writes it; "zel-setup now" reads it.
//
//   offset                      length  meaning
//   node * 160                  160     the node's record (node 0: a drop file
//                                       that states none): its open visit as
//                                       `use line,watched` or `use line,batch`
//                                       (usage_line.h), blanks to byte 158, CR LF;
//                                       all blanks (or never written) when closed
//   2^40 + node                 1       locked by the launcher while it watches the
//                                       node's door
//   2^41 + door * 256 + place   1       locked by the launcher holding that place
//                                       of the door's LIMIT (place 0 to K-1)
//
// The locks are the host's own (POSIX record locks, LockFileEx on Windows): the
// host releases them when the process ends, also on a kill or on a crash, and a
// network file system's server does so when the client is gone, so a visit
// whose launcher is gone is never taken for one that is playing.
#pragma once

#include <optional>
#include <vector>

#include "foundation/files/written_names.h"
#include "foundation/text/text.h"
#include "history/usage_line.h"
#include "host/host_file.h"

namespace zel {

inline constexpr std::uint64_t kVisitRecordLength = 160;
inline constexpr int kMostDoorPlaces = 256;

struct OpenVisit {
  UsageUse began;       // when, which door, node and caller
  bool watched = true;  // false: opened by the batch form, nobody watches it
  bool live = false;    // watched, and its launcher holds the node's lock
};

class VisitsFile {
 public:
  // Opens (creating it) the directory's VISITS.DAT; `forReading`: without
  // creating it or writing it. Throws the open codes, naming the file.
  void open(const Text& zelDirectory, const WrittenNames& written, bool forReading = false);

  // The node's open visit (whether it is live or not), or nothing.
  std::optional<OpenVisit> visitOf(const Text& node);
  // Every node's open visit, by node.
  std::vector<OpenVisit> openVisits();

  // Takes one of the `limit` places of `door` for as long as the file stays
  // open; false when other launchers hold all of them.
  bool takePlace(long door, int limit);

  // Holds the node's lock (false when another launcher holds it) and writes its
  // record: the visit that `use` began.
  bool begin(const UsageUse& use, bool watched);
  // Empties the node's record.
  void clear(const Text& node);

  void close();

 private:
  std::uint64_t recordOffset(const Text& node) const;
  bool isLive(const Text& node);
  std::optional<OpenVisit> readRecord(std::uint64_t offset, std::uint64_t node);
  HostFile file_;
  std::string hostPath_;
};

// The visits being played in `zelDirectory`: watched by a launcher that is there,
// or opened by a batch file's zel-door and not yet ended (unwatched); by node.
// Nothing where VISITS.DAT is missing (no visit was ever begun there). Opens the file apart from
// any VisitsFile of this process (whose locks it leaves as they are). Throws the open codes but
// kFileNotFound, naming the file.
std::optional<std::vector<OpenVisit>> playingVisits(const Text& zelDirectory,
                                                    const WrittenNames& written = {});

}  // namespace zel
