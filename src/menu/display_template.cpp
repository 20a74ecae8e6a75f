/*
 * Turns a template file's bytes into head lines, one row line and foot lines, each a list of
 * pieces, and then fills those with values page by page. Parsing resolves every field name to an
 * index, so drawing looks values up by position alone; the two page counters take the indices just
 * after the caller's names. Parsing returns its first problem instead of throwing:
 * templateFileProblem passes it on, while readDisplayTemplate throws it as a RunError. Failures of
 * reading are thrown in both cases.
 */
#include "menu/display_template.h"

#include <cstdint>
#include <string>
#include <utility>

#include "foundation/files/file_name.h"
#include "foundation/files/host_failure.h"
#include "foundation/run_error.h"
#include "foundation/text/nearest_name.h"
#include "host/host_file.h"
#include "menu/sauce_record.h"

namespace zel {
namespace {

constexpr std::string_view kPageField = "page";
constexpr std::string_view kPagesField = "pages";
// A page number's digits at the most: ROWS-PER-PAGE and the rows keep it far below.
constexpr std::size_t kPageDigits = 6;
// A template is a screen or a few of art; anything larger is not one.
constexpr std::uint64_t kLargestTemplate = 1 << 20;
// Five digits allow at most 99999, so std::stoul cannot go out of range on a width.
constexpr std::size_t kMostWidthDigits = 5;

bool isNameByte(char c, bool first) {
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return letter || (!first && ((c >= '0' && c <= '9') || c == '-' || c == '_'));
}

// The field written at `at` (a "{"): its name, width and alignment, and the
// length of its writing; nothing where the "{" is the art's own.
struct Written {
  Text name;
  // Empty when no width is written, which is not the same as a width of 0: that one cuts the value
  // to nothing.
  std::optional<std::size_t> width;
  bool rightAligned = false;
  std::size_t length = 0;
};

// For "{door:>5}" at 0 the name ends at 5, ">" sets the right alignment, the digit gives width 5
// and the length is 9, both braces counted. Anything short of the full form, such as "{door:}" or
// "{a b}", gives nothing, and the caller then takes the "{" as art.
std::optional<Written> writtenFieldAt(std::string_view line, std::size_t at) {
  std::size_t end = at + 1;
  while (end < line.size() && isNameByte(line[end], end == at + 1)) ++end;
  Written field;
  field.name = Text(line.substr(at + 1, end - at - 1));
  // The check against the line's end comes before line[end] is read below.
  if (field.name.empty() || end >= line.size()) return std::nullopt;
  if (line[end] == ':') {
    ++end;
    if (end < line.size() && (line[end] == '<' || line[end] == '>'))
      field.rightAligned = line[end++] == '>';
    const std::size_t digits = end;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
    if (end == digits || end - digits > kMostWidthDigits) return std::nullopt;
    field.width = std::stoul(std::string(line.substr(digits, end - digits)));
  }
  if (end >= line.size() || line[end] != '}') return std::nullopt;
  field.length = end + 1 - at;
  return field;
}

// The template's lines: up to its first end-of-file byte, each ended by CR LF
// or by LF alone, as editors save them.
std::vector<std::string_view> templateLines(std::string_view bytes) {
  // Without an end-of-file byte find gives npos, and substr then keeps everything.
  bytes = bytes.substr(0, bytes.find(kEndOfFile));
  std::vector<std::string_view> lines;
  // A final LF leaves nothing behind it and so adds no empty line, while a blank line in between
  // stays as an empty one and still counts in the line numbers.
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

// In width 5 "abc" becomes "abc" and two blanks, or two blanks and "abc" when right-aligned.
// "abcdefg" becomes "abcde" either way, since a cut always drops the end.
Text fitted(const Text& value, const DisplayTemplate::Field& field) {
  if (!field.width) return value;
  const std::size_t width = *field.width;
  if (value.size() >= width) return value.substr(0, width);
  const Text blanks(width - value.size(), ' ');
  return field.rightAligned ? blanks + value : value + blanks;
}

TemplateProblem problemOf(TemplateProblemKind kind, int line, Text field = Text()) {
  TemplateProblem problem;
  problem.kind = kind;
  problem.line = line;
  problem.field = std::move(field);
  return problem;
}

Text readTemplateBytes(const Text& path) {
  return workingOnFile(path, [&] {
    FileName resolved = resolveFileName(path);
    matchOnHost(resolved);
    const std::string& hostPath = resolved.hostPath;
    HostFile file;
    if (const int error =
            file.open(hostPath, HostFile::Access::kRead, HostFile::Creation::kExisting))
      raiseHostFailure(error, FileAction::kOpenReader, hostPath);
    // Asked of the file once open and before its size, so that a directory or a device is turned
    // down as access denied.
    if (file.opened().kind != PathKind::kRegularFile)
      raiseHostFailure(HostErrorKind::kAccessDenied, FileAction::kOpenReader, hostPath);
    std::uint64_t size = 0;
    if (const int error = file.size(size)) raiseHostFailure(error, FileAction::kRead, hostPath);
    // Checked before the buffer is made, so the size of a file cannot force a huge allocation;
    // exactly 1048576 bytes still pass.
    if (size > kLargestTemplate) throw RunError(errc::kSyntaxError);
    Text bytes(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    if (const int error = file.readAt(0, bytes.data(), bytes.size(), done))
      raiseHostFailure(error, FileAction::kRead, hostPath);
    // The read may deliver fewer bytes than the size promised; the zero bytes left over must not
    // reach the parser as art.
    bytes.resize(done);
    static_cast<void>(file.close());
    return bytes;
  });
}

}  // namespace

std::uint16_t templateProblemCode(const TemplateProblem& problem) {
  return problem.kind == TemplateProblemKind::kLineTooLong ? errc::kIllegalFunctionCall
                                                           : errc::kSyntaxError;
}

Text templateProblemText(const TemplateProblem& problem) {
  Text line = "line " + std::to_string(problem.line);
  switch (problem.kind) {
    case TemplateProblemKind::kUnknownField:
      return line + " holds " + problem.field + ", which is no field here; the nearest is {" +
             problem.nearest + "}";
    case TemplateProblemKind::kNoRowLine:
      return "no line holds a field of a row, such as {" + problem.nearest +
             "}, so there is no line to repeat for each row";
    case TemplateProblemKind::kSecondRowLine:
      return line + " holds " + problem.field +
             " below the row line; only one line of the template is repeated for each row";
    case TemplateProblemKind::kLineTooLong:
      return line + " could be " + std::to_string(problem.length) + " characters long, more than " +
             "the " + std::to_string(kMaxTextLength) + " a line of a display file can hold";
  }
  return line;
}

// `parsed` is emptied first and filled as the lines go by, so after a problem it holds only part
// of the template and must not be drawn.
std::optional<TemplateProblem> DisplayTemplate::parse(const Text& bytes,
                                                      std::span<const TemplateFieldName> names,
                                                      DisplayTemplate& parsed) {
  parsed = DisplayTemplate();
  parsed.pageIndex_ = names.size();
  // The order here is what gives a field its index: the caller's names, then page at names.size()
  // and pages after it, matching pageIndex_. The search takes the first match, so a caller's own
  // "page" would win.
  std::vector<Text> known;
  for (const TemplateFieldName& name : names) known.emplace_back(name.name);
  known.emplace_back(kPageField);
  known.emplace_back(kPagesField);
  Text firstRowField;
  for (const TemplateFieldName& name : names)
    if (name.row && firstRowField.empty()) firstRowField = Text(name.name);

  bool rowSeen = false;
  int number = 0;
  for (const std::string_view text : templateLines(bytes)) {
    ++number;
    Line line;
    Text literal;
    bool holdsRowField = false;
    std::size_t longest = 0;
    for (std::size_t at = 0; at < text.size();) {
      const std::optional<Written> written =
          text[at] == '{' ? writtenFieldAt(text, at) : std::nullopt;
      if (!written) {
        // Only one byte is taken, so a field right behind a stray brace is still found: "{{door}"
        // is the literal "{" and then the field door.
        literal += text[at++];
        continue;
      }
      const Text shown(text.substr(at, written->length));
      std::size_t index = 0;
      while (index < known.size() && known[index] != written->name) ++index;
      if (index == known.size()) {
        TemplateProblem problem = problemOf(TemplateProblemKind::kUnknownField, number, shown);
        if (const auto nearest = nearestName(written->name, known)) problem.nearest = nearest->name;
        return problem;
      }
      const bool row = index < names.size() && names[index].row;
      // rowSeen is set only when a line is finished, so one row line may hold several row fields,
      // while a row field on a later line is refused.
      if (row && rowSeen) return problemOf(TemplateProblemKind::kSecondRowLine, number, shown);
      holdsRowField = holdsRowField || row;
      const std::size_t valueLongest = index < names.size() ? names[index].longest : kPageDigits;
      // A written width replaces the longest value, because fitted makes the value exactly that
      // wide. With "No " before {door:12} and then {page}, the count is 3 + 12 + 6 = 21.
      longest += literal.size() + written->width.value_or(valueLongest);
      line.push_back({std::move(literal), Field{index, written->width, written->rightAligned}});
      // A moved-from string has no promised content, so it is cleared before the next literal is
      // gathered.
      literal.clear();
      at += written->length;
    }
    longest += literal.size();
    // Each line ends in a piece without a field, even with an empty literal, so art after the last
    // field is kept and a blank line still has its piece.
    line.push_back({std::move(literal), std::nullopt});
    if (longest > kMaxTextLength) {
      TemplateProblem problem = problemOf(TemplateProblemKind::kLineTooLong, number);
      problem.length = longest;
      return problem;
    }
    if (holdsRowField && !rowSeen) {
      parsed.row_ = std::move(line);
      rowSeen = true;
    } else {
      (rowSeen ? parsed.foot_ : parsed.head_).push_back(std::move(line));
    }
  }
  if (!rowSeen) {
    TemplateProblem problem = problemOf(TemplateProblemKind::kNoRowLine, 0);
    problem.nearest = firstRowField;
    return problem;
  }
  return std::nullopt;
}

// Only the first use in the row line counts: if that one has no width, the answer is none even
// when a later use of the same field has one.
std::optional<std::size_t> DisplayTemplate::rowWidth(std::size_t index) const {
  for (const Piece& piece : row_)
    if (piece.field && piece.field->index == index) return piece.field->width;
  return std::nullopt;
}

void DisplayTemplate::appendLine(const Line& line, const Values& values, Text& out) const {
  for (const Piece& piece : line) {
    out += piece.literal;
    if (!piece.field) continue;
    const std::size_t index = piece.field->index;
    // A value that was not supplied counts as empty, and a field with a width then still fills its
    // columns with blanks.
    out += fitted(index < values.size() ? values[index] : Text(), *piece.field);
  }
}

// 45 rows at 20 a page give (45 + 19) / 20 = 3 pages, holding rows 0 to 19, 20 to 39 and 40 to 44.
std::vector<Text> DisplayTemplate::lines(const Values& pageValues, std::size_t rowCount,
                                         const std::function<Values(std::size_t)>& rowValues,
                                         std::size_t rowsPerPage, const Text& pauseLine) const {
  // Zero would divide by zero in the next line.
  if (rowsPerPage == 0) rowsPerPage = 1;
  const std::size_t pages = rowCount == 0 ? 1 : (rowCount + rowsPerPage - 1) / rowsPerPage;
  Values page = pageValues;
  // Makes room for the two counters when the caller gave fewer values, and drops any beyond them.
  page.resize(pageIndex_ + 2);
  page[pageIndex_ + 1] = std::to_string(pages);
  std::vector<Text> out;
  for (std::size_t number = 1; number <= pages; ++number) {
    if (number > 1 && !pauseLine.empty()) out.push_back(pauseLine);
    page[pageIndex_] = std::to_string(number);
    for (const Line& line : head_) appendLine(line, page, out.emplace_back());
    const std::size_t first = (number - 1) * rowsPerPage;
    for (std::size_t row = first; row < rowCount && row < first + rowsPerPage; ++row) {
      Values values = rowValues(row);
      // The page's fields may stand in the row line too.
      values.resize(page.size());
      // An empty row value takes the page's value of the same index, which is how the counters
      // reach the row line. A row field meant to stay blank therefore needs an empty page value
      // too.
      for (std::size_t i = 0; i < page.size(); ++i)
        if (values[i].empty()) values[i] = page[i];
      appendLine(row_, values, out.emplace_back());
    }
    for (const Line& line : foot_) appendLine(line, page, out.emplace_back());
  }
  return out;
}

std::optional<TemplateProblem> templateFileProblem(const Text& path,
                                                   std::span<const TemplateFieldName> names) {
  DisplayTemplate parsed;
  return DisplayTemplate::parse(readTemplateBytes(path), names, parsed);
}

DisplayTemplate readDisplayTemplate(const Text& path, std::span<const TemplateFieldName> names) {
  DisplayTemplate parsed;
  const std::optional<TemplateProblem> problem =
      DisplayTemplate::parse(readTemplateBytes(path), names, parsed);
  // Thrown inside workingOnFile, as the failures of reading are, so that the error is tied to the
  // path.
  if (problem) workingOnFile(path, [&] { throw RunError(templateProblemCode(*problem)); });
  return parsed;
}

}  // namespace zel
