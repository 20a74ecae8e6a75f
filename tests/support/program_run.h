// Runs a built program as a BBS batch file would: no terminal, standard input
// from the null device, standard output and error captured, and the exit status
// returned. program_run_posix.cpp and program_run_windows.cpp are its two forms.
#pragma once

#include <string>
#include <vector>

namespace zel::testing {

struct ProgramResult {
  int exitStatus = -1;  // the status, or 128 + signal for a killed program
  std::string standardOutput;
  std::string standardError;
};

// The path of a program built beside the tests (CTest sets ZEL_BINARY_DIR), with
// the host's suffix for programs.
std::string builtProgram(const std::string& name);

// Runs `program` with `arguments` in `workingDirectory` (empty: the current one),
// with `environment` entries ("NAME=value") added to the inherited environment
// and the standard descriptors in `closed` closed (their output is then empty).
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory = "",
                         const std::vector<std::string>& environment = {},
                         const std::vector<int>& closed = {});

}  // namespace zel::testing
