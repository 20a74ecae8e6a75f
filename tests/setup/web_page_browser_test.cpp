// The web page in a real browser: headless Chromium loads it at a desktop and a
// phone width, the doors table is read back from the browser's document and
// compared with zel-setup list --json, the page is laid out within a phone's width,
// nothing reaches the console, and Debian's tidy finds nothing to report.
// Screenshots are kept in the build tree (test-artifacts/).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/board_files.h"
#include "support/png_size.h"
#include "support/skip_test.h"

namespace zel {
namespace {

using testing::boardDatabase;
using testing::configureBoard;
using testing::kBoardUses;
using testing::kCrLf;
using testing::pngSize;
using testing::ProgramResult;
using testing::runProgram;
using testing::usageHistory;
using testing::ZelDirectory;

struct Width {
  const char* name;
  int width, height;
};
const Width kDesktop{"desktop", 1280, 1000};
const Width kPhone{"phone", 390, 844};

std::string artifacts() {
  const char* binary = std::getenv("ZEL_BINARY_DIR");
  const std::filesystem::path directory =
      std::filesystem::path(binary != nullptr ? binary : ".") / "test-artifacts";
  std::filesystem::create_directories(directory);
  return directory.string();
}

// Chromium from Debian's packages, headless, in a profile of its own.
ProgramResult chromium(const ZelDirectory& zel, const Width& width,
                       const std::vector<std::string>& action, const std::string& page) {
  static int profiles = 0;
  std::vector<std::string> arguments = {
      "60",
      "chromium",
      "--headless",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--user-data-dir=" + zel.path + "/profile" + std::to_string(++profiles),
      "--window-size=" + std::to_string(width.width) + "," + std::to_string(width.height),
      "--enable-logging=stderr",
      "--v=0"};
  if (geteuid() == 0) arguments.push_back("--no-sandbox");
  arguments.insert(arguments.end(), action.begin(), action.end());
  arguments.push_back("file://" + page);
  return runProgram("/usr/bin/timeout", arguments);
}

// The lines Chromium logs for the page's console.
std::vector<std::string> consoleLines(const std::string& log) {
  std::vector<std::string> lines;
  for (std::size_t at = log.find(":CONSOLE"); at != std::string::npos;
       at = log.find(":CONSOLE", at + 1))
    lines.push_back(log.substr(at, log.find('\n', at) - at));
  return lines;
}

std::string decodedText(const std::string& html) {
  std::string text;
  bool inTag = false;
  for (std::size_t at = 0; at < html.size(); ++at) {
    if (inTag) {
      inTag = html[at] != '>';
      continue;
    }
    if (html[at] == '<') {
      inTag = true;
      continue;
    }
    if (html[at] != '&') {
      text += html[at];
      continue;
    }
    static const std::pair<std::string, std::string> kReferences[] = {
        {"&lt;", "<"},    {"&gt;", ">"},  {"&amp;", "&"},
        {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", "\u00A0"}};
    bool known = false;
    for (const auto& [reference, character] : kReferences) {
      if (html.compare(at, reference.size(), reference) != 0) continue;
      text += character;
      at += reference.size() - 1;
      known = true;
      break;
    }
    EXPECT_TRUE(known) << html.substr(at, 10);
  }
  return text;
}

// The cells of each row of the doors table in the browser's document.
std::vector<std::vector<std::string>> doorRows(const std::string& dom) {
  const std::size_t table = dom.find("<table id=\"doors\">");
  const std::size_t body = dom.find("<tbody>", table);
  const std::size_t end = dom.find("</tbody>", body);
  std::vector<std::vector<std::string>> rows;
  for (std::size_t row = dom.find("<tr>", body); row != std::string::npos && row < end;
       row = dom.find("<tr>", row + 1)) {
    const std::size_t rowEnd = dom.find("</tr>", row);
    std::vector<std::string> cells;
    for (std::size_t cell = dom.find("<td", row); cell != std::string::npos && cell < rowEnd;
         cell = dom.find("<td", cell + 1)) {
      const std::size_t start = dom.find('>', cell) + 1;
      cells.push_back(decodedText(dom.substr(start, dom.find("</td>", start) - start)));
    }
    rows.push_back(cells);
  }
  return rows;
}

TEST(WebPageInABrowser, TheDoorsTableReadsBackAsTheListAtBothWidths) {
  // Both come with the test command's packages (tests/packages.txt).
  if (access("/usr/bin/chromium", X_OK) != 0) ZEL_SKIP_TEST("chromium is not installed");
  if (access("/usr/bin/tidy", X_OK) != 0) ZEL_SKIP_TEST("tidy is not installed");
  ZelDirectory zel;
  // What a page must show as text, never as markup: ZEL.DAT's texts, CP437 bytes
  // that are no UTF-8, the caller's codes.
  zel.directory.write("ZEL.DAT",
                      boardDatabase({"<script>alert(1)</script>", "Tom & Jerry's \"Fun\"",
                                     "Caf\x82 \x80\xE1\xFF\xB0\xDB", "Old Door", "</td></table>"}));
  zel.directory.write("USAGE.LOG", usageHistory(kBoardUses));
  configureBoard(zel, "PCB", "DOORS.PCB",
                 {"HISTORY=ON", "TITLE=@X0CThe <b>Dungeon</b> & \"Friends\""});
  const std::string page = zel.path + "/page.html";
  const auto setup = [](const std::vector<std::string>& arguments) {
    return runProgram(testing::builtProgram("zel-setup"), arguments, "", {"LC_ALL=C.UTF-8"});
  };
  ASSERT_EQ(setup({"web", zel.path, page}).exitStatus, 0);
  const ProgramResult listed = setup({"list", zel.path, "--json"});
  ASSERT_EQ(listed.exitStatus, 0);
  const nlohmann::json list = nlohmann::json::parse(listed.standardOutput);

  const ProgramResult tidy = runProgram("/usr/bin/tidy", {"-q", "-e", page});
  EXPECT_EQ(tidy.exitStatus, 0) << tidy.standardError;
  EXPECT_EQ(tidy.standardError, "");

  for (const Width& width : {kDesktop, kPhone}) {
    SCOPED_TRACE(width.name);
    const ProgramResult dom = chromium(zel, width, {"--dump-dom"}, page);
    ASSERT_EQ(dom.exitStatus, 0) << dom.standardError;
    EXPECT_EQ(consoleLines(dom.standardError), std::vector<std::string>());
    const auto rows = doorRows(dom.standardOutput);
    std::size_t row = 0;
    for (const auto& door : list["doors"]) {
      if (door["deleted"]) continue;
      ASSERT_LT(row, rows.size());
      const std::vector<std::string>& cells = rows[row++];
      ASSERT_EQ(cells.size(), 5u);
      SCOPED_TRACE(cells[1]);
      EXPECT_EQ(cells[0], std::to_string(door["number"].get<long>()));
      EXPECT_EQ(cells[1], door["description"].get<std::string>());
      EXPECT_EQ(cells[2], door["lastUser"].get<std::string>());
      EXPECT_EQ(cells[3], std::to_string(door["timesUsed"].get<long>()));
      // The last use with its year, or nothing for a door never used.
      if (door["timesUsed"] == 0) {
        EXPECT_EQ(cells[4], "");
      } else {
        const std::string shown =
            door["lastTime"].get<std::string>() + " " + door["lastDate"].get<std::string>() + "-";
        EXPECT_EQ(cells[4].substr(0, shown.size()), shown);
        EXPECT_EQ(cells[4].size(), shown.size() + 4);
      }
    }
    EXPECT_EQ(row, rows.size());
    EXPECT_NE(dom.standardOutput.find("The &lt;b&gt;Dungeon&lt;/b&gt; &amp; \"Friends\""),
              std::string::npos);

    const std::string shot = artifacts() + "/web-page-" + width.name + ".png";
    std::filesystem::remove(shot);
    const ProgramResult screenshot = chromium(zel, width, {"--screenshot=" + shot}, page);
    ASSERT_EQ(screenshot.exitStatus, 0) << screenshot.standardError;
    EXPECT_EQ(consoleLines(screenshot.standardError), std::vector<std::string>());
    const auto [pixelsWide, pixelsHigh] = pngSize(testing::fileBytes(shot));
    EXPECT_EQ(pixelsWide, static_cast<unsigned>(width.width));
    EXPECT_EQ(pixelsHigh, static_cast<unsigned>(width.height));
  }

  // At a phone's width nothing shown reaches past the screen's edge (the column
  // headings are there for screen readers only): the page laid out 390 pixels wide
  // and measured by a script in a copy (the page itself allows none), which also
  // shows that the console is heard. A headless window is at least 500 pixels
  // wide, within the phone's rules, so the copy sets the width.
  std::string copy = zel.directory.read("page.html");
  const std::size_t policy = copy.find("<meta http-equiv=\"Content-Security-Policy\"");
  copy.erase(policy, copy.find('>', policy) + 1 - policy);
  copy.insert(copy.find("</body>"),
              "<script>const d=document.documentElement;d.style.width='" +
                  std::to_string(kPhone.width) +
                  "px';let right=0;for(const e of document.body.querySelectorAll('*'))"
                  "if(!e.closest('thead'))right=Math.max(right,e.getBoundingClientRect().right);"
                  "d.setAttribute('data-measured',Math.ceil(right)+'/'+window.innerWidth);"
                  "console.log('measured');</script>");
  zel.directory.write("measured.html", copy);
  const ProgramResult measured = chromium(zel, kPhone, {"--dump-dom"}, zel.path + "/measured.html");
  ASSERT_EQ(measured.exitStatus, 0);
  ASSERT_EQ(consoleLines(measured.standardError).size(), 1u) << measured.standardError;
  const std::size_t at = measured.standardOutput.find("data-measured=\"");
  ASSERT_NE(at, std::string::npos);
  const std::string sizes = measured.standardOutput.substr(at + 15, 20);
  const long right = std::stol(sizes), window = std::stol(sizes.substr(sizes.find('/') + 1));
  EXPECT_LE(window, 800);  // the narrow rules, up to 50rem
  EXPECT_LE(right, kPhone.width);
}

}  // namespace
}  // namespace zel
