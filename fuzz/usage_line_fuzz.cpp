// The usage history's readers on any USAGE.LOG, alone or followed by some 64 KiB
// of whole use lines, so that a block of the reading from the end begins inside
// it (the first input byte chooses). Every line that parses as a use has its fields in range and
// reads back the same from the line the writer makes of it, with the day cache as
// without; the reading from the front and the one from the end give the same uses
// in opposite order; history --keep keeps and drops exactly the uses the reading
// found, and leaves a file that reads back as the kept ones alone.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/date_time_text.h"
#include "foundation/zel_files.h"
#include "fuzz_support.h"
#include "history/calendar.h"
#include "history/history_keep.h"
#include "history/history_lines.h"
#include "history/history_tail.h"
#include "history/usage_line.h"

namespace {

struct Use {
  long day;
  int hour, minute, second;
  long door;
  std::string node;
  std::string caller;
  bool operator==(const Use&) const = default;
};

Use useOf(const zel::UsageLineView& view) {
  return {view.day,
          view.hour,
          view.minute,
          view.second,
          view.door,
          std::string(view.node),
          zel::callerOfField(view.callerField)};
}

void checkLine(std::string_view line, zel::UsageDayCache& cache) {
  const std::optional<zel::UsageLineView> fresh = zel::parseUsageLine(line);
  const std::optional<zel::UsageLineView> cached = zel::parseUsageLine(line, cache);
  if (fresh.has_value() != cached.has_value()) std::abort();
  if (!fresh) return;
  const Use use = useOf(*fresh);
  if (!(useOf(*cached) == use)) std::abort();
  if (use.hour > 23 || use.minute > 59 || use.second > 59 || use.door < 0) std::abort();
  if (zel::isoDateText(zel::dateOfDay(use.day)) != line.substr(0, 10)) std::abort();
  // The writer's line of the same use reads back as it.
  zel::UsageUse written;
  written.moment = std::chrono::local_seconds{std::chrono::days{use.day}} +
                   std::chrono::hours{use.hour} + std::chrono::minutes{use.minute} +
                   std::chrono::seconds{use.second};
  written.door = use.door;
  written.node = use.node;
  written.caller = use.caller;
  const zel::Text writtenLine = zel::usageLineText(written);
  const std::optional<zel::UsageLineView> again = zel::parseUsageLine(writtenLine);
  if (!again || !(useOf(*again) == use)) std::abort();
}

// Whole use lines of one day, about `size` bytes.
std::string filler(std::size_t size) {
  const std::string line = "2001-02-03,04:05:06,7,8,\"FILLER\"\r\n";
  std::string bytes;
  while (bytes.size() < size) bytes += line;
  return bytes;
}

std::vector<Use> readForward(const zel::Text& path, zel::HistoryFindings& findings) {
  std::vector<Use> uses;
  findings = zel::readUsageHistory(
      path, [&](const zel::UsageLineView& use) { uses.push_back(useOf(use)); });
  if (findings.uses != static_cast<long>(uses.size())) std::abort();
  return uses;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string bytes =
      input + (data[0] < 0xF0 ? std::string() : filler(60000 + (data[0] - 0xF0) * 700u));

  zel::UsageDayCache cache;
  for (std::size_t start = 0; start <= input.size();) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    checkLine(zel::withoutCarriageReturn(std::string_view(input).substr(start, end - start)),
              cache);
    start = end + 1;
  }

  const std::string& directory = zel::fuzzing::scratchDirectory();
  const zel::Text path = zel::usageHistoryPath(directory);
  zel::fuzzing::writeFile(directory + "/USAGE.LOG", bytes);
  zel::HistoryFindings findings;
  const std::vector<Use> forward = readForward(path, findings);
  std::vector<Use> backward;
  zel::forEachUseFromEnd(path, [&](const zel::UsageLineView& use) {
    backward.push_back(useOf(use));
    return true;
  });
  if (std::vector<Use>(backward.rbegin(), backward.rend()) != forward) std::abort();

  const long firstKept = forward.empty() ? 0 : forward[forward.size() / 2].day;
  int format = 0;
  const zel::KeptHistory kept = zel::keepUsageHistory(directory, firstKept, format);
  std::vector<Use> expected;
  for (const Use& use : forward)
    if (use.day >= firstKept) expected.push_back(use);
  if (format == zel::kUsageHistoryFormat &&
      (kept.kept != static_cast<long>(expected.size()) ||
       kept.kept + kept.dropped != static_cast<long>(forward.size())))
    std::abort();
  if (kept.replaced) {
    zel::HistoryFindings after;
    if (readForward(path, after) != expected) std::abort();
    if (after.damaged != 0 || after.cutLastLine || after.format != zel::kUsageHistoryFormat)
      std::abort();
  } else {
    zel::HistoryFindings after;
    if (readForward(path, after) != forward) std::abort();
  }
  return 0;
}
