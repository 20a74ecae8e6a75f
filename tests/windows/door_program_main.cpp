// A Windows door for the launcher's tests: says which node it serves on its
// standard output, writes its process id to PIDFILE where one is named ("-" for
// none), stays the milliseconds it is given and then, where RELEASE is named,
// until that file exists (a minute at most, so that a broken test cannot hang),
// and exits with the status it is given.
//   zel-test-door STATUS [MILLISECONDS [PIDFILE [RELEASE]]]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::fputs("door is open\n", stdout);  // text mode: CR LF on the wire
  std::fflush(stdout);
  if (argc > 3 && std::string(argv[3]) != "-") {
    // Written aside and renamed, so that a reader finds the whole number or none.
    const std::string name = argv[3];
    if (FILE* file = std::fopen((name + ".new").c_str(), "w")) {
      std::fprintf(file, "%lu", GetCurrentProcessId());
      std::fclose(file);
      MoveFileExA((name + ".new").c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
  }
  if (argc > 2) Sleep(static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10)));
  if (argc > 4) {
    for (int look = 0; look < 600 && GetFileAttributesA(argv[4]) == INVALID_FILE_ATTRIBUTES; ++look)
      Sleep(100);
  }
  return std::atoi(argv[1]);
}
