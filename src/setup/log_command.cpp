// log: ERROR.LOG's entries with what each code means, for a sysop who wants to
// know why a run failed.
#include <nlohmann/json.hpp>

#include "foundation/text_parts.h"
#include "host/host_file.h"
#include "setup/error_explanations.h"
#include "setup/error_log_entries.h"
#include "setup/setup_commands.h"
#include "setup/text_layout.h"
#include "setup/unicode_bridge.h"
#include "setup/whole_file.h"
#include "setup/zel_directory.h"

namespace zel {
namespace {

// An ERROR.LOG of a busy board for years is a few megabytes.
constexpr std::size_t kLargestLog = 256u << 20;
constexpr std::size_t kExplanationIndent = 4;

// Two parts: a heading line with date, time, code and message, then the explanation of the code as
// an indented paragraph.
Text humanEntry(const LoggedFailure& entry, GlyphEncoding encoding) {
  Text out = entry.date + " " + entry.time + "  error " + std::to_string(entry.code);
  // The message is empty when the log broke off after the code line, or the next rule followed at
  // once, or the message line was blank; the heading looks the same for all three.
  out += entry.message.empty() ? Text(", no message logged")
                               : ": " + shownCp437(entry.message, encoding);
  return out + "\n" + wrappedParagraph(explanationOf(entry.code), kExplanationIndent);
}

// Keys come out in the order written here, because ordered_json does not sort them. The message
// must be UTF-8 before it goes in: dump throws on bytes that are not.
Text jsonEntries(const std::vector<LoggedFailure>& entries) {
  // Made an array at the start because a default json value is null: no entries must print as
  // "[]", not "null".
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  for (const LoggedFailure& entry : entries) {
    all.push_back({{"date", entry.date},
                   {"time", entry.time},
                   {"code", entry.code},
                   {"message", utf8FromCp437(entry.message)},
                   {"explanation", explanationOf(entry.code)}});
  }
  return all.dump(2) + "\n";
}

}  // namespace

CommandResult runLog(const SetupRequest& request, Text& currentFileName, GlyphEncoding encoding) {
  const Text directory = normalisedDirectory(request.directory);
  requireDirectory(directory);
  const Text path = joinTexts(directory, "\\ERROR.LOG");
  CommandResult result;
  if (pathKind(hostPathOf(path)) == PathKind::kMissing) {
    // The same JSON as for a log that exists but holds no entries.
    result.output = request.json ? Text("[]\n")
                                 : "No ERROR.LOG in " + hostPathOf(directory) +
                                       ": zel has logged no failure there.\n";
    return result;
  }
  // Set before the read, so the caller has the name even when reading ends in an exception.
  currentFileName = path;
  const ErrorLog log = errorLogEntries(readWholeFile(path, kLargestLog));
  if (log.strayLines > 0)
    result.warnings.push_back(std::to_string(log.strayLines) + " line" +
                              (log.strayLines == 1 ? " of " : "s of ") + hostPathOf(path) +
                              (log.strayLines == 1 ? " belongs" : " belong") + " to no entry and " +
                              (log.strayLines == 1 ? "is" : "are") + " left out");
  // Stray lines were counted over the whole log, so the warning does not shrink with the entries
  // cut here.
  std::vector<LoggedFailure> shown = log.entries;
  // The size test keeps the end of the erased range from falling before begin(). With 5 entries
  // and lastEntries 2, the first 3 go; with lastEntries 5 or more, or 0, nothing does.
  if (request.lastEntries > 0 && shown.size() > static_cast<std::size_t>(request.lastEntries))
    shown.erase(shown.begin(), shown.end() - request.lastEntries);
  if (request.json) {
    result.output = jsonEntries(shown);
    return result;
  }
  if (shown.empty()) result.output = hostPathOf(path) + " holds no entries.\n";
  for (std::size_t i = 0; i < shown.size(); ++i)
    result.output += (i == 0 ? "" : "\n") + humanEntry(shown[i], encoding);
  return result;
}

}  // namespace zel
