// Writes a ZEL directory for the benchmark: ZEL.DAT with a header and N door
// records, a fifteen-line ZEL.CFG for the PCB dialect and a PCBOARD.SYS. With
// "history", ZEL.CFG gets an empty line 16 and HISTORY=ON after it, as
// zel-setup init writes it, so that each run appends to the usage history. With
// "topdoors", the line after line 16 names the all-time top list, TOPDOORS.PCB,
// that each run writes too; with "bulletins", HISTORY=ON and every bulletin the
// usage history gives (each door's top players in DOORS/TOPP####.PCB); with
// "fresh", HISTORY=ON, the all-time top list, the web page (index.html) and every
// list of the history but each door's, which each run then writes; "fresh-doors"
// adds each door's. With "ansi", the menu is DOORS.ANS in the ANSI dialect; with
// "twin", that and its UTF-8 twin (UTF8=UTF8ANS); with "web", the PCB menu and the
// web page (WEB=).
//
//   make_zel_directory DIRECTORY DOORS
//       [history|topdoors|bulletins|fresh|fresh-doors|ansi|twin|web]
//
// Plain C++ on purpose: the bytes come from the file layout, not from ZEL's code.
//
// ZEL.DAT is a row of 56-byte records; each holds a length-prefixed text:
//   offset  width  content
//   0       2      text length L, least significant byte first
//   2       L      text bytes (at most 54)
// Record 1, the header, holds two digit bytes: the record count C = 100 * b1 + b2,
// so doors 1 to C - 1 exist and 9998 doors is the most a header can count.
// Door text, 54 bytes:
//   position  width  field
//   1         25     description, blank-padded
//   26        22     last user, blank-padded
//   48        3      times used as digit bytes (base 100, most significant first)
//   51        2      hour, minute
//   53        2      month, day
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr int kRecordLength = 56;
constexpr int kMostDoors = 9998;

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string record(const std::string& text) {
  std::string bytes;
  bytes += static_cast<char>(text.size() & 0xFF);
  bytes += static_cast<char>((text.size() >> 8) & 0xFF);
  bytes += text;
  bytes.resize(kRecordLength, '\0');
  return bytes;
}

std::string doorText(int door) {
  const int timesUsed = door * 37 % 1000000;
  std::string text = padded("Door number " + std::to_string(door), 25);
  text += padded("CALLER " + std::to_string(door % 500), 22);
  text += static_cast<char>(timesUsed / 10000);
  text += static_cast<char>(timesUsed / 100 % 100);
  text += static_cast<char>(timesUsed % 100);
  text += static_cast<char>(door % 24);
  text += static_cast<char>(door % 60);
  text += static_cast<char>(door % 12 + 1);
  text += static_cast<char>(door % 28 + 1);
  return text;
}

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc == 4 ? argv[3] : "";
  const bool fresh = kind == "fresh" || kind == "fresh-doors";
  const bool history = kind == "history" || kind == "bulletins" || fresh;
  const bool ansi = kind == "ansi" || kind == "twin";
  if (argc != 3 && kind != "history" && kind != "topdoors" && kind != "bulletins" && !fresh &&
      !ansi && kind != "web") {
    std::fprintf(stderr,
                 "usage: make_zel_directory DIRECTORY DOORS "
                 "[history|topdoors|bulletins|fresh|fresh-doors|ansi|twin|web]\n");
    return 2;
  }
  const std::string directory = argv[1];
  const int doors = std::atoi(argv[2]);
  if (doors < 0 || doors > kMostDoors) {
    std::fprintf(stderr, "DOORS must be 0 to %d\n", kMostDoors);
    return 2;
  }

  const int count = doors + 1;
  std::string database =
      record(std::string{static_cast<char>(count / 100), static_cast<char>(count % 100)});
  for (int door = 1; door <= doors; ++door) database += record(doorText(door));

  std::string configuration =
      ansi ? "ANSI\r\n" + directory + "/DOORS.ANS\r\n" : "PCB\r\n" + directory + "/DOORS.PCB\r\n";
  const char* codes[] = {"@X0E", "@X09", "@X0F", "@X0F", "@X0F", "@X0F", "@X0F",
                         "@X0E", "@X0B", "@X0A", "@X0C", "@X0D", "@X07"};
  for (const char* code : codes) configuration += std::string(code) + "\r\n";
  if (!kind.empty()) configuration += "\r\n";
  if (history) configuration += "HISTORY=ON\r\n";
  if (kind == "twin") configuration += "UTF8=UTF8ANS\r\n";
  if (kind == "web") configuration += "WEB=" + directory + "/index.html\r\n";
  if (kind == "topdoors" || fresh) configuration += "TOP-DOORS=" + directory + "/TOPDOORS.PCB\r\n";
  if (kind == "bulletins" || fresh) {
    ::mkdir((directory + "/DOORS").c_str(), 0755);
    for (const char* line :
         {"TOP-DOORS-WEEK=WEEK.PCB", "TOP-DOORS-MONTH=MONTH.PCB", "TOP-DOORS-PERIOD=PERIOD.PCB",
          "RECENT=RECENT.PCB", "TOP-PLAYERS=PLAYERS.PCB", "TOP-PLAYERS-DOOR=DOORS/TOPP####.PCB",
          "WEB=index.html"}) {
      const std::string setting = line;
      if (kind != "bulletins" && kind != "fresh-doors" && setting.starts_with("TOP-PLAYERS-DOOR"))
        continue;
      if (!fresh && setting.starts_with("WEB")) continue;
      const std::size_t equals = setting.find('=');
      configuration +=
          setting.substr(0, equals + 1) + directory + "/" + setting.substr(equals + 1) + "\r\n";
    }
  }

  std::string dropFile(144, ' ');
  dropFile.replace(84, 22, padded("JOHN SMITH", 22));

  if (!writeFile(directory + "/ZEL.DAT", database) ||
      !writeFile(directory + "/ZEL.CFG", configuration) ||
      !writeFile(directory + "/PCBOARD.SYS", dropFile)) {
    std::fprintf(stderr, "cannot write into %s\n", directory.c_str());
    return 1;
  }
  return 0;
}
