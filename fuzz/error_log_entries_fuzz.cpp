// ERROR.LOG's entry reader on any log, alone or followed by some 64 KiB of whole
// entries, so that a piece of the reading from the end begins inside it (the
// first input byte chooses): every entry has a date, a time and a message of the forms the
// handler writes; pieces of any size give what the whole gives; the reading of
// the file front to back gives the same entries, and the reading of its last
// entries gives the last of them with the stray lines after the one before.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "setup/log/error_log_entries.h"
#include "setup/log/error_log_file.h"

namespace {

bool hasForm(const std::string& text, std::string_view form) {
  if (text.size() != form.size()) return false;
  for (std::size_t i = 0; i < form.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (form[i] == 'd' ? !digit : text[i] != form[i]) return false;
  }
  return true;
}

bool same(const zel::LoggedFailure& a, const zel::LoggedFailure& b) {
  return a.date == b.date && a.time == b.time && a.code == b.code && a.message == b.message;
}

bool sameEntries(const std::vector<zel::LoggedFailure>& a,
                 const std::vector<zel::LoggedFailure>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!same(a[i], b[i])) return false;
  return true;
}

std::string filler(std::size_t size) {
  const std::string entry = std::string(40, '\xC4') +
                            "\r\n03-12-1994 09:05:07  Error in ZEL:  53\r\n"
                            "File C:\\ZEL\\ZEL.CFG not found\r\n";
  std::string bytes;
  while (bytes.size() < size) bytes += entry;
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string bytes =
      input + (data[0] < 0xF0 ? std::string() : filler(60000 + (data[0] - 0xF0) * 700u));

  const zel::ErrorLog whole = zel::errorLogEntries(bytes);
  for (const zel::LoggedFailure& entry : whole.entries) {
    if (!hasForm(entry.date, "dd-dd-dddd") || !hasForm(entry.time, "dd:dd:dd")) std::abort();
    if (entry.message.find('\n') != std::string::npos || entry.message.size() > 4096) std::abort();
  }

  // In pieces: the same entries, and stray lines before them that only grow. Bytes
  // one at a time only where there is no filler, which would take most of the time.
  std::vector<std::size_t> strayBefore;
  for (const std::size_t piece : {std::size_t{4099}, std::size_t{7}, std::size_t{1}}) {
    if (piece == 1 && bytes.size() != input.size()) break;
    std::vector<zel::LoggedFailure> entries;
    std::vector<std::size_t> before;
    zel::ErrorLogParser parser([&](zel::LoggedFailure entry, std::size_t stray) {
      entries.push_back(std::move(entry));
      before.push_back(stray);
    });
    for (std::size_t at = 0; at < bytes.size(); at += piece)
      parser.addBytes(std::string_view(bytes).substr(at, piece));
    parser.finish();
    if (!sameEntries(entries, whole.entries) || parser.strayLines() != whole.strayLines)
      std::abort();
    for (std::size_t i = 0; i < before.size(); ++i)
      if (before[i] > whole.strayLines || (i > 0 && before[i] < before[i - 1])) std::abort();
    if (!strayBefore.empty() && before != strayBefore) std::abort();
    strayBefore = before;
  }

  const std::string& directory = zel::fuzzing::scratchDirectory();
  const std::string path = directory + "/ERROR.LOG";
  zel::fuzzing::writeFile(path, bytes);
  std::vector<zel::LoggedFailure> read;
  const std::size_t stray = zel::readEveryLoggedFailure(
      path, [&](const zel::LoggedFailure& entry) { read.push_back(entry); });
  if (!sameEntries(read, whole.entries) || stray != whole.strayLines) std::abort();

  const std::size_t count = whole.entries.size();
  for (const std::size_t wanted : {std::size_t{1}, std::size_t{3}, count, count + 1}) {
    const zel::ErrorLog last = zel::readLastLoggedFailures(path, wanted);
    const std::size_t shown = std::min(wanted, count);
    const std::vector<zel::LoggedFailure> expected(whole.entries.end() - static_cast<long>(shown),
                                                   whole.entries.end());
    if (!sameEntries(last.entries, expected)) std::abort();
    const std::size_t strayAfter =
        shown == count ? whole.strayLines : whole.strayLines - strayBefore[count - shown];
    if (last.strayLines != strayAfter) std::abort();
  }
  return 0;
}
