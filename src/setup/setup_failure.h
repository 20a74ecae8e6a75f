// The failures zel-setup finds itself: a command line it cannot follow, or input
// it refuses. They are RunErrors like every other failure, caught once in
// runSetup, but they carry the sentence the sysop reads; the code is never shown.
#pragma once

#include <cstdint>
#include <utility>

#include "foundation/run_error.h"
#include "foundation/text/text.h"

namespace zel {

class SetupFailure : public RunError {
 public:
  enum class Kind {
    kUsage,    // the command line is wrong: exit status 2
    kRefusal,  // the input or the files on disk are wrong: exit status 1
  };

  SetupFailure(Kind failureKind, Text text, std::uint_least32_t where = __builtin_LINE())
      : RunError(errc::kIllegalFunctionCall, where), kind(failureKind), message(std::move(text)) {}
  const char* what() const noexcept override { return message.c_str(); }

  Kind kind;
  Text message;  // one line, without the program name
};

// Shorthands for the two kinds.
[[noreturn]] inline void refuseUsage(Text message, std::uint_least32_t where = __builtin_LINE()) {
  throw SetupFailure(SetupFailure::Kind::kUsage, std::move(message), where);
}
[[noreturn]] inline void refuse(Text message, std::uint_least32_t where = __builtin_LINE()) {
  throw SetupFailure(SetupFailure::Kind::kRefusal, std::move(message), where);
}

}  // namespace zel
