#include "setup/log/error_log_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_directory.h"

namespace zel {
namespace {

using testing::TempDirectory;

// An entry as zel's handler writes it; `n` makes its time and message its own.
std::string entry(int n) {
  const std::string two[] = {std::to_string(n / 3600 % 24), std::to_string(n / 60 % 60),
                             std::to_string(n % 60)};
  std::string time;
  for (const std::string& part : two)
    time += (time.empty() ? "" : ":") + std::string(2 - part.size(), '0') + part;
  return std::string(40, '\xC4') + "\r\n12-24-2026 " + time + "  Error in ZEL:  53\r\nFile " +
         std::to_string(n) + " not found\r\n";
}

// The last entries of a log several times the size of one piece read from its
// end: the same entries as the whole log's last ones, however many are asked
// for, and the stray lines after the last entry not shown.
TEST(ErrorLogFile, TheLastEntriesAreReadFromTheEnd) {
  constexpr int kEntries = 3000;  // about 240 KB
  TempDirectory directory;
  std::string log = "a stray line before them all\r\n";
  for (int n = 0; n < kEntries; ++n) log += entry(n) + (n == kEntries - 2 ? "stray\r\n" : "");
  directory.write("ERROR.LOG", log);
  const std::string path = directory / "ERROR.LOG";

  std::vector<std::string> every;
  const std::size_t stray = readEveryLoggedFailure(
      path, [&](const LoggedFailure& failure) { every.push_back(failure.message); });
  ASSERT_EQ(every.size(), static_cast<std::size_t>(kEntries));
  EXPECT_EQ(stray, 2u);
  for (const std::size_t count : {1u, 2u, 800u, 2999u, 3000u, 5000u}) {
    SCOPED_TRACE("last " + std::to_string(count));
    const ErrorLog last = readLastLoggedFailures(path, count);
    const std::size_t shown = std::min<std::size_t>(count, kEntries);
    ASSERT_EQ(last.entries.size(), shown);
    for (std::size_t i = 0; i < shown; ++i)
      EXPECT_EQ(last.entries[i].message, every[every.size() - shown + i]);
    EXPECT_EQ(last.strayLines, count == 1 ? 0u : count < 3000 ? 1u : 2u) << last.strayLines;
  }
}

}  // namespace
}  // namespace zel
