// Reads a text file line by line through a 512-byte buffer. A carriage return ends
// a line (a line feed after it is consumed), a lone line feed does not, NUL bytes
// are dropped and the first 0x1A ends the data. Drop files from Unix boards end
// their lines in a line feed alone, so a reader may be opened to end lines there too.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/files/written_names.h"
#include "foundation/text/text.h"

namespace zel {

// Where a line ends: at a carriage return only (ZEL.CFG and first-line caller
// files), or at a carriage return, a line feed, or the pair of them.
enum class LineEnds { kCarriageReturn, kAnyBreak };

class TextLineReader {
 public:
  TextLineReader();
  ~TextLineReader();
  TextLineReader(const TextLineReader&) = delete;
  TextLineReader& operator=(const TextLineReader&) = delete;

  // Opens an existing file; never creates one. No byte at or past `readLimit`
  // is read: the data ends there, as at the end of the file. Throws RunError
  // 52/64/68 (name), 55 (open through a writer), 53 (missing), 76 (missing
  // directory), ...
  static constexpr std::uint64_t kWholeFile = UINT64_MAX;
  void open(const Text& path, LineEnds lineEnds = LineEnds::kCarriageReturn,
            std::uint64_t readLimit = kWholeFile, const WrittenNames& written = {});
  // The next line. Throws RunError 62 when no byte is left, 52 when not open.
  Text readLine();
  // True when no byte is left: the next readLine would throw 62. Throws 52 when not
  // open, and the read codes.
  bool atEndOfData();
  // Releases the file; does nothing when not open.
  void close();
  bool isOpen() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace zel
