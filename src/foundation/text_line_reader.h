// Reads a text file line by line through a 512-byte buffer. A carriage return ends
// a line (a line feed after it is consumed), a lone line feed does not, NUL bytes
// are dropped and the first 0x1A ends the data.
#pragma once

#include <memory>

#include "foundation/text.h"

namespace zel {

class TextLineReader {
 public:
  TextLineReader();
  ~TextLineReader();
  TextLineReader(const TextLineReader&) = delete;
  TextLineReader& operator=(const TextLineReader&) = delete;

  // Opens an existing file; never creates one. Throws RunError 52/64/68 (name),
  // 55 (open through a writer), 53 (missing), 76 (missing directory), ...
  void open(const Text& path);
  // The next line. Throws RunError 62 when no byte is left, 52 when not open.
  Text readLine();
  // Releases the file; does nothing when not open.
  void close();
  bool isOpen() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace zel
