// The tight floor of a ZEL run: the shortest program that does a run's whole job
// with every guarantee a run keeps, written for speed and nothing else. It reads
// ZEL.CFG and the caller file (PCB dialect), locks the door's record, rewrites it
// with one more use and fsyncs it, locks the header and every door record for the
// pass, reads ZEL.DAT in 64 KiB blocks, formats the real menu rows, writes them in
// 64 KiB pieces to a temporary file, fsyncs it, gives it the old menu's permission
// bits, renames it over the menu and fsyncs the directory. When ZEL.CFG switches the
// usage history on (HISTORY=ON after line 16), it appends the use's line to
// USAGE.LOG between the record and the menu as zel does: under a lock on the file,
// which it makes sure is still the one the name points to, a line end first when
// the last line has none, then fsync (and the directory's when the file was empty).
//
//   tight_floor DIRECTORY DOOR MENU
//
// MENU is where the menu goes (ZEL.CFG's own menu file is left to zel); its bytes
// are those zel writes for the same ZEL.DAT, which the benchmark checks. Only what
// the benchmark's directories hold is handled: a record too short to decode, a
// code line too long or a caller file of the text dialect stop it with status 1.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr long kRecordLength = 56;
constexpr long kTextLength = 54;
constexpr std::size_t kPieceSize = 64 * 1024;
constexpr long kBlockRecords = 64 * 1024 / kRecordLength;
constexpr int kRowsPerPage = 16;

[[noreturn]] void fail(const std::string& what) {
  std::perror(what.c_str());
  std::exit(1);
}

std::string readSmallFile(const std::string& path) {
  char buffer[4096];
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) fail(path);
  const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
  if (got < 0) fail(path);
  ::close(descriptor);
  return std::string(buffer, static_cast<std::size_t>(got));
}

// "HISTORY=ON" on a line after the sixteenth, as zel-setup writes it.
bool historyWanted(std::string_view configuration, std::size_t afterLine15) {
  const std::size_t line17 = configuration.find("\r\n", afterLine15);
  if (line17 == std::string::npos) return false;
  return configuration.find("\r\nHISTORY=ON\r\n", line17) != std::string::npos;
}

void syncDirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash);
  const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0 || ::fsync(descriptor) != 0) fail(directory);
  ::close(descriptor);
}

void lock(int descriptor, short type, long offset, long length) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = offset;
  range.l_len = length;
  if (::fcntl(descriptor, F_OFD_SETLKW, &range) != 0) fail("lock");
}

// Output through one 64 KiB piece.
struct Menu {
  int descriptor = -1;
  char piece[kPieceSize];
  std::size_t used = 0;

  void flush() {
    if (used > 0 && ::write(descriptor, piece, used) != static_cast<ssize_t>(used)) fail("menu");
    used = 0;
  }
  void add(std::string_view bytes) {
    if (bytes.size() > kPieceSize - used) flush();
    std::memcpy(piece + used, bytes.data(), bytes.size());
    used += bytes.size();
  }
  void line(std::string_view bytes) {
    add(bytes);
    add("\r\n");
  }
};

std::string rule(char left, char tee, char right) {
  std::string line(1, left);
  for (const int width : {4, 25, 23, 10, 11}) {
    if (line.size() > 1) line += tee;
    line.append(static_cast<std::size_t>(width), '\xC4');
  }
  return line + right;
}

unsigned byteValue(const char* record, int position) {
  return static_cast<unsigned char>(record[position + 1]);  // past the length prefix
}

// The digits of digit bytes read as one number: two digits a byte, three for a
// stray byte of 100 or more.
unsigned digitBytesValue(const char* record, int position, int width) {
  unsigned value = 0;
  for (int offset = 0; offset < width; ++offset) {
    const unsigned byte = byteValue(record, position + offset);
    value = value * (byte < 100 ? 100 : 1000) + byte;
  }
  return value;
}

void placePair(char* at, unsigned first, unsigned second, char separator) {
  const unsigned leading = first < 100 ? first : first / 10;
  at[0] = static_cast<char>('0' + leading / 10);
  at[1] = static_cast<char>('0' + leading % 10);
  at[2] = separator;
  at[3] = static_cast<char>('0' + second / 10 % 10);
  at[4] = static_cast<char>('0' + second % 10);
}

void placeRightAligned(char* end, unsigned value) {
  do {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
}

// The use's line of USAGE.LOG: date, time, door, no node (PCBOARD.SYS states
// none), the name without its padding, quoted, control bytes, quotes and
// backslashes as \xHH.
std::string historyLine(const tm& local, long door, std::string_view name) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d,%02d:%02d:%02d,%ld,,\"", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, door);
  std::string line = stamp;
  const std::size_t end = name.find_last_not_of(' ');
  name = end == std::string_view::npos ? std::string_view{} : name.substr(0, end + 1);
  for (const char byte : name) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x20 || code == 0x7F || byte == '"' || byte == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
      line += escaped;
    } else {
      line += byte;
    }
  }
  return line + "\"\r\n";
}

