// The plain floor of a ZEL run: the plainest program that does the I/O a run must do,
// and nothing else. It reads ZEL.CFG and the caller file, reads every 56-byte
// record of ZEL.DAT once, rewrites one of them, and writes a file of the menu's
// size through 512-byte writes.
//
//   io_floor DIRECTORY DOOR MENU_BYTES
//
// The menu it writes is DIRECTORY/FLOOR.PCB, so ZEL's own menu is left alone.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr long kRecordLength = 56;
constexpr long kWriteSize = 512;

[[noreturn]] void fail(const std::string& what) {
  std::perror(what.c_str());
  std::exit(1);
}

void readSmallFile(const std::string& path) {
  char buffer[512];
  const int descriptor = ::open(path.c_str(), O_RDONLY);
  if (descriptor < 0 || ::read(descriptor, buffer, sizeof buffer) < 0) fail(path);
  ::close(descriptor);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: io_floor DIRECTORY DOOR MENU_BYTES\n");
    return 2;
  }
  const std::string directory = argv[1];
  const long door = std::atol(argv[2]);
  const long menuBytes = std::atol(argv[3]);

  readSmallFile(directory + "/ZEL.CFG");
  readSmallFile(directory + "/PCBOARD.SYS");

  const std::string databasePath = directory + "/ZEL.DAT";
  const int database = ::open(databasePath.c_str(), O_RDWR);
  if (database < 0) fail(databasePath);
  char record[kRecordLength];
  char changed[kRecordLength];
  long number = 0;
  while (::read(database, record, sizeof record) == kRecordLength) {
    if (number++ == door) std::memcpy(changed, record, sizeof changed);
  }
  if (door < 1 || door >= number) fail("door outside the database");
  changed[kRecordLength - 1] = static_cast<char>(changed[kRecordLength - 1] ^ 1);
  if (::pwrite(database, changed, sizeof changed, door * kRecordLength) != kRecordLength) {
    fail(databasePath);
  }
  ::close(database);

  const std::string menuPath = directory + "/FLOOR.PCB";
  const int menu = ::open(menuPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (menu < 0) fail(menuPath);
  char block[kWriteSize];
  std::memset(block, 0xC4, sizeof block);
  for (long left = menuBytes; left > 0; left -= kWriteSize) {
    const long size = left < kWriteSize ? left : kWriteSize;
    if (::write(menu, block, static_cast<std::size_t>(size)) != size) fail(menuPath);
  }
  if (::close(menu) != 0) fail(menuPath);
  return 0;
}
