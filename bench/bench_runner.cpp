// Times whole runs of zel against the two floors on one prepared ZEL directory,
// alternating them so that all meet the same machine state.
//
//   bench_runner time ZEL PLAIN_FLOOR TIGHT_FLOOR DIRECTORY DOORS RUNS
//   bench_runner check SLOW_ZEL ZEL TIGHT_FLOOR SLOW_DIR ZEL_DIR FLOOR_DIR DOORS
//   bench_runner history ZEL TIGHT_FLOOR DIRECTORY HISTORY_DIRECTORY DOORS RUNS
//   bench_runner check-history ZEL TIGHT_FLOOR ZEL_DIR FLOOR_DIR DOORS
//   bench_runner stats ZEL_SETUP DIRECTORY LINES RUNS
//   bench_runner mount ZEL LOCAL_DIR MOUNTED_DIR DOORS RUNS
//   bench_runner topdoors ZEL TIGHT_FLOOR DIRECTORY TOPDOORS_DIRECTORY DOORS RUNS
//   bench_runner bulletins ZEL_SETUP DIRECTORY LINES RUNS
//   bench_runner fresh ZEL DIRECTORY FRESH_DIRECTORY DOORS LINES RUNS
//   bench_runner pair NAME ZEL DIRECTORY WITH_DIRECTORY DOORS RUNS
//   bench_runner period ZEL_SETUP DIRECTORY LINES RUNS
//   bench_runner door ZEL ZEL_DOOR TRUE DIRECTORY DOORS RUNS
//
// time: each round settles the page cache (sync) before every run, then runs zel
// with standard output on /dev/null, the plain floor, the tight floor and zel on
// a pseudo-terminal of 80 by 25. It prints three lines for the tables of
// bench/run.sh: "times" (medians, milliseconds, wall and CPU, which is user plus
// system time and which other load on the machine disturbs less), "ratios"
// (medians of the rounds' own ratios) and "calls" (system calls of one run of
// each, counted by strace, the peak resident memory, ru_maxrss from wait4, and
// zel's calls that reach a file system). "mount" times zel on a local directory
// against the same files on a network mount.
//
// check: runs the slow zel, zel and the tight floor each on its own copy of the
// same directory, and fails unless the three menus, the three ZEL.DATs and the
// two zels' standard outputs are byte-identical. The clock is in the bytes, so a
// minute that turns between the runs gets the three run once more.
//
// history: each round settles the page cache before every run, then runs zel
// and the tight floor on a directory without the usage history and on one with
// it, and prints "history" (medians: zel and the floor without and with it, the
// ratios of zel to the floor with it, and the history's own cost, the median of
// the rounds' differences with and without it) and "historycalls" (system calls
// of one run of each with the history).
//
// check-history: zel and the tight floor each append to their own copy of a
// directory with the history on, twice, and the two USAGE.LOGs must be the same
// bytes but for the seconds of the clock (and a minute that turns between them).
//
// stats: times zel-setup stats on a directory whose usage history holds LINES
// lines, in its default view for a terminal's reader (output on /dev/null) and as
// JSON of the callers view, and prints "stats" (medians in milliseconds, lines
// per second, the peak memory).
//
// topdoors: as history, for a directory whose ZEL.CFG names the all-time top
// list that each run writes from its own pass over ZEL.DAT, against the tight
// floor, which writes the menu alone: prints "topdoors" (medians: zel without and
// with the list, the tight floor, the ratios of zel with the list to the floor,
// and the list's own cost).
//
// bulletins: times zel-setup bulletins on a directory that names every bulletin
// of the usage history (LINES lines), and zel-setup web, which reads the
// history's last month only; prints "bulletins" (medians in milliseconds, lines
// per second, the peak memory).
//
// fresh: as topdoors, for two directories with the history on that share one
// USAGE.LOG of LINES lines ending today (a hard link, so that each run's summary
// also folds the other's use, as another node's): DIRECTORY names no display
// file, FRESH_DIRECTORY the web page and the lists, which each run writes after
// ZEL.DAT's lock from the summary. A first run makes the summary. Prints "fresh"
// (medians: zel without and with the files, wall and CPU, the ratios, the files'
// cost, the system calls they add, the peak memory with them).
//
// pair: as history, zel on a directory without a file beside the menu and on one
// with it (NAME says which: the UTF-8 twin, the web page); prints "pair" (NAME,
// the medians without and with it, the ratios with / without, wall and CPU, and
// the file's own cost, the median of the rounds' differences).
//
// period: zel-setup stats --days 7 (up to the history's last day) against the
// all-time view and against cat of the same file, in turns, the file in the page
// cache; prints "period" (medians in milliseconds, wall and CPU, and the ratios
// of the period to the all-time view and of the all-time view to cat).
// door: on one directory with the history on, each round settles the page cache
// before every run, then runs zel, zel-door around TRUE (a door that ends at
// once) and TRUE alone; prints "door" (medians in milliseconds, wall and CPU, of
// the three, and the launcher's own cost: the median of the rounds' zel-door
// less zel less TRUE, wall and CPU).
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
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Command = std::vector<std::string>;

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

