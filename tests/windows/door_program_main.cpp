// A Windows door for the launcher's tests: says which node it serves on its
// standard output, stays the milliseconds it is given, and exits with the status
// it is given.
//   zel-test-door STATUS [MILLISECONDS]
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::fputs("door is open\n", stdout);  // text mode: CR LF on the wire
  std::fflush(stdout);
  if (argc > 2) Sleep(static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10)));
  return std::atoi(argv[1]);
}
