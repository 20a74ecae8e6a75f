/*
 * Keeps one fixed-length record per node in a shared file, and uses byte-range locks both to guard
 * a record while it is read or written and to show that a launcher is present. open() must come
 * first; begin() and takePlace() return with their presence locks still held, while record locks
 * last for one read or write. Reads go through readRecord(), which turns anything it cannot parse
 * into no visit. playingVisits() runs the whole path on a VisitsFile of its own.
 */
#include "history/visits_file.h"

#include "foundation/files/file_name.h"
#include "foundation/files/host_failure.h"
#include "foundation/run_error.h"
#include "foundation/zel_files.h"
#include "history/calendar.h"

namespace zel {
namespace {

// Both bases lie far beyond the records: a node number would have to reach about 6.8 billion (2^40
// / 160) before its record met the live bytes. A lock may cover bytes past the end of the file, so
// none of this makes the file grow.
constexpr std::uint64_t kLiveBase = std::uint64_t{1} << 40;
constexpr std::uint64_t kPlaceBase = std::uint64_t{1} << 41;
constexpr std::string_view kWatched = ",watched";
constexpr std::string_view kBatch = ",batch";

// Expects digits only. Leading zeros do not count, so "007" and "7" share one record and one live
// byte; an empty text gives 0.
std::uint64_t nodeNumber(const Text& node) {
  std::uint64_t number = 0;
  for (const char digit : node) number = number * 10 + static_cast<std::uint64_t>(digit - '0');
  return number;
}

}  // namespace

void VisitsFile::open(const Text& zelDirectory, const WrittenNames& written, bool forReading) {
  const Text path = visitsPath(zelDirectory);
  workingOnFile(path, [&] {
    if (file_.isOpen()) throw RunError(errc::kFileAlreadyOpen);
    hostPath_ = resolveFileName(path, written).hostPath;
    const int error =
        forReading
            ? file_.open(hostPath_, HostFile::Access::kRead, HostFile::Creation::kExisting)
            : file_.open(hostPath_, HostFile::Access::kReadWrite, HostFile::Creation::kCreate);
    if (error != 0)
      raiseHostFailure(error, forReading ? FileAction::kOpenReader : FileAction::kOpenRecord,
                       hostPath_);
  });
}

std::uint64_t VisitsFile::recordOffset(const Text& node) const {
  return nodeNumber(node) * kVisitRecordLength;
}

// Probes by trying to take the live byte: getting it shows that nobody else held it, and it is
// given back at once. A lock call that fails outright counts as not live.
bool VisitsFile::isLive(const Text& node) {
  bool taken = false;
  const std::uint64_t liveByte = kLiveBase + nodeNumber(node);
  if (file_.tryLock(liveByte, 1, taken) != 0) return false;
  if (taken) static_cast<void>(file_.unlock(liveByte, 1));
  return !taken;
}

std::optional<OpenVisit> VisitsFile::readRecord(std::uint64_t offset, std::uint64_t node) {
  char bytes[kVisitRecordLength];
  std::size_t done = 0;
  // Without this lock a record could be read while another process is halfway through writing it.
  if (file_.lock(offset, kVisitRecordLength) != 0) return std::nullopt;
  const int error = file_.readAt(offset, bytes, sizeof bytes, done);
  static_cast<void>(file_.unlock(offset, kVisitRecordLength));
  // A short read, as for a node past the end of the file, is no visit.
  if (error != 0 || done < kVisitRecordLength) return std::nullopt;
  std::string_view text(bytes, kVisitRecordLength - 2);
  // On an all-blank record find_last_not_of gives npos, and npos + 1 wraps to 0: the text becomes
  // empty and matches neither suffix below.
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  OpenVisit visit;
  if (text.ends_with(kWatched)) {
    text.remove_suffix(kWatched.size());
  } else if (text.ends_with(kBatch)) {
    text.remove_suffix(kBatch.size());
    visit.watched = false;
  } else {
    return std::nullopt;
  }
  const std::optional<UsageLineView> use = parseUsageLine(text);
  // A record counts only in the slot of the node it names.
  if (!use || nodeNumber(Text(use->node)) != node) return std::nullopt;
  visit.began.moment = momentOf(*use);
  visit.began.door = use->door;
  visit.began.node = Text(use->node);
  visit.began.caller = callerOfField(use->callerField);
  // A batch visit never took the live byte, so it is not probed and stays not live.
  visit.live = visit.watched && isLive(visit.began.node);
  return visit;
}

std::optional<OpenVisit> VisitsFile::visitOf(const Text& node) {
  return readRecord(recordOffset(node), nodeNumber(node));
}

std::vector<OpenVisit> VisitsFile::openVisits() {
  std::vector<OpenVisit> visits;
  std::uint64_t size = 0;
  if (file_.size(size) != 0) return visits;
  // Only whole records are read: a size of 400 gives nodes 0 and 1, since node 2 would need 480.
  for (std::uint64_t node = 0; (node + 1) * kVisitRecordLength <= size; ++node) {
    if (std::optional<OpenVisit> visit = readRecord(node * kVisitRecordLength, node))
      visits.push_back(std::move(*visit));
  }
  return visits;
}

// Place 3 of door 2 is byte 2^41 + 515. The cap at kMostDoorPlaces keeps a larger limit from
// running into the next door's bytes; a limit of 0 takes nothing.
bool VisitsFile::takePlace(long door, int limit) {
  const std::uint64_t first = kPlaceBase + static_cast<std::uint64_t>(door) * kMostDoorPlaces;
  for (int place = 0; place < limit && place < kMostDoorPlaces; ++place) {
    bool taken = false;
    if (file_.tryLock(first + static_cast<std::uint64_t>(place), 1, taken) == 0 && taken)
      return true;
  }
  return false;
}

bool VisitsFile::begin(const UsageUse& use, bool watched) {
  // Taken before the record is written, so that a node watched by another launcher keeps its
  // record untouched.
  if (watched) {
    bool taken = false;
    if (file_.tryLock(kLiveBase + nodeNumber(use.node), 1, taken) != 0 || !taken) return false;
  }
  Text record = usageLineText(use);
  record += watched ? kWatched : kBatch;
  // Refused rather than cut: the suffix stands last, and readRecord() drops a record without it.
  if (record.size() > kVisitRecordLength - 2) return false;
  record.resize(kVisitRecordLength - 2, ' ');
  record += "\r\n";
  const std::uint64_t offset = recordOffset(use.node);
  if (file_.lock(offset, kVisitRecordLength) != 0) return false;
  const int error = file_.writeAt(offset, record.data(), record.size());
  static_cast<void>(file_.unlock(offset, kVisitRecordLength));
  return error == 0;
}

void VisitsFile::clear(const Text& node) {
  Text record(kVisitRecordLength - 2, ' ');
  record += "\r\n";
  const std::uint64_t offset = recordOffset(node);
  if (file_.lock(offset, kVisitRecordLength) != 0) return;
  static_cast<void>(file_.writeAt(offset, record.data(), record.size()));
  static_cast<void>(file_.unlock(offset, kVisitRecordLength));
}

void VisitsFile::close() { static_cast<void>(file_.close()); }

std::optional<std::vector<OpenVisit>> playingVisits(const Text& zelDirectory,
                                                    const WrittenNames& written) {
  VisitsFile visits;
  try {
    visits.open(zelDirectory, written, true);
  } catch (const RunError& failure) {
    // No visit was ever begun here.
    if (failure.code == errc::kFileNotFound) return std::nullopt;
    throw;
  }
  std::vector<OpenVisit> playing;
  // A watched visit whose live byte is free is left out; a batch visit has no lock to go by and
  // stays until its record is cleared.
  for (OpenVisit& visit : visits.openVisits())
    if (visit.live || !visit.watched) playing.push_back(std::move(visit));
  visits.close();
  return playing;
}

}  // namespace zel
