#include "foundation/files/text_line_reader.h"

#include <array>
#include <cstdint>

#include "foundation/files/file_name.h"
#include "foundation/files/host_failure.h"
#include "foundation/files/open_file_registry.h"
#include "foundation/run_error.h"
#include "host/host_file.h"

namespace zel {
namespace {

constexpr std::size_t kBufferSize = 512;
constexpr int kNoByte = -1;  // the end of the data
constexpr char kCarriageReturn = '\x0D';
constexpr char kLineFeed = '\x0A';

}  // namespace

struct TextLineReader::State {
  HostFile file;
  std::string hostPath;
  std::array<char, kBufferSize> buffer{};
  std::size_t bufferUsed = 0;
  std::size_t bufferLength = 0;
  std::uint64_t fileOffset = 0;  // of the byte after the buffer
  std::uint64_t readLimit = kWholeFile;
  bool dataEnded = false;
  bool physicalEndRead = false;  // the last fill reached the end of the file
  LineEnds lineEnds = LineEnds::kCarriageReturn;

  // The next byte without taking it; kNoByte at the physical end or at 0x1A,
  // from where on nothing more is ever delivered.
  int peek() {
    if (dataEnded) return kNoByte;
    if (bufferUsed == bufferLength && !physicalEndRead) fill();
    if (bufferUsed == bufferLength || buffer[bufferUsed] == kEndOfData) {
      dataEnded = true;
      return kNoByte;
    }
    return static_cast<unsigned char>(buffer[bufferUsed]);
  }

  int take() {
    const int byte = peek();
    if (byte != kNoByte) ++bufferUsed;
    return byte;
  }

  void fill() {
    std::size_t got = 0;
    const std::uint64_t left = readLimit - fileOffset;
    const std::size_t wanted =
        left < buffer.size() ? static_cast<std::size_t>(left) : buffer.size();
    const int error = wanted == 0 ? 0 : file.readAt(fileOffset, buffer.data(), wanted, got);
    if (error != 0) raiseHostFailure(error, FileAction::kRead, hostPath);
    fileOffset += got;
    bufferUsed = 0;
    bufferLength = got;
    // Fewer bytes than asked come only at the end: no read to find nothing more.
    physicalEndRead = got < buffer.size();
  }
};

TextLineReader::TextLineReader() : state_(std::make_unique<State>()) {}

TextLineReader::~TextLineReader() { close(); }

void TextLineReader::open(const Text& path, LineEnds lineEnds, std::uint64_t readLimit,
                          const WrittenNames& written) {
  workingOnFile(path, [&] {
    if (isOpen()) throw RunError(errc::kFileAlreadyOpen);
    FileName name = resolveFileName(path, written);
    checkSharing(name.comparisonKey, OpenKind::kReader);

    State& state = *state_;
    const int error = openExistingFile(state.file, name, HostFile::Access::kRead);
    if (error != 0) raiseHostFailure(error, FileAction::kOpenReader, name.hostPath);
    // Only a file has lines; the host lets a directory be opened for reading.
    if (state.file.opened().kind == PathKind::kDirectory) {
      static_cast<void>(state.file.close());
      raiseHostFailure(HostErrorKind::kAccessDenied, FileAction::kOpenReader, name.hostPath);
    }
    state.hostPath = name.hostPath;
    state.bufferUsed = 0;
    state.bufferLength = 0;
    state.fileOffset = 0;
    state.readLimit = readLimit;
    state.dataEnded = false;
    state.physicalEndRead = false;
    state.lineEnds = lineEnds;
    rememberOpenFile(this, name.comparisonKey, OpenKind::kReader, [this] { close(); });
  });
}

Text TextLineReader::readLine() {
  if (!isOpen()) throw RunError(errc::kBadFileNameOrNumber);
  State& state = *state_;
  int byte = state.take();
  if (byte == kNoByte) throw RunError(errc::kInputPastEndOfFile);

  Text line;
  const bool lineFeedEnds = state.lineEnds == LineEnds::kAnyBreak;
  // A carriage return right after a line feed of this line belongs to the line.
  bool afterLineFeed = false;
  for (; byte != kNoByte; byte = state.take()) {
    const char c = static_cast<char>(byte);
    if (c == kLineFeed && lineFeedEnds) return line;
    if (c == '\0') {
      afterLineFeed = false;
    } else if (c == kCarriageReturn && !afterLineFeed) {
      if (state.peek() == kLineFeed) state.take();
      return line;
    } else {
      line += c;
      afterLineFeed = c == kLineFeed;
    }
  }
  return line;
}

bool TextLineReader::atEndOfData() {
  if (!isOpen()) throw RunError(errc::kBadFileNameOrNumber);
  return state_->peek() == kNoByte;
}

void TextLineReader::close() {
  if (!isOpen()) return;
  forgetOpenFile(this);
  static_cast<void>(state_->file.close());
}

bool TextLineReader::isOpen() const { return state_->file.isOpen(); }

}  // namespace zel