[[noreturn]] void execute(const Command& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  ::execvp(argv[0], argv.data());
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

// Standard input and error on /dev/null, as a BBS batch file that hides them, and
// standard output there too unless `output` names a file for it.
Sample runPlain(const Command& command, const std::string& output = "/dev/null") {
  const double started = now();
  const pid_t child = ::fork();
  if (child < 0) std::exit(1);
  if (child == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(null, 0);
    ::dup2(out, 1);
    ::dup2(null, 2);
    execute(command);
  }
  return finish(child, started, command[0]);
}

// On a terminal of 80 by 25 whose output is read and dropped as it comes.
Sample runOnTerminal(const Command& command) {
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

// The page cache settled: what earlier runs left dirty is written out before the
// next run is timed, so no run pays for another's writeback.
void settle() { ::sync(); }

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  if (values.size() % 2 == 1) return values[middle];
  return (values[middle - 1] + values[middle]) / 2;
}

double median(const std::vector<Sample>& samples, double Sample::*field) {
  std::vector<double> values;
  for (const Sample& sample : samples) values.push_back(sample.*field);
  return median(values);
}

// The median of the rounds' ratios top / bottom of one field.
double medianRatio(const std::vector<Sample>& top, const std::vector<Sample>& bottom,
                   double Sample::*field) {
  std::vector<double> ratios;
  for (std::size_t round = 0; round < top.size(); ++round) {
    ratios.push_back(top[round].*field / bottom[round].*field);
  }
  return median(ratios);
}

long peak(const std::vector<Sample>& samples) {
  long most = 0;
  for (const Sample& sample : samples) most = std::max(most, sample.peakKibibytes);
  return most;
}

// The system calls of one run, every thread and child included, as strace counts
// them.
long systemCalls(const Command& command, bool onTerminal, const std::string& scratch) {
  const std::string report = scratch + "/strace.txt";
  Command traced = {"strace", "-c", "-f", "-o", report, "--"};
  traced.insert(traced.end(), command.begin(), command.end());
  if (onTerminal) {
    runOnTerminal(traced);
  } else {
    runPlain(traced);
  }
  std::ifstream in(report);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    const std::vector<std::string> fields{std::istream_iterator<std::string>(words), {}};
    // "% time  seconds  usecs/call  calls  errors  syscall"; errors may be blank.
    if (!fields.empty() && fields.back() == "total" && fields.size() >= 5) {
      return std::atol(fields[3].c_str());
    }
  }
  std::fprintf(stderr, "no strace summary in %s\n", report.c_str());
  std::exit(1);
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(1);
  }
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Command zelCommand(const std::string& zel, const std::string& directory, const std::string& door) {
  return {zel, door, directory, directory + "/PCBOARD.SYS"};
}

