// The load of a board whose nodes run on two machines that share one ZEL
// directory: each machine reaches the directory through its own mount of the
// same volume (drive Z: mapped there with ZEL_DRIVE_Z), runs zel on three doors
// from several nodes at once, and a reader on each machine checks every menu it
// reads meanwhile. Some runs fail on purpose (a caller file that is not there),
// on both machines. Afterwards it checks, through each mount:
//   - every door's times used is exactly the number of runs on it;
//   - every menu read was whole, and no reader saw a count go backwards;
//   - ERROR.LOG holds exactly the failing runs' entries, each whole, from both
//     machines; every other run ended with " Done.";
//   - USAGE.LOG (HISTORY=ON, as zel-setup init makes a directory) holds one whole
//     line for every counted use, in time order, and as many lines of each door
//     as ZEL.DAT counts.
//
//   distributed_load ZEL MOUNT_A MOUNT_B [NODES [RUNS]]
//
// NODES nodes on each machine (8 by default) make RUNS runs each (100), one run
// in 10 a failing one. Prints one line of findings and the time the runs took,
// and ends with status 0 only when every check held. A POSIX tool, written from
// the file layouts and the menu's text rather than from ZEL's code.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr int kDoors = 3;
constexpr int kFailingEvery = 10;     // each node's 10th, 20th, ... run fails on purpose
constexpr char kBar = '\xB3';         // │
constexpr char kRule = '\xC4';        // ─
constexpr char kBottomLeft = '\xC0';  // └
const std::string kCrLf = "\r\n";
// What a reader waits between two reads, so that two readers do not take a core.
constexpr auto kReaderPause = std::chrono::milliseconds(2);
constexpr auto kCachesExpire = std::chrono::milliseconds(2500);

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// One 56-byte record of ZEL.DAT: the text's length (two bytes, least significant
// first), the text, zeros.
std::string record(const std::string& text) {
  std::string bytes{static_cast<char>(text.size()), '\0'};
  bytes += text;
  bytes.resize(56, '\0');
  return bytes;
}

bool writeFile(const std::string& path, const std::string& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

// The whole file, or the errno of the failing call.
int readFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return errno;
  char buffer[8192];
  while (true) {
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(descriptor);
      return error;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return ::close(descriptor) == 0 ? 0 : errno;
}

std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find(kCrLf, start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));  // a last line without its end: torn
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + kCrLf.size();
  }
  return lines;
}

// The times used of doors 1 to 3 in a whole menu (no display codes configured);
// empty when the menu is not whole: "@CLS@" and the title, the credit line, the
// top border, the headings, the separator, one row a door, the bottom border.
std::vector<long> menuCounts(const std::string& menu) {
  const std::vector<std::string> lines = linesOf(menu);
  if (menu.size() < kCrLf.size() || menu.substr(menu.size() - kCrLf.size()) != kCrLf) return {};
  if (lines.size() != 5 + kDoors + 1 || lines[0].rfind("@CLS@", 0) != 0) return {};
  if (lines.back().empty() || lines.back()[0] != kBottomLeft) return {};
  std::vector<long> counts;
  for (int door = 1; door <= kDoors; ++door) {
    const std::string& row = lines[4 + static_cast<std::size_t>(door)];
    // │   1│description│last user │    times│hh:mm mm-dd│reset
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t bar = row.find(kBar); bar != std::string::npos; bar = row.find(kBar, start)) {
      fields.push_back(row.substr(start, bar - start));
      start = bar + 1;
    }
    if (fields.size() != 6 || fields[1] != padded(std::string(3, ' ') + std::to_string(door), 4) ||
        fields[4].size() != 10) {
      return {};
    }
    counts.push_back(std::strtol(fields[4].c_str(), nullptr, 10));
  }
  return counts;
}

// Times used of doors 1 to 3 in ZEL.DAT: three digit bytes, base 100.
std::vector<long> databaseCounts(const std::string& database) {
  std::vector<long> counts;
  for (int door = 1; door <= kDoors; ++door) {
    const std::size_t at = static_cast<std::size_t>(door) * 56 + 2 + 47;
    if (database.size() < at + 3) return {};
    long count = 0;
    for (std::size_t i = 0; i < 3; ++i)
      count = count * 100 + static_cast<unsigned char>(database[at + i]);
    counts.push_back(count);
  }
  return counts;
}

