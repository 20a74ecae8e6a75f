// Whole runs through build/zel with the sysop's menu template: the board's art
// with ZEL's rows in it, byte for byte in every dialect, and the built-in table
// with an ERROR.LOG entry when the template cannot be used.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "support/door_job_files.h"
#include "support/png_size.h"

namespace zel {
namespace {

using testing::database;
using testing::doorText;
using testing::kCrLf;
using testing::pngSize;
using testing::ProgramResult;
using testing::ZelDirectory;

const std::string kEscape = "\x1B";
// ▄ and ─ in CP437 and in UTF-8.
const std::string kHalf = "\xDC", kHalfUtf8 = "\xE2\x96\x84";
const std::string kRule = "\xC4", kRuleUtf8 = "\xE2\x94\x80";

// 41 uses of door 1, 7 of door 3, door 2 deleted; the run adds one to door 1.
std::string boardDatabase() {
  return database({doorText("Chess Club", "", std::string{0, 0, 41, 9, 5, 12, 31}), "DELETED",
                   doorText("Trade Wars", "", std::string{0, 0, 7, 9, 5, 12, 31})});
}

void configureWithTemplate(const ZelDirectory& zel, const std::string& bbsType,
                           const std::string& menu, const std::vector<std::string>& settings) {
  std::vector<std::string> lines{bbsType, zel.path + "/" + menu};
  lines.resize(16);
  lines.insert(lines.end(), settings.begin(), settings.end());
  zel.configure(lines);
}

// The board's art head in the dialect's colours, the row of the issue, and a
// foot with the page's fields; `saved` is what the editor put after the art.
std::string boardTemplate(const std::string& yellow, const std::string& cyan,
                          const std::string& grey, const std::string& saved = "") {
  return yellow + kHalf + kHalf + " THE DUNGEON " + kHalf + kHalf + kCrLf + cyan +
         "  # Door                        Uses" + kCrLf + "{door:>3} {description:<25} {count:>6}" +
         kCrLf + grey + kRule + kRule + " page {page} of {pages}, {total} uses" + kCrLf + saved;
}

TEST(TemplateJob, TheBoardsArtHoldsTheRowsByteForByteInEveryDialect) {
  // What an ANSI editor saves after the art: left out of the menu.
  const std::string editorRecord =
      "\x1A"
      "SAUCE00" +
      std::string(121, 'x');
  const struct {
    const char* bbsType;
    const char* menu;
    std::string yellow, cyan, grey, pause;
  } cases[] = {
      {"PCB", "DOORS.MNU", "@CLS@@X0E", "@X0B", "@X08", "@MORE@"},
      {"WILDCAT", "DOORS.MNU", "@CLS@@0E@", "@0B@", "@08@", "@PAUSE@"},
      {"PIPE", "DOORS.PIP", "|CL|14", "|11", "|08", "|PA"},
      {"ANSI", "DOORS.ANS", kEscape + "[2J" + kEscape + "[1;33m", kEscape + "[1;36m",
       kEscape + "[0;37m", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bbsType);
    ZelDirectory zel;
    zel.directory.write("MENU.TPL", boardTemplate(c.yellow, c.cyan, c.grey, editorRecord));
    configureWithTemplate(
        zel, c.bbsType, c.menu,
        {"MENU-TEMPLATE=" + zel.path + "/MENU.TPL", "ROWS-PER-PAGE=1", "UTF8=UTF8ANS"});
    zel.directory.write("ZEL.DAT", boardDatabase());
    zel.directory.write("USERINFO.DAT", "JOHN SMITH" + kCrLf);
    const std::time_t before = std::time(nullptr);
    const ProgramResult result = zel.run("1", "USERINFO.DAT");
    const std::time_t after = std::time(nullptr);
    ASSERT_EQ(result.exitStatus, 0) << result.standardOutput;
    EXPECT_FALSE(zel.directory.exists("ERROR.LOG"));

    const std::string head = c.yellow + kHalf + kHalf + " THE DUNGEON " + kHalf + kHalf + kCrLf +
                             c.cyan + "  # Door                        Uses" + kCrLf;
    const std::string pause = c.pause.empty() ? "" : c.pause + kCrLf;
    const std::string body = head + "  1 Chess Club                    42" + kCrLf + c.grey +
                             kRule + kRule + " page 1 of 2, 49 uses" + kCrLf + pause + head +
                             "  3 Trade Wars                     7" + kCrLf + c.grey + kRule +
                             kRule + " page 2 of 2, 49 uses" + kCrLf;
    const std::string menu = zel.directory.read(c.menu);
    if (std::string(c.bbsType) != "ANSI") {
      EXPECT_EQ(menu, body);
      EXPECT_FALSE(zel.directory.exists("DOORS.UTF8ANS"));
      continue;
    }
    // The ANSI menu ends with its own record, and has its UTF-8 twin.
    ASSERT_EQ(menu.size(), body.size() + 1 + 128);
    EXPECT_EQ(menu.substr(0, body.size() + 1), body + "\x1A");
    const std::string sauce = menu.substr(body.size() + 1);
    EXPECT_EQ(sauce.substr(0, 42), "SAUCE00Doors menu                         ");
    std::string dates[2];
    for (int i = 0; i < 2; ++i) {
      const std::time_t t = i == 0 ? before : after;
      const std::tm local = *std::localtime(&t);
      char text[9];
      std::strftime(text, sizeof text, "%Y%m%d", &local);
      dates[i] = text;
    }
    EXPECT_TRUE(sauce.substr(82, 8) == dates[0] || sauce.substr(82, 8) == dates[1]);
    EXPECT_EQ(sauce.substr(90, 4), std::string({static_cast<char>(body.size()),
                                                static_cast<char>(body.size() >> 8), 0, 0}));
    EXPECT_EQ(sauce.substr(96, 4), std::string({'\x50', '\0', '\x08', '\0'}));
    std::string twin = body;
    for (const auto& [cp437, utf8] : {std::pair{kHalf, kHalfUtf8}, std::pair{kRule, kRuleUtf8}})
      for (std::size_t at = twin.find(cp437); at != std::string::npos;
           at = twin.find(cp437, at + utf8.size()))
        twin.replace(at, 1, utf8);
    EXPECT_EQ(zel.directory.read("DOORS.UTF8ANS"), twin);

    // A real ANSI reader draws it 80 columns wide, as its record says; the art's
    // clear screen starts each page, so what it leaves is the last page's 4 lines.
    const std::string png = zel.path + "/menu.png";
    const std::string command =
        "ansilove -t ans -o " + png + " " + zel.path + "/DOORS.ANS >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto [width, height] = pngSize(zel.directory.read("menu.png"));
    EXPECT_EQ(width, 80U * 8);
    EXPECT_EQ(height, 4U * 16);
  }
}

TEST(TemplateJob, ATemplateThatCannotBeUsedGivesTheBuiltInTableAndAnEntryInTheLog) {
  const struct {
    const char* name;
    std::string bytes;
    const char* code;
    bool named;  // whether the code's message names the file
  } cases[] = {
      {"unknown field", "{door} {descripton}" + kCrLf, "Error in ZEL:  2", true},
      {"no row line", "THE DUNGEON {total}" + kCrLf, "Error in ZEL:  2", true},
      {"too long", "{door}" + std::string(32767, '-') + kCrLf, "Error in ZEL:  5", false},
      {"missing", "", "Error in ZEL:  53", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZelDirectory zel;
    if (!c.bytes.empty()) zel.directory.write("MENU.TPL", c.bytes);
    configureWithTemplate(zel, "WILDCAT", "DOORS.MNU", {"MENU-TEMPLATE=" + zel.path + "/MENU.TPL"});
    zel.directory.write("ZEL.DAT", boardDatabase());
    zel.directory.write("USERINFO.DAT", "JOHN SMITH" + kCrLf);
    const ProgramResult result = zel.run("1", "USERINFO.DAT");
    EXPECT_EQ(result.exitStatus, 0);
    const std::string menu = zel.directory.read("DOORS.MNU");
    EXPECT_EQ(menu.substr(0, 44), "@CLS@@NOPAUSE@@0C@ZEL v1.0 - @0B@WYN SOFTWAR");
    EXPECT_NE(menu.find("Chess Club               \xB3JOHN SMITH"), std::string::npos);
    const std::string log = zel.directory.read("ERROR.LOG");
    EXPECT_NE(log.find(c.code), std::string::npos) << log;
    if (c.named) {
      EXPECT_NE(log.find("MENU.TPL"), std::string::npos) << log;
    }
  }
}

}  // namespace
}  // namespace zel
