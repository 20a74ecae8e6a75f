// A display file of the sysop's in which ZEL puts its values: the menu and each
// bulletin drawn in the board's own art. A field is written
//
//   {name}        the value as it is
//   {name:W}      the value in W columns, left-aligned: cut when longer, blanks after
//   {name:<W}     the same
//   {name:>W}     right-aligned: cut when longer, blanks before
//
// with a name of letters, digits and "-"; any other "{" is the art's own. The
// lines before the first line that holds a row field are each page's head, that
// line is the row (once for each row of the page), the lines after it the foot.
// Every line of the template may also hold the page's fields, and {page} and
// {pages}. The template is read up to its first end-of-file byte, so the SAUCE
// record an ANSI editor puts after it is left out.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/text/text.h"

namespace zel {

// A field the template may hold: its name, whether it changes from row to row,
// and the longest value it can have, for the check of a line's length.
struct TemplateFieldName {
  std::string_view name;
  bool row;
  std::size_t longest;
};

// What stops a template from being used, found before anything is written.
enum class TemplateProblemKind {
  kUnknownField,   // a field of no known name
  kNoRowLine,      // no line holds a row field
  kSecondRowLine,  // a line after the row line holds a row field too
  kLineTooLong,    // a line could pass kMaxTextLength
};

struct TemplateProblem {
  TemplateProblemKind kind = TemplateProblemKind::kUnknownField;
  int line = 0;            // the template's line, from 1; 0 for the whole
  Text field;              // kUnknownField: the field as written; else empty
  Text nearest;            // kUnknownField: the known name nearest to it
  std::size_t length = 0;  // kLineTooLong: the longest the line could be
};

// The RunError code of a problem: 5 for a line too long, as for the built-in
// menu's lines; 2 for a template that cannot be read as one.
std::uint16_t templateProblemCode(const TemplateProblem& problem);

// The problem in a sentence, for zel-setup: "line 3 holds {doro}, which is no
// field; the nearest is {door}".
Text templateProblemText(const TemplateProblem& problem);

// A parsed template. Each field names an index into the field names it was
// parsed with; {page} and {pages} follow those.
class DisplayTemplate {
 public:
  struct Field {
    std::size_t index;
    std::optional<std::size_t> width;
    bool rightAligned;
  };
  struct Piece {
    Text literal;                // the art before the field
    std::optional<Field> field;  // none for the line's last piece
  };
  using Line = std::vector<Piece>;

  // The template `bytes` (as read, a SAUCE record and all) with the fields
  // `names`. The problem of the first line that has one, if any.
  static std::optional<TemplateProblem> parse(const Text& bytes,
                                              std::span<const TemplateFieldName> names,
                                              DisplayTemplate& parsed);

  // Values for one page's fields and one row's, by index into the names; a
  // row's only need its row fields, the page's its others.
  using Values = std::vector<Text>;

  // The lines of `rowCount` rows, `rowsPerPage` (at least 1) a page: each page
  // its head, rows and foot, and `pauseLine` (unless empty) between pages. No
  // rows: one page without rows. `rowValues(i)` gives row i's values.
  // The width the row line gives the field `index` where it first holds it, if
  // any: what a value drawn to its width (a bar) is drawn to.
  std::optional<std::size_t> rowWidth(std::size_t index) const;

  std::vector<Text> lines(const Values& pageValues, std::size_t rowCount,
                          const std::function<Values(std::size_t)>& rowValues,
                          std::size_t rowsPerPage, const Text& pauseLine) const;

 private:
  void appendLine(const Line& line, const Values& values, Text& out) const;

  std::vector<Line> head_;
  Line row_;
  std::vector<Line> foot_;
  std::size_t pageIndex_ = 0;  // {page}; {pages} is the next
};

// The template file `path` read and parsed with `names`. Throws the RunError of
// reading it (53, 76, 75, 57, ...) or of its first problem, naming the file.
DisplayTemplate readDisplayTemplate(const Text& path, std::span<const TemplateFieldName> names);

// The same without throwing for a problem: the problem instead. Reading still
// throws.
std::optional<TemplateProblem> templateFileProblem(const Text& path,
                                                   std::span<const TemplateFieldName> names);

}  // namespace zel