std::string doorOf(int doors) { return std::to_string((doors + 1) / 2); }

// The system calls of one run that reach a file system: every call on a path or
// on a descriptor but those on standard input, output and error (the screen), as
// strace lists them.
long fileSystemCalls(const Command& command, const std::string& scratch) {
  const std::string report = scratch + "/strace-files.txt";
  Command traced = {"strace", "-f", "-qq", "-e", "trace=%file,%desc", "-o", report, "--"};
  traced.insert(traced.end(), command.begin(), command.end());
  runPlain(traced);
  std::ifstream in(report);
  std::string line;
  long calls = 0;
  while (std::getline(in, line)) {
    // "PID name(first, ...) = result"; a resumed call is the same call.
    const std::size_t open = line.find('(');
    if (open == std::string::npos || line.find("resumed>") != std::string::npos) continue;
    const std::string first = line.substr(open + 1, line.find_first_of(",)", open) - open - 1);
    if (first == "0" || first == "1" || first == "2") continue;
    if (line.find(" execve(") != std::string::npos) continue;
    ++calls;
  }
  return calls;
}

// Times zel at one size on a local directory and on the same files on a mount, in
// turns: "mount DOORS LOCAL_MS MOUNTED_MS RATIO LOCAL_CALLS MOUNTED_CALLS".
int timeMount(char** argv) {
  const std::string zel = argv[2], local = argv[3], mounted = argv[4];
  const int doors = std::atoi(argv[5]);
  const int runs = std::max(1, std::atoi(argv[6]));
  const std::string door = doorOf(doors);
  const Command localRun = zelCommand(zel, local, door);
  const Command mountedRun = zelCommand(zel, mounted, door);
  runPlain(localRun);
  runPlain(mountedRun);
  std::vector<Sample> near, far;
  for (int round = 0; round < runs; ++round) {
    settle();
    near.push_back(runPlain(localRun));
    settle();
    far.push_back(runPlain(mountedRun));
  }
  const auto wall = &Sample::milliseconds;
  std::printf("mount %d %.2f %.2f %.2f %ld %ld\n", doors, median(near, wall), median(far, wall),
              medianRatio(far, near, wall), fileSystemCalls(localRun, local),
              fileSystemCalls(mountedRun, "/tmp"));
  return 0;
}

int check(char** argv) {
  const std::string slowZel = argv[2], zel = argv[3], floor = argv[4];
  const std::string slowDirectory = argv[5], zelDirectory = argv[6], floorDirectory = argv[7];
  const std::string door = doorOf(std::atoi(argv[8]));
  for (int attempt = 1; attempt <= 3; ++attempt) {
    runPlain(zelCommand(slowZel, slowDirectory, door), slowDirectory + "/stdout");
    runPlain(zelCommand(zel, zelDirectory, door), zelDirectory + "/stdout");
    runPlain({floor, floorDirectory, door, floorDirectory + "/DOORS.PCB"});
    bool same = true;
    for (const char* name : {"DOORS.PCB", "ZEL.DAT", "stdout"}) {
      const std::string slow = fileBytes(slowDirectory + "/" + name);
      const bool zelSame = slow == fileBytes(zelDirectory + "/" + name);
      const bool floorSame =
          std::string(name) == "stdout" || slow == fileBytes(floorDirectory + "/" + name);
      if (!zelSame || !floorSame) {
        std::fprintf(stderr, "attempt %d: %s differs from the slow zel's (%s)\n", attempt, name,
                     zelSame ? "tight floor" : "zel");
        same = false;
      }
    }
    if (same) return 0;
  }
  return 1;
}

