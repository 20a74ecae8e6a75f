/*
 * Checks how a display template is parsed from bytes, filled in and refused. Good templates go
 * through linesOf, which parses against kNames and renders numbered sample rows; bad ones are
 * parsed directly, to compare the problem's kind, line, words and code. The last test reads real
 * files from a temporary directory, where a problem arrives either as a RunError or as a returned
 * value.
 */
#include "menu/display_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/run_error.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

// Two row fields and a page field, as a list's template would have them.
const TemplateFieldName kNames[] = {
    {"door", true, 4},
    {"description", true, 25},
    {"title", false, 30},
};

// The page values stand in the order of kNames, so the blanks hold the places of the two row
// fields and title comes third. Rows are counted from 0: row 0 shows as "1" and "Door 1".
std::vector<Text> linesOf(const Text& bytes, std::size_t rows, std::size_t rowsPerPage,
                          const Text& pause = "@PAUSE@") {
  DisplayTemplate parsed;
  const auto problem = DisplayTemplate::parse(bytes, kNames, parsed);
  // The message is built only when the expectation fails, so an empty problem is never
  // dereferenced.
  EXPECT_FALSE(problem) << templateProblemText(*problem);
  return parsed.lines(
      {"", "", "The Dungeon"}, rows,
      [](std::size_t row) {
        return DisplayTemplate::Values{std::to_string(row + 1), "Door " + std::to_string(row + 1)};
      },
      rowsPerPage, pause);
}

// A bare width or < pads on the right, > pads on the left, and a longer value is cut: "Door 1"
// becomes "Door" at width 4 and gains two leading blanks at >8.
TEST(DisplayTemplate, FieldsAreFittedToTheirWidthsAndTheArtIsKept) {
  const struct {
    const char* row;
    const char* first;
  } cases[] = {
      {"{door}|{description}", "1|Door 1"},
      {"{door:3}|{description:4}", "1  |Door"},
      {"{door:<3}|{description:>8}", "1  |  Door 1"},
      {"{door:>3}.", "  1."},
      // What is no field is the art's: braces, blanks, a width without digits.
      {"{door}{ door }{door:}{door:>x}{}{door", "1{ door }{door:}{door:>x}{}{door"},
      {"\x1B[1;33m{door:>2}\xDB{title}", "\x1B[1;33m 1\xDBThe Dungeon"},
      {"{door}{page}/{pages}", "11/1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    // One row at 16 a page makes a single page, so {door}{page}/{pages} gives "1" followed by
    // "1/1".
    EXPECT_EQ(linesOf(Text(c.row) + "\r\n", 1, 16).at(0), c.first);
  }
}

TEST(DisplayTemplate, PagesRepeatTheHeadAndFootWithThePauseBetween) {
  const Text bytes =
      "HEAD {title} {page}/{pages}\r\n{door:>2} {description}\r\nFOOT {page}\r\n"
      "\x1A"
      "SAUCE00 an editor's record, never shown";
  // Three rows at two a page make two pages; the short last page is not filled up with blank rows.
  EXPECT_EQ(linesOf(bytes, 3, 2),
            (std::vector<Text>{"HEAD The Dungeon 1/2", " 1 Door 1", " 2 Door 2", "FOOT 1",
                               "@PAUSE@", "HEAD The Dungeon 2/2", " 3 Door 3", "FOOT 2"}));
  // No rows: one page; no pause line (ANSI): pages follow each other.
  EXPECT_EQ(linesOf(bytes, 0, 2), (std::vector<Text>{"HEAD The Dungeon 1/1", "FOOT 1"}));
  // Two pages of head, row and foot: 2 * 3 = 6, with no line for the empty pause.
  EXPECT_EQ(linesOf(bytes, 2, 1, "").size(), 6U);
  // Lines ended by LF alone are lines too, and a last line without an end.
  EXPECT_EQ(linesOf("H\n{door}\nF", 1, 16), (std::vector<Text>{"H", "1", "F"}));
}

TEST(DisplayTemplate, ProblemsAreFoundWithTheirLineAndTheNearestName) {
  // The limit is held against title's full width in kNames, not its value: 32760 + 30 = 32790,
  // over 32767.
  const Text tooLong = "{door}\r\n" + Text(32760, '-') + "{title}\r\n";
  const struct {
    Text bytes;
    TemplateProblemKind kind;
    int line;
    const char* text;
    std::uint16_t code;
  } cases[] = {
      {"HEAD\r\n{door} {descripton}\r\n", TemplateProblemKind::kUnknownField, 2,
       "line 2 holds {descripton}, which is no field here; the nearest is {description}", 2},
      {"{Door:3}\r\n", TemplateProblemKind::kUnknownField, 1,
       "line 1 holds {Door:3}, which is no field here; the nearest is {door}", 2},
      {"HEAD {title}\r\nFOOT\r\n", TemplateProblemKind::kNoRowLine, 0,
       "no line holds a field of a row, such as {door}, so there is no line to repeat for each "
       "row",
       2},
      {"{door}\r\nFOOT {description}\r\n", TemplateProblemKind::kSecondRowLine, 2,
       "line 2 holds {description} below the row line; only one line of the template is "
       "repeated for each row",
       2},
      {tooLong, TemplateProblemKind::kLineTooLong, 2,
       "line 2 could be 32790 characters long, more than the 32767 a line of a display file "
       "can hold",
       5},
      {"{door:99999}\r\n", TemplateProblemKind::kLineTooLong, 1, nullptr, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 40));
    DisplayTemplate parsed;
    const auto problem = DisplayTemplate::parse(c.bytes, kNames, parsed);
    // Must be an ASSERT: the lines below dereference the problem.
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, c.kind);
    EXPECT_EQ(problem->line, c.line);
    if (c.text != nullptr) {
      EXPECT_EQ(templateProblemText(*problem), c.text);
    }
    EXPECT_EQ(templateProblemCode(*problem), c.code);
  }
}

TEST(DisplayTemplate, AFileThatCannotBeUsedIsARunErrorNamingIt) {
  testing::TempDirectory directory;
  directory.write("BAD.ANS", "{door} {dor}\r\n");
  directory.write("GOOD.ANS", "{door}\r\n\x1A");
  const struct {
    std::string name;
    std::uint16_t code;
  } cases[] = {{"BAD.ANS", 2}, {"MISSING.ANS", 53}, {"NODIR/X.ANS", 76}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Text path = directory / c.name;
    try {
      // A read that returns is a failure too; the error must carry the full path, not the bare
      // name.
      readDisplayTemplate(path, kNames);
      ADD_FAILURE() << "read";
    } catch (const RunError& failure) {
      EXPECT_EQ(failure.code, c.code);
      EXPECT_EQ(failure.fileName, path);
    }
  }
  EXPECT_FALSE(templateFileProblem(directory / "GOOD.ANS", kNames));
  EXPECT_EQ(templateFileProblem(directory / "BAD.ANS", kNames)->field, "{dor}");
}

}  // namespace
}  // namespace zel
