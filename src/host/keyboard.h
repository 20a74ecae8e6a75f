// The keyboard of the terminal on standard input: the one key wait of a run.
#pragma once

#include <chrono>
#include <optional>

namespace zel {

// Throws away every key typed at the terminal and not yet read.
void discardTypedKeys();

// The short fixed pause before the key wait, so that a key already on its way
// is not taken for the answer.
void pauseBeforeKeyWait();

// Waits for one key press: not echoed, no Enter needed. The terminal's modes are
// restored afterwards. Returns at once when standard input is not a terminal
// that the run has in the foreground, and when the terminal goes away; with a
// `limit`, also when that time has passed without a key.
void waitForOneKey(std::optional<std::chrono::milliseconds> limit = std::nullopt);

}  // namespace zel