int timeRuns(char** argv) {
  const std::string zel = argv[2], plainFloor = argv[3], tightFloor = argv[4];
  const std::string directory = argv[5];
  const int doors = std::atoi(argv[6]);
  const int runs = std::max(1, std::atoi(argv[7]));
  const std::string door = doorOf(doors);

  const Command zelRun = zelCommand(zel, directory, door);
  // One run first: it warms the caches and gives the size of the menu.
  runPlain(zelRun);
  struct stat menu {};
  if (::stat((directory + "/DOORS.PCB").c_str(), &menu) != 0 ||
      ::access((directory + "/ERROR.LOG").c_str(), F_OK) == 0) {
    std::fprintf(stderr, "zel did not write its menu in %s\n", directory.c_str());
    return 1;
  }
  const Command plainRun = {plainFloor, directory, door, std::to_string(menu.st_size)};
  const Command tightRun = {tightFloor, directory, door, directory + "/TIGHT.PCB"};
  runPlain(plainRun);
  runPlain(tightRun);

  std::vector<Sample> plain, terminal, plainFloors, tightFloors;
  for (int round = 0; round < runs; ++round) {
    settle();
    plain.push_back(runPlain(zelRun));
    settle();
    plainFloors.push_back(runPlain(plainRun));
    settle();
    tightFloors.push_back(runPlain(tightRun));
    settle();
    terminal.push_back(runOnTerminal(zelRun));
  }

  const auto wall = &Sample::milliseconds;
  const auto cpu = &Sample::cpuMilliseconds;
  std::printf("times %d %ld %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", doors,
              static_cast<long>(menu.st_size), median(plain, wall), median(terminal, wall),
              median(plainFloors, wall), median(tightFloors, wall), median(plain, cpu),
              median(terminal, cpu), median(plainFloors, cpu), median(tightFloors, cpu));
  std::printf("ratios %d %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", doors,
              medianRatio(plain, tightFloors, wall), medianRatio(plain, tightFloors, cpu),
              medianRatio(plain, plainFloors, wall), medianRatio(plain, plainFloors, cpu),
              medianRatio(terminal, tightFloors, wall), medianRatio(terminal, tightFloors, cpu),
              medianRatio(terminal, plain, wall), medianRatio(terminal, plain, cpu));
  std::printf("calls %d %ld %ld %ld %ld %ld %ld %ld %ld\n", doors,
              systemCalls(zelRun, false, directory), systemCalls(zelRun, true, directory),
              systemCalls(tightRun, false, directory), systemCalls(plainRun, false, directory),
              std::max(peak(plain), peak(terminal)), peak(tightFloors), peak(plainFloors),
              fileSystemCalls(zelRun, directory));
  return 0;
}

// The median of the rounds' differences top - bottom of one field.
double medianDifference(const std::vector<Sample>& top, const std::vector<Sample>& bottom,
                        double Sample::*field) {
  std::vector<double> differences;
  for (std::size_t round = 0; round < top.size(); ++round) {
    differences.push_back(top[round].*field - bottom[round].*field);
  }
  return median(differences);
}

