// The terminal held by a full-screen program: keys read one by one as they come,
// nothing echoed, the program's own screen drawn in the terminal's alternate
// screen, and the terminal given back as found however the program ends.
#pragma once

#include <chrono>
#include <string>

namespace zel {

class FullScreenTerminal {
 public:
  // Takes the terminal on standard input and output: raw keys (Ctrl-C a key
  // too), no echo, the alternate screen, the cursor hidden, the keypad's keys
  // as escape codes. An interrupt, a hang-up or a termination signal (on
  // Windows, the console's close and break events) gives the terminal back
  // before the program ends by it. Returns without taking anything when
  // standard input is no terminal (taken() is then false).
  FullScreenTerminal();
  // Gives the terminal back: its modes as found, the main screen, the cursor.
  ~FullScreenTerminal();
  FullScreenTerminal(const FullScreenTerminal&) = delete;
  FullScreenTerminal& operator=(const FullScreenTerminal&) = delete;

  bool taken() const { return taken_; }
  // The bytes typed (UTF-8, keys as VT escape codes), waiting at most `limit`
  // for the first and taking what follows it at once; empty when none came.
  // gone() becomes true when the terminal went away.
  std::string readTyped(std::chrono::milliseconds limit);
  bool gone() const { return gone_; }

 private:
  bool taken_ = false;
  bool gone_ = false;
};

}  // namespace zel
