/*
 * Gathers findings in the order they are added and renders them as wrapped paragraphs for a
 * terminal or as JSON. One finding at problem level turns the verdict in both forms, while notes
 * and warnings leave it favourable. A checking step that throws is run through failureOf, which
 * hands the failure back as a value so that the caller can go on to its next step.
 */
#include "setup/check_report.h"

#include <nlohmann/json.hpp>

#include "foundation/run_error.h"
#include "setup/failure_texts.h"
#include "setup/setup_failure.h"
#include "setup/text_layout.h"
#include "setup/unicode_bridge.h"

namespace zel {
namespace {

constexpr std::size_t kIndent = 4;

const char* levelWord(FindingLevel level) {
  switch (level) {
    case FindingLevel::kOk:
      return "ok";
    case FindingLevel::kNote:
      return "note";
    case FindingLevel::kWarning:
      return "warning";
    case FindingLevel::kProblem:
      break;
  }
  // kProblem breaks out of the switch to arrive here, which gives the function a return on every
  // path.
  return "problem";
}

// The findings' texts are UTF-8 with names from files in them (a menu path from
// ZEL.CFG may hold any byte): they reach the terminal through its filter.
Text forTerminal(const Text& utf8, GlyphEncoding encoding) { return shownUtf8(utf8, encoding); }

}  // namespace

// Only these two exception types become a value; anything else that the step throws passes on to
// the caller. An empty result means that the step ran to its end.
std::optional<CheckFailure> failureOf(const std::function<void()>& step, const Text& fileName) {
  try {
    step();
  } catch (const SetupFailure& failure) {
    return CheckFailure{failure.code, failure.message, false};
  } catch (const RunError& failure) {
    return CheckFailure{failure.code, fileFailureMessage(failure.code, fileName), true};
  }
  return std::nullopt;
}

void CheckReport::add(Text subject, FindingLevel level, Text text) {
  findings_.push_back({std::move(subject), level, std::move(text)});
}

bool CheckReport::runWouldSucceed() const {
  for (const Finding& finding : findings_)
    if (finding.level == FindingLevel::kProblem) return false;
  return true;
}

// Subjects and texts go through the terminal filter before wrapping, so lines are measured as they
// will be shown. One problem ends in "would fail: 1 problem to put right.", two in "2 problems".
Text CheckReport::humanText(const Text& directory, GlyphEncoding encoding) const {
  Text out;
  std::size_t problems = 0;
  for (const Finding& finding : findings_) {
    if (finding.level == FindingLevel::kProblem) ++problems;
    out += forTerminal(finding.subject, encoding) + ": " + levelWord(finding.level) + "\n" +
           wrappedParagraph(forTerminal(finding.text, encoding), kIndent);
  }
  out += problems == 0 ? "A run of zel on " + forTerminal(directory, encoding) + " would succeed.\n"
                       : "A run of zel on " + forTerminal(directory, encoding) +
                             " would fail: " + std::to_string(problems) +
                             (problems == 1 ? " problem" : " problems") + " to put right.\n";
  return out;
}

Text CheckReport::jsonText(const Text& directory) const {
  // Made an array explicitly: without findings the report then holds [] and not null. The ordered
  // type keeps the keys as written here instead of sorting them.
  nlohmann::ordered_json findings = nlohmann::ordered_json::array();
  for (const Finding& finding : findings_)
    findings.push_back({{"subject", finding.subject},
                        {"level", levelWord(finding.level)},
                        {"text", finding.text}});
  const nlohmann::ordered_json report = {
      {"directory", directory}, {"runWouldSucceed", runWouldSucceed()}, {"findings", findings}};
  // By default dump throws on bytes that are not valid UTF-8, which a name taken from a file may
  // hold; the replace handler puts U+FFFD in their place.
  return report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace zel