int timeHistory(char** argv) {
  const std::string zel = argv[2], tightFloor = argv[3];
  const std::string plainDirectory = argv[4], historyDirectory = argv[5];
  const int doors = std::atoi(argv[6]);
  const int runs = std::max(1, std::atoi(argv[7]));
  const std::string door = doorOf(doors);
  const Command zelPlain = zelCommand(zel, plainDirectory, door);
  const Command zelHistory = zelCommand(zel, historyDirectory, door);
  const Command floorPlain = {tightFloor, plainDirectory, door, plainDirectory + "/TIGHT.PCB"};
  const Command floorHistory = {tightFloor, historyDirectory, door,
                                historyDirectory + "/TIGHT.PCB"};
  // Warmed, the menus written and the history begun, as on a board that runs.
  for (const Command* command : {&zelPlain, &zelHistory, &floorPlain, &floorHistory}) {
    runPlain(*command);
  }
  if (::access((historyDirectory + "/USAGE.LOG").c_str(), F_OK) != 0 ||
      ::access((historyDirectory + "/ERROR.LOG").c_str(), F_OK) == 0) {
    std::fprintf(stderr, "zel wrote no history in %s\n", historyDirectory.c_str());
    return 1;
  }
  std::vector<Sample> zelWithout, zelWith, floorWithout, floorWith;
  for (int round = 0; round < runs; ++round) {
    settle();
    zelWithout.push_back(runPlain(zelPlain));
    settle();
    zelWith.push_back(runPlain(zelHistory));
    settle();
    floorWithout.push_back(runPlain(floorPlain));
    settle();
    floorWith.push_back(runPlain(floorHistory));
  }
  const auto wall = &Sample::milliseconds;
  const auto cpu = &Sample::cpuMilliseconds;
  std::printf("history %d %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", doors,
              median(zelWithout, wall), median(zelWith, wall), median(floorWithout, wall),
              median(floorWith, wall), medianRatio(zelWith, floorWith, wall),
              medianRatio(zelWith, floorWith, cpu), medianDifference(zelWith, zelWithout, wall),
              medianDifference(zelWith, zelWithout, cpu),
              medianDifference(floorWith, floorWithout, wall),
              medianDifference(floorWith, floorWithout, cpu));
  std::printf("historycalls %d %ld %ld %ld %ld\n", doors,
              systemCalls(zelHistory, false, plainDirectory),
              systemCalls(zelPlain, false, plainDirectory),
              systemCalls(floorHistory, false, plainDirectory),
              systemCalls(floorPlain, false, plainDirectory));
  return 0;
}

// The history's lines with the seconds of each left out.
std::string withoutSeconds(const std::string& history) {
  std::string out;
  for (std::size_t at = 0; at < history.size();) {
    std::size_t end = history.find('\n', at);
    if (end == std::string::npos) end = history.size() - 1;
    std::string line = history.substr(at, end + 1 - at);
    if (line.size() > 19 && line[13] == ':' && line[16] == ':') line.erase(17, 2);
    out += line;
    at = end + 1;
  }
  return out;
}

int checkHistory(char** argv) {
  const std::string zel = argv[2], floor = argv[3];
  const std::string zelDirectory = argv[4], floorDirectory = argv[5];
  const std::string door = doorOf(std::atoi(argv[6]));
  for (int attempt = 1; attempt <= 3; ++attempt) {
    ::unlink((zelDirectory + "/USAGE.LOG").c_str());
    ::unlink((floorDirectory + "/USAGE.LOG").c_str());
    for (int run = 0; run < 2; ++run) {
      runPlain(zelCommand(zel, zelDirectory, door));
      runPlain({floor, floorDirectory, door, floorDirectory + "/DOORS.PCB"});
    }
    const std::string zelHistory = fileBytes(zelDirectory + "/USAGE.LOG");
    if (std::count(zelHistory.begin(), zelHistory.end(), '\n') == 3 &&
        withoutSeconds(zelHistory) == withoutSeconds(fileBytes(floorDirectory + "/USAGE.LOG"))) {
      return 0;
    }
    std::fprintf(stderr, "attempt %d: the tight floor's USAGE.LOG differs from zel's\n", attempt);
  }
  return 1;
}

int timeStats(char** argv) {
  const std::string zelSetup = argv[2], directory = argv[3];
  const double lines = std::atof(argv[4]);
  const int runs = std::max(1, std::atoi(argv[5]));
  const Command human = {zelSetup, "stats", directory};
  const Command json = {zelSetup, "stats", directory, "--view", "callers", "--json"};
  runPlain(human);  // the file in the page cache, as a second look at it finds it
  std::vector<Sample> humans, jsons;
  for (int round = 0; round < runs; ++round) {
    humans.push_back(runPlain(human));
    jsons.push_back(runPlain(json));
  }
  const auto wall = &Sample::milliseconds;
  const auto cpu = &Sample::cpuMilliseconds;
  std::printf("stats %.0f %.1f %.1f %.1f %.1f %.0f %.0f %ld %ld\n", lines, median(humans, wall),
              median(humans, cpu), median(jsons, wall), median(jsons, cpu),
              lines / median(humans, wall) * 1000, lines / median(jsons, wall) * 1000, peak(humans),
              peak(jsons));
  return 0;
}

