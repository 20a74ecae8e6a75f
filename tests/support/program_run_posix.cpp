/*
 * Runs a program with fork and execve, its output and error going to two temporary files that the
 * parent reads back once the child has ended. With files instead of pipes, the child can write any
 * amount without the parent having to drain it meanwhile. Both files are unlinked while open, so
 * from then on only the descriptors keep them alive.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "support/program_run.h"

namespace zel::testing {
namespace {

// The child's writes move the file offset it shares with the parent, so runProgram rewinds before
// calling this. A read error ends the loop just as the end of the file does.
std::string readAll(int descriptor) {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

}  // namespace

std::string builtProgram(const std::string& name) {
  const char* directory = std::getenv("ZEL_BINARY_DIR");
  return std::string(directory != nullptr ? directory : ".") + "/" + name;
}

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory,
                         const std::vector<std::string>& environment,
                         const std::vector<int>& closed) {
  char outputTemplate[] = "/tmp/zel-out-XXXXXX";
  char errorTemplate[] = "/tmp/zel-err-XXXXXX";
  const int output = mkstemp(outputTemplate);
  const int error = mkstemp(errorTemplate);
  if (output < 0 || error < 0) throw std::runtime_error("mkstemp failed");
  ::unlink(outputTemplate);
  ::unlink(errorTemplate);

  // Everything the child needs is made before fork: a test may run programs from
  // several threads, and a forked child of such a process may only call
  // async-signal-safe functions (no allocation) until it execs.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;  // the added entries first, so that they win
  for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  for (char** entry = environ; *entry != nullptr; ++entry) envp.push_back(*entry);
  envp.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int input = ::open("/dev/null", O_RDONLY);
    ::dup2(input, 0);
    ::dup2(output, 1);
    ::dup2(error, 2);
    // Comes after the dup2 calls, which would otherwise open a descriptor listed in `closed`
    // again.
    for (const int descriptor : closed) ::close(descriptor);
    // Status 126 means the directory could not be entered; 127 below means execve returned, which
    // it does only on failure.
    if (!workingDirectory.empty() && ::chdir(workingDirectory.c_str()) != 0) _exit(126);
    ::execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ProgramResult result;
  // A program killed by signal 9 is reported as 128 + 9 = 137.
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  ::lseek(output, 0, SEEK_SET);
  ::lseek(error, 0, SEEK_SET);
  result.standardOutput = readAll(output);
  result.standardError = readAll(error);
  ::close(output);
  ::close(error);
  return result;
}

}  // namespace zel::testing
