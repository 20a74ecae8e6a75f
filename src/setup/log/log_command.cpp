// log: ERROR.LOG's entries with what each code means, for a sysop who wants to
// know why a run failed.
#include "setup/log/log_command.h"

#include <nlohmann/json.hpp>

#include "foundation/run_error.h"
#include "foundation/text/text_parts.h"
#include "host/host_file.h"
#include "setup/failure_texts.h"
#include "setup/log/error_log_entries.h"
#include "setup/log/error_log_file.h"
#include "setup/setup_commands.h"
#include "setup/setup_failure.h"
#include "setup/text_layout.h"
#include "setup/unicode_bridge.h"
#include "setup/whole_file.h"
#include "setup/zel_directory.h"

namespace zel {
namespace {

constexpr std::size_t kExplanationIndent = 4;
// Output goes out in pieces of about this size, however many entries there are.
constexpr std::size_t kOutputPiece = 64 * 1024;

Text humanEntry(const LoggedFailure& entry, GlyphEncoding encoding) {
  Text out = entry.date + " " + entry.time + "  error " + std::to_string(entry.code);
  out += entry.message.empty() ? Text(", no message logged")
                               : ": " + shownCp437(entry.message, encoding);
  return out + "\n" + wrappedParagraph(explanationOf(entry.code), kExplanationIndent);
}

// One element of the JSON array, as the array's dump with an indent of 2 shows it.
Text jsonEntry(const LoggedFailure& entry) {
  const nlohmann::ordered_json object = {{"date", entry.date},
                                         {"time", entry.time},
                                         {"code", entry.code},
                                         {"message", utf8FromCp437(entry.message)},
                                         {"explanation", explanationOf(entry.code)}};
  Text indented = "  ";
  for (const char c : object.dump(2)) {
    indented += c;
    if (c == '\n') indented += "  ";
  }
  return indented;
}

// The entries as they come, human or JSON, handed on in pieces.
class EntryOutput {
 public:
  EntryOutput(const LogWords& request, GlyphEncoding encoding, const OutputSink& sink)
      : json_(request.json), encoding_(encoding), sink_(sink) {}

  void add(const LoggedFailure& entry) {
    if (json_) {
      pending_ += (entries_ == 0 ? "[\n" : ",\n") + jsonEntry(entry);
    } else {
      pending_ += (entries_ == 0 ? "" : "\n") + humanEntry(entry, encoding_);
    }
    ++entries_;
    if (pending_.size() >= kOutputPiece) flush();
  }
  // The end of the entries; `noEntries` is said when there were none.
  void finish(const Text& noEntries) {
    if (json_) pending_ += entries_ == 0 ? "[]\n" : "\n]\n";
    if (!json_ && entries_ == 0) pending_ += noEntries;
    flush();
  }

 private:
  void flush() {
    if (!pending_.empty()) sink_(pending_);
    pending_.clear();
  }

  bool json_;
  GlyphEncoding encoding_;
  const OutputSink& sink_;
  Text pending_;
  std::size_t entries_ = 0;
};

CommandResult logged(const LogWords& request, GlyphEncoding encoding, const OutputSink& output) {
  const Text directory = normalisedDirectory(request.directory);
  requireDirectory(directory);
  const Text path = errorLogPath(directory);
  CommandResult result;
  if (pathKind(hostPathOf(path)) == PathKind::kMissing) {
    result.output = request.json ? Text("[]\n")
                                 : "No ERROR.LOG in " + hostPathOf(directory) +
                                       ": zel has logged no failure there.\n";
    return result;
  }
  return workingOnFile(path, [&] {
    EntryOutput entries(request, encoding, output);
    std::size_t strayLines = 0;
    if (request.lastEntries > 0) {
      const ErrorLog last =
          readLastLoggedFailures(path, static_cast<std::size_t>(request.lastEntries));
      for (const LoggedFailure& entry : last.entries) entries.add(entry);
      strayLines = last.strayLines;
    } else {
      strayLines =
          readEveryLoggedFailure(path, [&](const LoggedFailure& entry) { entries.add(entry); });
    }
    entries.finish(hostPathOf(path) + " holds no entries.\n");
    if (strayLines > 0)
      result.warnings.push_back(std::to_string(strayLines) + " line" +
                                (strayLines == 1 ? " of " : "s of ") + hostPathOf(path) +
                                (strayLines == 1 ? " belongs" : " belong") + " to no entry and " +
                                (strayLines == 1 ? "is" : "are") + " left out");
    return result;
  });
}

constexpr char kLogFooter[] =
    R"(Each entry of DIR/ERROR.LOG with its date and time, its code, the message
zel logged (empty for most codes) and what the code means in ZEL, with its
likely causes. A log of any size is read; --last N reads only its end.)";

}  // namespace

void LogWords::take(const CLI::App& command, const Text& hint) {
  directory = takenDirectory(command, directory, hint);
  if (given(command, "--last")) {
    lastEntries = wholeNumber(last, hint, "a number of entries");
    if (lastEntries == 0) refuseUsage("log: --last needs 1 or more" + hint);
  }
}

std::unique_ptr<CommandWords> declareLog(CLI::App& app) {
  auto words = std::make_unique<LogWords>();
  CLI::App* log = addCommand(app, "log", "explain the failures in DIR/ERROR.LOG", kLogFooter);
  addDirectory(*log, words->directory);
  log->add_option("--last", words->last, "only the last N entries")->type_name("N");
  flag(*log, "--json", words->json, "the entries as a JSON array");
  return words;
}

// Written as the log is read, so that a log of any size takes bounded memory;
// --last reads the log from its end.
int runLog(const CommandWords& words) {
  report(logged(wordsAs<LogWords>(words), terminalEncoding(), writeStandardOutput));
  return kSetupSucceeded;
}

}  // namespace zel
