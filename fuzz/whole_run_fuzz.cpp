// A whole run, runZel, on fuzzed inputs in a scratch directory, standard output on
// /dev/null: it ends with status 0 or 255 and never crashes, hangs or leaks.
//
// Input parts (separated as in fuzz_support.h): the door text, line 1 of ZEL.CFG,
// the lines after line 2, the caller file (PCBOARD.SYS or a text drop file), the
// bytes of ZEL.DAT, and a part whose first byte picks the menu path. Line 2, the
// menu path, is never taken from the input: a run writes where its configuration
// says, and the fuzzer must not name files outside the scratch directory. For the
// same reason the door text loses its blanks, so the command line keeps its three
// parameters.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/run_sequence.h"
#include "fuzz_support.h"

namespace {

std::string menuPath(const std::string& directory, const std::string& choice) {
  const std::string paths[] = {
      directory + "/DOORS.PCB",
      directory + "/MISSING/DOORS.PCB",
      directory,
      "",
      directory + "\\DOORS.PCB   ",
      directory + "\\ZEL.DAT",
      directory + "/ZEL.CFG",
  };
  const std::size_t pick = choice.empty() ? 0 : static_cast<unsigned char>(choice[0]);
  return paths[pick % std::size(paths)];
}

std::string without(std::string text, const std::string& bytes) {
  text.erase(std::remove_if(text.begin(), text.end(),
                            [&](char c) { return bytes.find(c) != std::string::npos; }),
             text.end());
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const int null = ::open("/dev/null", O_RDWR);
  ::dup2(null, 0);
  ::dup2(null, 1);
  ::close(null);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = zel::fuzzing::splitParts(data, size, 6);
  const std::string& directory = zel::fuzzing::scratchDirectory();
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }

  // Line 1 stays one line: without a carriage return it cannot push the menu path
  // down to where the input would choose it.
  const std::string configuration = without(parts[1], std::string("\r", 1)) + "\r\n" +
                                    menuPath(directory, parts[5]) + "\r\n" + parts[2];
  zel::fuzzing::writeFile(directory + "/ZEL.CFG", configuration);
  zel::fuzzing::writeFile(directory + "/PCBOARD.SYS", parts[3]);
  zel::fuzzing::writeFile(directory + "/ZEL.DAT", parts[4]);

  const std::string door = without(parts[0], std::string(" \0", 2));
  const int status = zel::runZel({door, directory, directory + "/PCBOARD.SYS"});
  if (status != 0 && status != 255) std::abort();
  return 0;
}
