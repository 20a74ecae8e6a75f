// Writes a busy board's year of usage history for the benchmark: USAGE.LOG with
// LINES uses spread over 2025 in time order, on DOORS doors, by 500 callers, on 16
// nodes, as zel appends them. With "today", over the year that ends now instead,
// so that the lists of the last days and the page's month hold what a live
// board's do.
//
//   make_usage_history DIRECTORY LINES DOORS [today]
//
// Plain C++ on purpose: the bytes come from the line format, not from ZEL's code.
// The format (zel-files(5)): a heading, then one CR LF line a use,
//   YYYY-MM-DD,HH:MM:SS,door,node,"caller"
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <string>

int main(int argc, char** argv) {
  const bool today = argc == 5 && std::string(argv[4]) == "today";
  if (argc != 4 && !today) {
    std::fprintf(stderr, "usage: make_usage_history DIRECTORY LINES DOORS [today]\n");
    return 2;
  }
  const std::string directory = argv[1];
  const long lines = std::atol(argv[2]);
  const long doors = std::atol(argv[3]);
  if (lines < 1 || doors < 1) return 2;
  constexpr int kMonthLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  constexpr long kSecondsOfYear = 365L * 86400;
  std::mt19937 random(2025);
  const std::time_t started = std::time(nullptr);
  std::string text = "date,time,door,node,caller,ZEL usage log format 1\r\n";
  text.reserve(static_cast<std::size_t>(lines) * 48);
  char line[96];
  for (long i = 0; i < lines; ++i) {
    const long second = i * kSecondsOfYear / lines;
    const long door = 1 + static_cast<long>(random() % static_cast<unsigned long>(doors));
    const auto caller = static_cast<unsigned>(random() % 500);
    const auto node = static_cast<unsigned>(1 + random() % 16);
    int length = 0;
    if (today) {
      // The local time of a moment of the last year, the last line a minute ago.
      const std::time_t at = started - kSecondsOfYear + second - 60;
      std::tm local{};
      localtime_r(&at, &local);
      length =
          std::snprintf(line, sizeof line, "%04d-%02d-%02d,%02d:%02d:%02d,%ld,%u,\"CALLER %u\"\r\n",
                        local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec, door, node, caller);
    } else {
      long day = second / 86400;
      int month = 0;
      while (day >= kMonthLengths[month]) day -= kMonthLengths[month++];
      length = std::snprintf(line, sizeof line,
                             "2025-%02d-%02ld,%02ld:%02ld:%02ld,%ld,%u,\"CALLER %u\"\r\n",
                             month + 1, day + 1, second % 86400 / 3600, second % 3600 / 60,
                             second % 60, door, node, caller);
    }
    text.append(line, static_cast<std::size_t>(length));
  }
  std::ofstream out(directory + "/USAGE.LOG", std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write into %s\n", directory.c_str());
    return 1;
  }
  return 0;
}