struct Machine {
  char name;          // 'A' or 'B'
  std::string mount;  // where drive Z: lies on it
  int firstNode;      // its nodes are firstNode to firstNode + nodes - 1
};

std::string callerFile(int node) { return "Z:\\NODE" + std::to_string(node) + "\\USERINFO.DAT"; }
std::string missingCallerFile(int node) { return "Z:\\NODE" + std::to_string(node) + "\\NONE.DAT"; }
int doorOf(int node, int run) { return (node + run) % kDoors + 1; }
bool failsOnPurpose(int run) { return (run + 1) % kFailingEvery == 0; }

// Runs zel once as machine `machine`, standard output to `output`; the exit
// status, or -1 when it could not be started.
int runZel(const std::string& zel, const Machine& machine, const std::vector<std::string>& words,
           const std::string& output) {
  std::vector<std::string> environment{"ZEL_DRIVE_Z=" + machine.mount};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "ZEL_DRIVE_", 10) != 0) environment.emplace_back(*entry);
  }
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> arguments{zel};
  arguments.insert(arguments.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = 0;
  const int error = posix_spawn(&child, zel.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A node's runs; its report is one line: runs per door, then the problems met.
std::string nodeRuns(const std::string& zel, const Machine& machine, int node, int runs) {
  const std::string output = "/tmp/zel-load-" + std::to_string(getpid()) + ".out";
  std::vector<int> used(kDoors, 0);
  std::string problems;
  for (int run = 0; run < runs; ++run) {
    const bool failing = failsOnPurpose(run);
    const int door = doorOf(node, run);
    const int status = runZel(
        zel, machine,
        {std::to_string(door), "Z:\\ZEL", failing ? missingCallerFile(node) : callerFile(node)},
        output);
    std::string shown;
    static_cast<void>(readFile(output, shown));
    const bool done = shown.find(" Done.") != std::string::npos;
    // The use is stored once the run goes on to the menu, whatever befalls it there.
    const bool stored = shown.find(" Creating DOORS Menu") != std::string::npos;
    if (status != 0 || done == failing) {
      if (problems.size() < 400) {
        problems += " [node " + std::to_string(node) + " run " + std::to_string(run) + ": status " +
                    std::to_string(status) + ", " + (done ? "done" : "no \"Done.\"") + "]";
      }
    }
    if (stored) ++used[static_cast<std::size_t>(door - 1)];
  }
  ::unlink(output.c_str());
  std::string report;
  for (const int count : used) report += std::to_string(count) + " ";
  return report + "|" + problems;
}

struct ReaderFindings {
  long reads = 0;
  long whole = 0;
  long broken = 0;
  long backwards = 0;
  std::map<int, long> failedOpens;  // errno -> how often
};

// Reads the menu through `mount` until `stopFile` exists.
std::string readMenus(const std::string& mount, const std::string& stopFile) {
  ReaderFindings found;
  std::vector<long> last(kDoors, 0);
  bool seen = false;
  struct stat ignored {};
  while (::stat(stopFile.c_str(), &ignored) != 0) {
    std::string menu;
    const int error = readFile(mount + "/ZEL/DOORS.TXT", menu);
    std::this_thread::sleep_for(kReaderPause);
    if (error == ENOENT && !seen) continue;  // before the first run wrote it
    ++found.reads;
    if (error != 0) {
      ++found.failedOpens[error];
      continue;
    }
    seen = true;
    const std::vector<long> counts = menuCounts(menu);
    if (counts.empty()) {
      ++found.broken;
      continue;
    }
    ++found.whole;
    for (std::size_t door = 0; door < counts.size(); ++door) {
      if (counts[door] < last[door]) ++found.backwards;
      last[door] = counts[door];
    }
  }
  std::string report = std::to_string(found.reads) + " " + std::to_string(found.whole) + " " +
                       std::to_string(found.broken) + " " + std::to_string(found.backwards);
  for (const auto& [error, count] : found.failedOpens) {
    report += " " + std::to_string(count) + "x" + std::strerror(error);
  }
  return report;
}

// Forks a child that runs `body` and writes what it returns to a pipe.
struct Child {
  pid_t pid = -1;
  int output = -1;
};
template <typename Body>
Child startChild(Body body) {
  int channel[2];
  if (pipe(channel) != 0) std::exit(3);
  const pid_t pid = fork();
  if (pid < 0) std::exit(3);
  if (pid == 0) {
    ::close(channel[0]);
    const std::string report = body();
    std::size_t written = 0;
    while (written < report.size()) {
      const ssize_t n = ::write(channel[1], report.data() + written, report.size() - written);
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  ::close(channel[1]);
  return {pid, channel[0]};
}
std::string finish(const Child& child) {
  std::string report;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(child.output, buffer, sizeof buffer)) > 0) {
    report.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(child.output);
  int status = 0;
  waitpid(child.pid, &status, 0);
  return report;
}

// The ZEL directory as SETUP leaves it, three doors never used, and each node's
// caller file; written through machine A.
bool prepare(const std::string& mount, int nodes) {
  std::string database = record(std::string{'\0', static_cast<char>(kDoors + 1)});
  for (int door = 1; door <= kDoors; ++door) {
    database += record(padded("Door " + std::to_string(door), 25) + std::string(22, ' ') +
                       std::string(7, '\0'));
  }
  std::string configuration = "WILDCAT" + kCrLf + "Z:\\ZEL\\DOORS.TXT" + kCrLf;
  for (int line = 3; line <= 16; ++line) configuration += kCrLf;
  configuration += "HISTORY=ON" + kCrLf;
  if (::mkdir((mount + "/ZEL").c_str(), 0755) != 0) return false;
  if (!writeFile(mount + "/ZEL/ZEL.DAT", database) ||
      !writeFile(mount + "/ZEL/ZEL.CFG", configuration)) {
    return false;
  }
  for (int node = 1; node <= 2 * nodes; ++node) {
    const std::string directory = mount + "/NODE" + std::to_string(node);
    if (::mkdir(directory.c_str(), 0755) != 0 ||
        !writeFile(directory + "/USERINFO.DAT", "CALLER " + std::to_string(node) + kCrLf)) {
      return false;
    }
  }
  return true;
}

// Whole entries of ERROR.LOG naming each node's missing caller file: rule, date
// and code, message. Returns what is wrong, empty when nothing is.
std::string checkErrorLog(const std::string& log, int nodes, int runs) {
  const std::vector<std::string> lines = linesOf(log);
  if (!log.empty() && log.substr(log.size() - kCrLf.size()) != kCrLf) return "its last line is cut";
  if (lines.size() % 3 != 0) return std::to_string(lines.size()) + " lines, not whole entries";
  std::map<int, int> entries;  // node -> entries naming it
  for (std::size_t at = 0; at < lines.size(); at += 3) {
    const std::string& message = lines[at + 2];
    const std::size_t node = message.find("\\NODE");
    if (lines[at] != std::string(40, kRule) || lines[at + 1].size() != 38 ||
        lines[at + 1].substr(19) != "  Error in ZEL:  53" || node == std::string::npos ||
        message != "File Z:\\NODE" + std::to_string(std::atoi(message.c_str() + node + 5)) +
                       "\\NONE.DAT not found") {
      return "entry " + std::to_string(at / 3 + 1) + " is not a whole entry of a failing run: \"" +
             lines[at + 1] + "\", \"" + lines[at + 2] + "\"";
    }
    ++entries[std::atoi(message.c_str() + node + 5)];
  }
  int expected = 0;
  for (int run = 0; run < runs; ++run) expected += failsOnPurpose(run) ? 1 : 0;
  for (int node = 1; node <= 2 * nodes; ++node) {
    if (entries[node] != expected) {
      return "node " + std::to_string(node) + " has " + std::to_string(entries[node]) +
             " entries, not " + std::to_string(expected);
    }
  }
  return "";
}

// USAGE.LOG against the counts of ZEL.DAT read through the same mount: its
// heading, then one whole line a use ("YYYY-MM-DD,HH:MM:SS,DOOR,,\"CALLER N\"",
// no node in a first-line caller file) in time order, as many of each door as
// ZEL.DAT counts. Returns what is wrong, empty when nothing is.
std::string checkUsageHistory(const std::string& history, const std::vector<long>& counts,
                              int nodes) {
  if (history.size() < kCrLf.size() || history.substr(history.size() - kCrLf.size()) != kCrLf) {
    return "its last line is cut, or it is empty";
  }
  const std::vector<std::string> lines = linesOf(history);
  if (lines[0] != "date,time,door,node,caller,ZEL usage log format 1") {
    return "its first line is \"" + lines[0] + "\", not the format's heading";
  }
  std::vector<long> doorLines(kDoors, 0);
  std::string previous;
  for (std::size_t at = 1; at < lines.size(); ++at) {
    const std::string& line = lines[at];
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, door = 0, caller = 0,
        used = 0;
    // "%n" after the closing quote: the line is whole only when it ends right there.
    const bool parsed =
        std::sscanf(line.c_str(), "%4d-%2d-%2d,%2d:%2d:%2d,%d,,\"CALLER %d\"%n", &year, &month,
                    &day, &hour, &minute, &second, &door, &caller, &used) == 8 &&
        static_cast<std::size_t>(used) == line.size() && line.size() > 20 && line[4] == '-' &&
        line[10] == ',' && line[19] == ',';
    if (!parsed || door < 1 || door > kDoors || caller < 1 || caller > 2 * nodes || month < 1 ||
        month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) {
      return "line " + std::to_string(at + 1) + " is not a whole use: \"" + line + "\"";
    }
    // Appended while the run holds ZEL.DAT, whose record took the same reading.
    const std::string when = line.substr(0, 19);
    if (when < previous) {
      return "line " + std::to_string(at + 1) + " (" + when + ") comes after " + previous;
    }
    previous = when;
    ++doorLines[static_cast<std::size_t>(door - 1)];
  }
  if (doorLines != counts) {
    return "lines for doors 1 to 3: " + std::to_string(doorLines[0]) + " " +
           std::to_string(doorLines[1]) + " " + std::to_string(doorLines[2]) +
           ", not ZEL.DAT's counts";
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 6) {
    std::fprintf(stderr, "usage: distributed_load ZEL MOUNT_A MOUNT_B [NODES [RUNS]]\n");
    return 2;
  }
  const std::string zel = argv[1];
  const int nodes = argc > 4 ? std::atoi(argv[4]) : 8;
  const int runs = argc > 5 ? std::atoi(argv[5]) : 100;
  if (nodes < 1 || nodes > 50 || runs < 1 || runs > 10000) {
    std::fprintf(stderr, "distributed_load: NODES must be 1 to 50, RUNS 1 to 10000\n");
    return 2;
  }
  // Machine A's nodes are 1 to NODES, machine B's the next NODES.
  const std::vector<Machine> placed{{'A', argv[2], 1}, {'B', argv[3], nodes + 1}};
  if (!prepare(placed[0].mount, nodes)) {
    std::fprintf(stderr, "distributed_load: cannot write the ZEL directory in %s: %s\n",
                 placed[0].mount.c_str(), std::strerror(errno));
    return 1;
  }

  const std::string stopFile = "/tmp/zel-load-stop-" + std::to_string(getpid());
  ::unlink(stopFile.c_str());
  // Each machine's reader reads the menu that both machines write.
  std::vector<Child> readers;
  for (const Machine& machine : placed) {
    readers.push_back(startChild([&] { return readMenus(machine.mount, stopFile); }));
  }
  const auto start = std::chrono::steady_clock::now();
  std::vector<Child> workers;
  for (const Machine& machine : placed) {
    for (int node = machine.firstNode; node < machine.firstNode + nodes; ++node) {
      workers.push_back(startChild([&, node] { return nodeRuns(zel, machine, node, runs); }));
    }
  }
  std::vector<long> expected(kDoors, 0);
  std::string problems;
  for (const Child& worker : workers) {
    const std::string report = finish(worker);
    const std::size_t bar = report.find('|');
    char* next = const_cast<char*>(report.c_str());
    for (long& count : expected) count += std::strtol(next, &next, 10);
    if (bar == std::string::npos) {
      problems += " a node ended without its report;";
    } else if (bar + 1 < report.size()) {
      problems += report.substr(bar + 1) + ";";
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  writeFile(stopFile, "");
  std::vector<std::string> readerReports;
  for (const Child& reader : readers) readerReports.push_back(finish(reader));
  ::unlink(stopFile.c_str());

  // A caching mount keeps names, attributes and small files for up to a second
  // (Gluster's defaults): what the machines hold in the end is read after that.
  std::this_thread::sleep_for(kCachesExpire);
  bool held = problems.empty();
  const long total = expected[0] + expected[1] + expected[2];
  std::printf("runs: %d (%ld counted, the rest failing on purpose) in %.1f s\n", 2 * nodes * runs,
              total, seconds);
  if (!problems.empty()) std::printf("runs that did not end as planned:%s\n", problems.c_str());
  for (const Machine& machine : placed) {
    std::string database;
    const int error = readFile(machine.mount + "/ZEL/ZEL.DAT", database);
    const std::vector<long> counts = databaseCounts(database);
    long stored = 0;
    for (const long count : counts) stored += count;
    const bool exact = error == 0 && counts == expected;
    held = held && exact;
    std::printf(
        "counts through %c: %s (%ld of %ld uses stored; doors %ld %ld %ld, expected %ld "
        "%ld %ld)\n",
        machine.name, exact ? "exact" : "WRONG", stored, total, counts.size() == 3 ? counts[0] : -1,
        counts.size() == 3 ? counts[1] : -1, counts.size() == 3 ? counts[2] : -1, expected[0],
        expected[1], expected[2]);
    std::string menu;
    const bool menuExact =
        readFile(machine.mount + "/ZEL/DOORS.TXT", menu) == 0 && menuCounts(menu) == expected;
    held = held && menuExact;
    if (!menuExact)
      std::printf("the last menu through %c does not show those counts\n", machine.name);
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    long reads = 0, whole = 0, broken = 0, backwards = 0;
    char failures[512] = "";
    std::sscanf(readerReports[i].c_str(), "%ld %ld %ld %ld %511[^\n]", &reads, &whole, &broken,
                &backwards, failures);
    std::printf(
        "menus read through %c: %ld, %ld whole, %ld broken, %ld with a count gone back%s%s\n",
        placed[i].name, reads, whole, broken, backwards, failures[0] ? "; failed opens: " : "",
        failures);
    held = held && reads > 0 && broken == 0 && backwards == 0 && whole > 0;
  }
  std::string log;
  const int logError = readFile(placed[1].mount + "/ZEL/ERROR.LOG", log);
  const std::string logProblem = logError != 0
                                     ? std::string("cannot be read: ") + std::strerror(logError)
                                     : checkErrorLog(log, nodes, runs);
  std::printf("ERROR.LOG: %s\n",
              logProblem.empty() ? "every failing run's entry, whole" : logProblem.c_str());
  held = held && logProblem.empty();
  // Through both mounts, each against what ZEL.DAT counts as that mount reads it.
  for (const Machine& machine : placed) {
    std::string history;
    std::string database;
    const int error = readFile(machine.mount + "/ZEL/USAGE.LOG", history);
    const std::vector<long> counts = readFile(machine.mount + "/ZEL/ZEL.DAT", database) == 0
                                         ? databaseCounts(database)
                                         : std::vector<long>{};
    const std::string problem = error != 0 ? std::string("cannot be read: ") + std::strerror(error)
                                : counts.size() != kDoors
                                    ? std::string("ZEL.DAT's counts cannot be read")
                                    : checkUsageHistory(history, counts, nodes);
    std::printf("USAGE.LOG through %c: %s\n", machine.name,
                problem.empty() ? "one whole line for every use ZEL.DAT counts, in time order"
                                : problem.c_str());
    held = held && problem.empty() && counts == expected;
  }
  std::printf("%s\n", held ? "every check held" : "FAILED: see above");
  return held ? 0 : 1;
}