int timeTopDoors(char** argv) {
  const std::string zel = argv[2], tightFloor = argv[3];
  const std::string plainDirectory = argv[4], topDirectory = argv[5];
  const int doors = std::atoi(argv[6]);
  const int runs = std::max(1, std::atoi(argv[7]));
  const std::string door = doorOf(doors);
  const Command zelPlain = zelCommand(zel, plainDirectory, door);
  const Command zelTop = zelCommand(zel, topDirectory, door);
  const Command floor = {tightFloor, plainDirectory, door, plainDirectory + "/TIGHT.PCB"};
  for (const Command* command : {&zelPlain, &zelTop, &floor}) runPlain(*command);
  if (::access((topDirectory + "/TOPDOORS.PCB").c_str(), F_OK) != 0 ||
      ::access((topDirectory + "/ERROR.LOG").c_str(), F_OK) == 0) {
    std::fprintf(stderr, "zel wrote no top list in %s\n", topDirectory.c_str());
    return 1;
  }
  std::vector<Sample> zelWithout, zelWith, floors;
  for (int round = 0; round < runs; ++round) {
    settle();
    zelWithout.push_back(runPlain(zelPlain));
    settle();
    zelWith.push_back(runPlain(zelTop));
    settle();
    floors.push_back(runPlain(floor));
  }
  const auto wall = &Sample::milliseconds;
  const auto cpu = &Sample::cpuMilliseconds;
  std::printf(
      "topdoors %d %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %ld\n", doors, median(zelWithout, wall),
      median(zelWith, wall), median(floors, wall), medianRatio(zelWith, floors, wall),
      medianRatio(zelWith, floors, cpu), medianDifference(zelWith, zelWithout, wall),
      medianDifference(zelWith, zelWithout, cpu), medianRatio(zelWithout, floors, wall),
      systemCalls(zelTop, false, plainDirectory) - systemCalls(zelPlain, false, plainDirectory));
  return 0;
}

int timeBulletins(char** argv) {
  const std::string zelSetup = argv[2], directory = argv[3];
  const double lines = std::atof(argv[4]);
  const int runs = std::max(1, std::atoi(argv[5]));
  const Command bulletins = {zelSetup, "bulletins", directory};
  const Command web = {zelSetup, "web", directory, directory + "/index.html"};
  runPlain(bulletins);  // the file in the page cache, as the nightly event finds it
  std::vector<Sample> all, pages;
  for (int round = 0; round < runs; ++round) {
    all.push_back(runPlain(bulletins));
    pages.push_back(runPlain(web));
  }
  const auto wall = &Sample::milliseconds;
  const auto cpu = &Sample::cpuMilliseconds;
  std::printf("bulletins %.0f %.1f %.1f %.1f %.1f %.0f %ld %ld\n", lines, median(all, wall),
              median(all, cpu), median(pages, wall), median(pages, cpu),
              lines / median(all, wall) * 1000, peak(all), peak(pages));
  return 0;
}