void appendHistory(const std::string& path, const std::string& line) {
  int history = -1;
  for (;;) {
    history = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (history < 0) fail(path);
    lock(history, F_WRLCK, 0, 0);
    struct stat opened {
    }, named{};
    if (::fstat(history, &opened) != 0) fail(path);
    if (::stat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino) {
      break;
    }
    ::close(history);  // replaced while this waited: the new file is the one
  }
  struct stat info {};
  if (::fstat(history, &info) != 0) fail(path);
  std::string bytes;
  if (info.st_size == 0) {
    bytes = "date,time,door,node,caller,ZEL usage log format 1\r\n";
  } else {
    char last = 0;
    if (::pread(history, &last, 1, info.st_size - 1) != 1) fail(path);
    if (last == '\r') bytes = "\n";
    if (last != '\r' && last != '\n') bytes = "\r\n";
  }
  bytes += line;
  if (::pwrite(history, bytes.data(), bytes.size(), info.st_size) !=
      static_cast<ssize_t>(bytes.size())) {
    fail(path);
  }
  if (::fsync(history) != 0) fail(path);
  if (info.st_size == 0) syncDirectoryOf(path);
  ::close(history);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: tight_floor DIRECTORY DOOR MENU\n");
    return 2;
  }
  const std::string directory = argv[1];
  const long door = std::atol(argv[2]);
  const std::string menuPath = argv[3];

  // Fifteen CR LF lines; line 1 is the BBS type, line 2 ZEL's own menu file.
  const std::string configuration = readSmallFile(directory + "/ZEL.CFG");
  std::string_view lines[15];
  std::size_t start = 0;
  for (std::string_view& line : lines) {
    const std::size_t end = configuration.find("\r\n", start);
    if (end == std::string::npos) fail("ZEL.CFG");
    line = std::string_view(configuration).substr(start, end - start);
    start = end + 2;
  }
  const std::string callerFile = readSmallFile(directory + "/PCBOARD.SYS");
  if (callerFile.size() < 106) fail("PCBOARD.SYS");
  const std::string_view callerName = std::string_view(callerFile).substr(84, 22);

  const std::string databasePath = directory + "/ZEL.DAT";
  const int database = ::open(databasePath.c_str(), O_RDWR | O_CLOEXEC);
  if (database < 0) fail(databasePath);

  // The door's use, locked from reading to writing.
  char record[kRecordLength];
  lock(database, F_WRLCK, door * kRecordLength, kRecordLength);
  if (::pread(database, record, sizeof record, door * kRecordLength) != kRecordLength) {
    fail(databasePath);
  }
  const unsigned used = digitBytesValue(record, 48, 3) + 1;
  if (used > 999999) fail("times used");
  const time_t now = ::time(nullptr);
  tm local{};
  ::localtime_r(&now, &local);
  record[0] = static_cast<char>(kTextLength);
  record[1] = 0;
  std::memcpy(record + 2 + 25, callerName.data(), 22);
  const unsigned char stamp[7] = {
      static_cast<unsigned char>(used / 10000), static_cast<unsigned char>(used / 100 % 100),
      static_cast<unsigned char>(used % 100),   static_cast<unsigned char>(local.tm_hour),
      static_cast<unsigned char>(local.tm_min), static_cast<unsigned char>(local.tm_mon + 1),
      static_cast<unsigned char>(local.tm_mday)};
  std::memcpy(record + 2 + 47, stamp, sizeof stamp);
  if (::pwrite(database, record, sizeof record, door * kRecordLength) != kRecordLength) {
    fail(databasePath);
  }
  // The use lasts a power cut before anything shows it, as zel's does. (The doors
  // the benchmark uses have records within one 4 KiB block: no journal is needed.)
  if (::fsync(database) != 0) fail(databasePath);
  lock(database, F_UNLCK, door * kRecordLength, kRecordLength);
  if (historyWanted(configuration, start)) {
    appendHistory(directory + "/USAGE.LOG", historyLine(local, door, callerName));
  }

  // The pass: the header and every door locked, the file read at once.
  lock(database, F_WRLCK, 0, kRecordLength);
  char header[kRecordLength];
  if (::pread(database, header, sizeof header, 0) != kRecordLength) fail(databasePath);
  const long count = digitBytesValue(header, 1, 2);
  if (count > 1) lock(database, F_WRLCK, kRecordLength, (count - 1) * kRecordLength);

  const std::string_view frame = lines[3], reset = "@X0F", bar = "\xB3";
  const std::string row0 = std::string(frame) + std::string(bar) + std::string(lines[9]);
  std::string blank = row0;
  const std::size_t numberAt = blank.size();
  blank.append(4, ' ').append(frame).append(bar).append(lines[10]);
  const std::size_t descriptionAt = blank.size();
  blank.append(25, ' ').append(frame).append(bar).append(lines[11]);
  const std::size_t userAt = blank.size();
  blank.append(22, ' ').append(" ").append(frame).append(bar).append(lines[12]).append("    ");
  const std::size_t usedEnd = blank.size() + 6;
  blank.append(6, ' ').append(frame).append(bar).append(lines[13]);
  const std::size_t timeAt = blank.size();
  blank.append(5, ' ').append(" ").append(lines[14]);
  const std::size_t dateAt = blank.size();
  blank.append(5, ' ').append(frame).append(bar).append(reset);

  const std::string headings[5] = {
      std::string("@POFF@@X0CZEL v1.0 - @X0BWYN Software    @X0F") + std::string(lines[2]) +
          std::string(reset),
      "@POFF@@X03Compiled 01-02-93 5:46am : WYN Software ",
      std::string(frame) + rule('\xDA', '\xC2', '\xBF') + std::string(reset),
      std::string(frame) + std::string(bar) + std::string(lines[4]) + " ## " + std::string(frame) +
          std::string(bar) + std::string(lines[5]) + "Description of Door      " +
          std::string(frame) + std::string(bar) + std::string(lines[6]) +
          "Last User              " + std::string(frame) + std::string(bar) +
          std::string(lines[7]) + "Times Used" + std::string(frame) + std::string(bar) +
          std::string(lines[8]) + "Last Used  " + std::string(frame) + std::string(bar) +
          std::string(reset),
      std::string(frame) + rule('\xC3', '\xC5', '\xB4') + std::string(reset)};
  const std::string bottom = std::string(frame) + rule('\xC0', '\xC1', '\xD9') + std::string(reset);

  // Permission bits of the menu being replaced, else those of a new file.
  struct stat old {};
  const bool replacing = ::stat(menuPath.c_str(), &old) == 0;
  const std::string temporary = menuPath + ".floor-new";
  static Menu menu;
  menu.descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (menu.descriptor < 0) fail(temporary);
  menu.add("@CLS@");
  for (const std::string& line : headings) menu.line(line);
  std::string row = blank;
  int rowsOnPage = 0;
  static char block[kBlockRecords * kRecordLength];
  long blockStart = 0, blockEnd = 0;
  for (long number = 1; number < count; ++number) {
    // Read a block at a time into the one buffer: a whole file's worth of fresh
    // memory costs more in page faults than the reads it saves.
    if (number >= blockEnd) {
      const long records = std::min(count - number, kBlockRecords);
      const auto size = static_cast<std::size_t>(records * kRecordLength);
      const ssize_t got = ::pread(database, block, size, number * kRecordLength);
      if (got < 0) fail(databasePath);
      std::memset(block + got, 0, size - static_cast<std::size_t>(got));
      blockStart = number;
      blockEnd = number + records;
    }
    const char* const text = block + (number - blockStart) * kRecordLength;
    const unsigned length = byteValue(text, -1) | byteValue(text, 0) << 8;
    if (length > kTextLength) fail("stored length");
    if (length >= 7 && std::memcmp(text + 2, "DELETED", 7) == 0) continue;
    if (length < kTextLength) fail("short door record");
    char* const at = row.data();
    std::memcpy(at + numberAt, "    ", 4);
    placeRightAligned(at + numberAt + 4, static_cast<unsigned>(number));
    std::memcpy(at + descriptionAt, text + 2, 25);
    for (int i = 0; i < 22; ++i) {
      const char byte = text[2 + 25 + i];
      const auto code = static_cast<unsigned char>(byte);
      at[userAt + static_cast<std::size_t>(i)] =
          byte == '@' ? '\x86' : (code < 0x20 || code == 0x7F ? ' ' : byte);
    }
    std::memcpy(at + usedEnd - 6, "      ", 6);
    placeRightAligned(at + usedEnd, digitBytesValue(text, 48, 3));
    placePair(at + timeAt, byteValue(text, 51), byteValue(text, 52), ':');
    placePair(at + dateAt, byteValue(text, 53), byteValue(text, 54), '-');
    menu.line(row);
    if (++rowsOnPage < kRowsPerPage) continue;
    rowsOnPage = 0;
    menu.line(bottom);
    menu.line("@MORE@");
    for (const std::string& line : headings) menu.line(line);
  }
  menu.line(bottom);
  menu.flush();
  if (::fsync(menu.descriptor) != 0) fail(temporary);
  if (::fchmod(menu.descriptor, replacing ? old.st_mode & 07777 : 0644) != 0) fail(temporary);
  if (::close(menu.descriptor) != 0) fail(temporary);
  if (::rename(temporary.c_str(), menuPath.c_str()) != 0) fail(menuPath);
  const std::size_t slash = menuPath.find_last_of('/');
  const std::string menuDirectory = slash == std::string::npos ? "." : menuPath.substr(0, slash);
  const int directoryDescriptor = ::open(menuDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directoryDescriptor < 0 || ::fsync(directoryDescriptor) != 0) fail(menuDirectory);
  ::close(directoryDescriptor);
  ::close(database);
  return 0;
}
