// What "zel-setup check" found: one finding per thing a run reads, each in words
// with its fix, for a person or as JSON.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "console/cp437_glyphs.h"
#include "foundation/text/text.h"

namespace zel {

enum class FindingLevel {
  kOk,       // as a run needs it
  kNote,     // not checked, or worth knowing
  kWarning,  // a run succeeds, but not as the sysop may think
  kProblem,  // a run fails (or records nothing)
};

struct Finding {
  Text subject;  // "ZEL.CFG", "menu", "ZEL.DAT", "caller file", "door 3", ...
  FindingLevel level = FindingLevel::kOk;
  Text text;  // UTF-8: what was found and, for a warning or problem, what to do
};

class CheckReport {
 public:
  void add(Text subject, FindingLevel level, Text text);
  bool runWouldSucceed() const;
  const std::vector<Finding>& findings() const { return findings_; }

  // One paragraph per finding, its subject and level in front, then the verdict.
  // Texts are UTF-8; `encoding` turns them into what the terminal shows.
  Text humanText(const Text& directory, GlyphEncoding encoding) const;
  // {"directory": ..., "runWouldSucceed": ..., "findings": [{"subject", "level", "text"}]}
  Text jsonText(const Text& directory) const;

 private:
  std::vector<Finding> findings_;
};

// A failure that a step of check met, as a run would meet it.
struct CheckFailure {
  std::uint16_t code = 0;
  Text message;            // zel-setup's own words, or the file failure's
  bool fromAFile = false;  // a file operation's (whose code a run logs)
};

// A run stops at its first failure; check goes on to report every one, so it
// takes each step's failure here as a finding. Nothing else below the entry
// point catches one. `fileName` is the file a file failure's message names.
std::optional<CheckFailure> failureOf(const std::function<void()>& step, const Text& fileName);

}  // namespace zel
