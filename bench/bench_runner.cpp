// Times whole runs of zel against the I/O floor on one prepared ZEL directory,
// alternating them so that both meet the same machine state, and prints one row:
// the median wall times and their ratio zel / floor, the median CPU times (user
// and system, which other load on the machine disturbs less) and their ratio, and
// the peak resident memory.
//
//   bench_runner ZEL FLOOR DIRECTORY DOORS RUNS
//
// Each round runs zel with standard output on /dev/null, then the floor, then zel
// on a pseudo-terminal (80 by 25), so the cost of the screen is seen apart. The
// peak memory is each child's own ru_maxrss, from wait4.
#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Sample {
  double milliseconds = 0;     // wall time, fork to reaping
  double cpuMilliseconds = 0;  // user and system time of the child
  long peakKibibytes = 0;
};

double milliseconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

double now() {
  timespec stamp{};
  clock_gettime(CLOCK_MONOTONIC, &stamp);
  return static_cast<double>(stamp.tv_sec) * 1e3 + static_cast<double>(stamp.tv_nsec) / 1e6;
}

[[noreturn]] void execute(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  _exit(127);
}

Sample finish(pid_t child, double started, const std::string& name) {
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) std::exit(1);
  Sample sample{now() - started, milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime),
                usage.ru_maxrss};
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s ended with status %d\n", name.c_str(), status);
    std::exit(1);
  }
  return sample;
}

// Standard output and error on /dev/null, as a BBS batch file that hides them.
Sample runPlain(const std::vector<std::string>& command) {
  const double started = now();
  const pid_t child = ::fork();
  if (child < 0) std::exit(1);
  if (child == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    execute(command);
  }
  return finish(child, started, command[0]);
}

// On a terminal of 80 by 25 whose output is read and dropped as it comes.
Sample runOnTerminal(const std::vector<std::string>& command) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const double started = now();
  const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) std::exit(1);
  if (child == 0) {
    ::setenv("TERM", "xterm", 1);
    execute(command);
  }
  char buffer[4096];
  while (::read(master, buffer, sizeof buffer) > 0) {
  }
  const Sample sample = finish(child, started, command[0]);
  ::close(master);
  return sample;
}

double median(const std::vector<Sample>& samples, double Sample::*field) {
  std::vector<double> values;
  for (const Sample& sample : samples) values.push_back(sample.*field);
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  if (values.size() % 2 == 1) return values[middle];
  return (values[middle - 1] + values[middle]) / 2;
}

long peak(const std::vector<Sample>& samples) {
  long most = 0;
  for (const Sample& sample : samples) most = std::max(most, sample.peakKibibytes);
  return most;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: bench_runner ZEL FLOOR DIRECTORY DOORS RUNS\n");
    return 2;
  }
  const std::string zel = argv[1];
  const std::string floor = argv[2];
  const std::string directory = argv[3];
  const int doors = std::atoi(argv[4]);
  const int runs = std::max(1, std::atoi(argv[5]));
  const std::string door = std::to_string((doors + 1) / 2);

  const std::vector<std::string> zelCommand = {zel, door, directory, directory + "/PCBOARD.SYS"};
  // One run first: it warms the caches and gives the size of the menu.
  runPlain(zelCommand);
  struct stat menu {};
  if (::stat((directory + "/DOORS.PCB").c_str(), &menu) != 0 ||
      ::access((directory + "/ERROR.LOG").c_str(), F_OK) == 0) {
    std::fprintf(stderr, "zel did not write its menu in %s\n", directory.c_str());
    return 1;
  }
  const std::vector<std::string> floorArguments = {floor, directory, door,
                                                   std::to_string(menu.st_size)};
  runPlain(floorArguments);

  std::vector<Sample> plain, terminal, floorSamples;
  for (int round = 0; round < runs; ++round) {
    plain.push_back(runPlain(zelCommand));
    floorSamples.push_back(runPlain(floorArguments));
    terminal.push_back(runOnTerminal(zelCommand));
  }

  const double zelTime = median(plain, &Sample::milliseconds);
  const double floorTime = median(floorSamples, &Sample::milliseconds);
  const double zelCpu = median(plain, &Sample::cpuMilliseconds);
  const double floorCpu = median(floorSamples, &Sample::cpuMilliseconds);
  std::printf("%6d %9ld %8.2f %8.2f %8.2f %6.2f %8.2f %8.2f %6.2f %8ld %8ld\n", doors,
              static_cast<long>(menu.st_size), zelTime, median(terminal, &Sample::milliseconds),
              floorTime, zelTime / floorTime, zelCpu, floorCpu, zelCpu / floorCpu,
              std::max(peak(plain), peak(terminal)), peak(floorSamples));
  return 0;
}
