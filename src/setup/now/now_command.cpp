// now: who is playing which door on which node now, from VISITS.DAT and the locks
// that the launchers hold while their doors run.
#include "setup/now/now_command.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "foundation/run_error.h"
#include "foundation/text/date_time_text.h"
#include "history/visits_file.h"
#include "host/host_file.h"
#include "setup/setup_commands.h"
#include "setup/unicode_bridge.h"
#include "setup/zel_directory.h"

namespace zel {
namespace {

// Both reports take their start time from here, so a visit shows the same text in the table and in
// the JSON.
Text sinceText(const UsageUse& began) { return momentText(ClockReading{began.moment}); }

Text humanReport(const std::vector<OpenVisit>& playing, GlyphEncoding encoding) {
  if (playing.empty()) return "Nobody is playing a door now.\n";
  Text out = "node  door  since                caller\n";
  for (const OpenVisit& visit : playing) {
    char start[16];
    // The node is padded to four places and the door right-aligned in four, to stand under the
    // heading: node "3" and door 12 give "3", seven spaces and "12", ten characters in all.
    // snprintf cuts anything past 15 characters rather than overrun the buffer.
    std::snprintf(start, sizeof start, "%-4s  %4ld", visit.began.node.c_str(), visit.began.door);
    out += start;
    out += "  " + sinceText(visit.began) + "  " + shownCp437(visit.began.caller, encoding);
    if (!visit.watched) out += "  (unwatched)";
    out += "\n";
  }
  return out;
}

Text jsonReport(const std::vector<OpenVisit>& playing) {
  // ordered_json keeps the keys in the order they are written below; the plain json type would
  // sort them by name. With no visits the array is written as "[]".
  nlohmann::ordered_json visits = nlohmann::ordered_json::array();
  for (const OpenVisit& visit : playing) {
    // Each inner pair begins with a string, so the braces build an object. An empty node becomes
    // null because std::stol throws on text without a number; "3" becomes the number 3. The caller
    // must be turned into UTF-8 first, as dump() throws on bytes that are not valid UTF-8.
    visits.push_back(
        {{"node", visit.began.node.empty() ? nlohmann::ordered_json(nullptr)
                                           : nlohmann::ordered_json(std::stol(visit.began.node))},
         {"door", visit.began.door},
         {"caller", utf8FromCp437(visit.began.caller)},
         {"since", sinceText(visit.began)},
         {"watched", visit.watched}});
  }
  return visits.dump(2) + "\n";
}

CommandResult playing(const NowWords& request, GlyphEncoding encoding) {
  requireDirectory(request.directory);
  // No value from playingVisits is taken as no visits, so it gives the same report as an empty
  // list.
  const std::vector<OpenVisit> playing =
      playingVisits(request.directory).value_or(std::vector<OpenVisit>{});
  return {request.json ? jsonReport(playing) : humanReport(playing, encoding), {}};
}

constexpr char kNowFooter[] =
    R"(The visits going on now: node, door, caller and since when, from
DIR/VISITS.DAT. A visit is shown while the zel-door that watches it runs (the
host releases its lock when it ends, however it ends), and a batch file's visit
(zel-door without a command) until its zel-door --end or the node's next visit.)";

}  // namespace

void NowWords::take(const CLI::App& command, const Text& hint) {
  directory = takenDirectory(command, directory, hint);
}

std::unique_ptr<CommandWords> declareNow(CLI::App& app) {
  auto words = std::make_unique<NowWords>();
  CLI::App* now = addCommand(app, "now", "show who is playing which door now", kNowFooter);
  addDirectory(*now, words->directory);
  flag(*now, "--json", words->json, "the visits as a JSON array");
  return words;
}

int runNow(const CommandWords& words) {
  // The glyph encoding is fixed to UTF-8 to match reportUtf8; the JSON is UTF-8 in any case.
  reportUtf8(playing(wordsAs<NowWords>(words), GlyphEncoding::kUtf8));
  return kSetupSucceeded;
}

}  // namespace zel