int timeFresh(char** argv) {
  const std::string zel = argv[2];
  const std::string plainDirectory = argv[3], freshDirectory = argv[4];
  const int doors = std::atoi(argv[5]);
  const double lines = std::atof(argv[6]);
  const int runs = std::max(1, std::atoi(argv[7]));
  const std::string door = doorOf(doors);
  const Command plain = zelCommand(zel, plainDirectory, door);
  const Command fresh = zelCommand(zel, freshDirectory, door);
  for (const Command* command : {&plain, &fresh}) runPlain(*command);
  if (::access((freshDirectory + "/USAGE.SUM").c_str(), F_OK) != 0 ||
      ::access((freshDirectory + "/index.html").c_str(), F_OK) != 0 ||
      ::access((freshDirectory + "/ERROR.LOG").c_str(), F_OK) == 0) {
    std::fprintf(stderr, "zel wrote no summary or page in %s\n", freshDirectory.c_str());
    return 1;
  }
  std::vector<Sample> without, with;
  for (int round = 0; round < runs; ++round) {
    settle();
    without.push_back(runPlain(plain));
    settle();
    with.push_back(runPlain(fresh));
  }
  const auto wall = &Sample::milliseconds;
  const auto cpu = &Sample::cpuMilliseconds;
  std::printf("fresh %d %.0f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %ld %ld\n", doors, lines,
              median(without, wall), median(with, wall), median(without, cpu), median(with, cpu),
              medianRatio(with, without, wall), medianRatio(with, without, cpu),
              medianDifference(with, without, wall), medianDifference(with, without, cpu),
              systemCalls(fresh, false, plainDirectory) - systemCalls(plain, false, plainDirectory),
              peak(with));
  return 0;
}

int timePair(char** argv) {
  const std::string name = argv[2], zel = argv[3];
  const std::string plainDirectory = argv[4], withDirectory = argv[5];
  const int doors = std::atoi(argv[6]);
  const int runs = std::max(1, std::atoi(argv[7]));
  const std::string door = doorOf(doors);
  const Command without = zelCommand(zel, plainDirectory, door);
  const Command with = zelCommand(zel, withDirectory, door);
  for (const Command* command : {&without, &with}) runPlain(*command);
  if (::access((withDirectory + "/ERROR.LOG").c_str(), F_OK) == 0) {
    std::fprintf(stderr, "zel failed in %s\n", withDirectory.c_str());
    return 1;
  }
  std::vector<Sample> withouts, withs;
  for (int round = 0; round < runs; ++round) {
    settle();
    withouts.push_back(runPlain(without));
    settle();
    withs.push_back(runPlain(with));
  }
  const auto wall = &Sample::milliseconds;
  const auto cpu = &Sample::cpuMilliseconds;
  std::printf("pair %s %d %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", name.c_str(), doors,
              median(withouts, wall), median(withs, wall), median(withouts, cpu),
              median(withs, cpu), medianRatio(withs, withouts, wall),
              medianRatio(withs, withouts, cpu), medianDifference(withs, withouts, wall),
              medianDifference(withs, withouts, cpu));
  return 0;
}

int timePeriod(char** argv) {
  const std::string zelSetup = argv[2], directory = argv[3];
  const double lines = std::atof(argv[4]);
  const int runs = std::max(1, std::atoi(argv[5]));
  // make_usage_history's year ends on 2025-12-31.
  const Command week = {zelSetup, "stats", directory, "--days", "7", "--until", "2025-12-31"};
  const Command all = {zelSetup, "stats", directory};
  const Command cat = {"cat", directory + "/USAGE.LOG"};
  runPlain(cat);  // the file in the page cache
  std::vector<Sample> weeks, alls, cats;
  for (int round = 0; round < runs; ++round) {
    weeks.push_back(runPlain(week));
    alls.push_back(runPlain(all));
    cats.push_back(runPlain(cat));
  }
  const auto wall = &Sample::milliseconds;
  const auto cpu = &Sample::cpuMilliseconds;
  std::printf("period %.0f %.1f %.1f %.1f %.1f %.1f %.1f %.3f %.3f %.2f %.2f\n", lines,
              median(weeks, wall), median(weeks, cpu), median(alls, wall), median(alls, cpu),
              median(cats, wall), median(cats, cpu), medianRatio(weeks, alls, wall),
              medianRatio(weeks, alls, cpu), medianRatio(alls, cats, wall),
              medianRatio(alls, cats, cpu));
  return 0;
}

}  // namespace

int timeDoor(char** argv) {
  const std::string zel = argv[2], zelDoor = argv[3], door = argv[4], directory = argv[5];
  const int doors = std::atoi(argv[6]);
  const int runs = std::max(1, std::atoi(argv[7]));
  const Command zelRun = zelCommand(zel, directory, doorOf(doors));
  const Command launched = {zelDoor, doorOf(doors), directory, directory + "/PCBOARD.SYS",
                            "--",    door};
  const Command doorAlone = {door};
  // Warmed, the menu written and the history begun.
  for (const Command* command : {&zelRun, &launched}) runPlain(*command);
  if (::access((directory + "/USAGE.LOG").c_str(), F_OK) != 0 ||
      ::access((directory + "/ERROR.LOG").c_str(), F_OK) == 0) {
    std::fprintf(stderr, "zel-door wrote no history in %s\n", directory.c_str());
    return 1;
  }
  std::vector<Sample> zels, launchers, alone, extra;
  for (int round = 0; round < runs; ++round) {
    settle();
    zels.push_back(runPlain(zelRun));
    settle();
    launchers.push_back(runPlain(launched));
    settle();
    alone.push_back(runPlain(doorAlone));
    extra.push_back(
        {launchers.back().milliseconds - zels.back().milliseconds - alone.back().milliseconds,
         launchers.back().cpuMilliseconds - zels.back().cpuMilliseconds -
             alone.back().cpuMilliseconds,
         0});
  }
  const auto wall = &Sample::milliseconds;
  const auto cpu = &Sample::cpuMilliseconds;
  std::printf("door %d %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", doors, median(zels, wall),
              median(launchers, wall), median(alone, wall), median(zels, cpu),
              median(launchers, cpu), median(alone, cpu), median(extra, wall), median(extra, cpu));
  return 0;
}

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "time" && argc == 8) return timeRuns(argv);
  if (mode == "check" && argc == 9) return check(argv);
  if (mode == "history" && argc == 8) return timeHistory(argv);
  if (mode == "check-history" && argc == 7) return checkHistory(argv);
  if (mode == "stats" && argc == 6) return timeStats(argv);
  if (mode == "mount" && argc == 7) return timeMount(argv);
  if (mode == "topdoors" && argc == 8) return timeTopDoors(argv);
  if (mode == "bulletins" && argc == 6) return timeBulletins(argv);
  if (mode == "fresh" && argc == 8) return timeFresh(argv);
  if (mode == "pair" && argc == 8) return timePair(argv);
  if (mode == "period" && argc == 6) return timePeriod(argv);
  if (mode == "door" && argc == 8) return timeDoor(argv);
  std::fprintf(
      stderr,
      "usage: bench_runner time ZEL PLAIN_FLOOR TIGHT_FLOOR DIRECTORY DOORS RUNS\n"
      "       bench_runner check SLOW_ZEL ZEL TIGHT_FLOOR SLOW_DIR ZEL_DIR FLOOR_DIR "
      "DOORS\n"
      "       bench_runner history ZEL TIGHT_FLOOR DIRECTORY HISTORY_DIRECTORY DOORS RUNS\n"
      "       bench_runner check-history ZEL TIGHT_FLOOR ZEL_DIR FLOOR_DIR DOORS\n"
      "       bench_runner stats ZEL_SETUP DIRECTORY LINES RUNS\n"
      "       bench_runner mount ZEL LOCAL_DIR MOUNTED_DIR DOORS RUNS\n"
      "       bench_runner topdoors ZEL TIGHT_FLOOR DIRECTORY TOPDOORS_DIRECTORY DOORS RUNS\n"
      "       bench_runner bulletins ZEL_SETUP DIRECTORY LINES RUNS\n"
      "       bench_runner fresh ZEL DIRECTORY FRESH_DIRECTORY DOORS LINES RUNS\n"
      "       bench_runner pair NAME ZEL DIRECTORY WITH_DIRECTORY DOORS RUNS\n"
      "       bench_runner period ZEL_SETUP DIRECTORY LINES RUNS\n"
      "       bench_runner door ZEL ZEL_DOOR TRUE DIRECTORY DOORS RUNS\n");
  return 2;
}
