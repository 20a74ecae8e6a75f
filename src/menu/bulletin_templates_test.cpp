/*
 * Runs sysop templates against real files in a temporary directory and against lists filled in
 * memory. The file tests write a template, name it in the settings, and only then construct
 * BulletinPages and DisplayTargets from that configuration. They compare the bulletin written and
 * afterwards ask the targets for any failure kept along the way. The remaining test parses short
 * templates directly, one for each kind of list it fills.
 */
#include "menu/bulletin_templates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bbsinput/named_settings.h"
#include "database/database_test_files.h"
#include "foundation/run_error.h"
#include "history/calendar.h"
#include "menu/bulletins.h"
#include "menu/display_targets.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

const ClockReading kNow = readingAt(2026, 3, 12, 9, 30, 0, 0);

RankedEntry door(long number, const char* description, std::int64_t count) {
  Text label = description;
  label.resize(25, ' ');
  return {0, number, label, count};
}

class BulletinTemplates : public ::testing::Test {
 protected:
  // Numbers the settings in sequence from kFirstSettingLine, as if they stood on successive lines
  // of the configuration.
  void settings(std::initializer_list<std::string> lines) {
    int number = kFirstSettingLine;
    for (const std::string& line : lines)
      configuration.namedSettings.push_back(*parseNamedSetting(line, number++));
  }
  testing::TempDirectory directory;
  Configuration configuration;
};

// One row a page splits two doors over two pages, so the caption and total lines repeat around
// each row and the pause stands only between the pages. Shares are of the total 12: 8 is 66.7%, 3
// is 25.0%. The bars are of the first count, 8, so 3 uses fill 4 of 10 columns.
TEST_F(BulletinTemplates, ATopListFillsItsTemplateWithBarsOfTheirWidth) {
  directory.write("TOP.TPL",
                  "{caption}\r\n"
                  "{rank:>2}. {description:<12}{count:>3} {share:>6} {bar:10}|\r\n"
                  "{total} uses, page {page} of {pages}\r\n");
  settings({"TOP-DOORS-TEMPLATE=" + directory / "TOP.TPL", "ROWS-PER-PAGE=1"});
  const BulletinPages pages(configuration, Dialect::kPcb);
  const DisplayTargets targets(directory.path().string(), configuration);
  const RankedList doors = rankedList({door(1, "Chess Club", 8), door(2, "Legend", 3)}, 12, 10);
  ASSERT_TRUE(writeTopDoorsBulletin({"top-doors", directory / "TOP.BBS"}, targets, pages, doors,
                                    std::nullopt, kNow));
  EXPECT_EQ(testing::fileBytes(directory / "TOP.BBS"),
            "Top Doors of All Time\r\n"
            " 1. Chess Club    8  66.7% \xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB|\r\n"
            "12 uses, page 1 of 2\r\n"
            "@MORE@\r\n"
            "Top Doors of All Time\r\n"
            " 2. Legend        3  25.0% \xDB\xDB\xDB\xDB      |\r\n"
            "12 uses, page 2 of 2\r\n");
  // Throws if a failure was kept, which would fail the test.
  targets.refuseKept();  // nothing kept
}

TEST_F(BulletinTemplates, EachListHasItsOwnFieldsAndCallersAreMadeHarmless) {
  const BulletinPages pages(configuration, Dialect::kPcb);
  DisplayTemplate listTemplate;
  // Parses into one shared object but returns a copy, so a later parse can't change a template
  // already handed out.
  const auto parsed = [&](BulletinList list, const Text& bytes) {
    const auto problem =
        DisplayTemplate::parse(bytes, bulletinTemplateFields(list, pages), listTemplate);
    EXPECT_FALSE(problem) << templateProblemText(*problem);
    return listTemplate;
  };
  TemplatedList players(BulletinList::kTopPlayers, pages, "Top Players", kNow);
  // The @ would start a colour code in this dialect and becomes byte 0x86. The 4 after the slash
  // is the list's total, not the sum of its rows.
  players.topList(rankedList({{0, 0, "@X0CRed", 3}}, 4, 10), true);
  EXPECT_EQ(players.lines(parsed(BulletinList::kTopPlayers, "{rank} {caller} {count}/{total}\r\n")),
            std::vector<Text>{"1 \x86X0CRed 3/4"});

  const long today = dayNumber(std::chrono::year{2026} / 3 / 12);
  // Ages are measured from this 09:00, not from kNow at 09:30: the use is 12 minutes old, not 42.
  // kNow only supplies the {made} field.
  const UseMoment now = std::chrono::local_days{std::chrono::days{today}} + std::chrono::hours{9};
  const RecentUse use{7, "Chess Club               ", "JOHN SMITH", now - std::chrono::minutes{12}};
  TemplatedList recent(BulletinList::kRecent, pages, "Recent", kNow);
  recent.recentUses({use}, now);
  EXPECT_EQ(recent.lines(parsed(BulletinList::kRecent, "{door}:{description}:{caller}:{when}")),
            std::vector<Text>{"7:Chess Club:JOHN SMITH:12 min ago"});
  TemplatedList playing(BulletinList::kNow, pages, "Now", kNow);
  playing.playingNow({{use, "2"}}, now);
  EXPECT_EQ(playing.lines(parsed(BulletinList::kNow, "{node}:{door}:{minutes} min")),
            std::vector<Text>{"2:7:12 min"});

  // A field of another list is no field here.
  const auto problem = DisplayTemplate::parse(
      "{when}", bulletinTemplateFields(BulletinList::kTopDoors, pages), listTemplate);
  // {when} belongs to the recent and playing lists; a top list must refuse it at the parse instead
  // of leaving a blank.
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->kind, TemplateProblemKind::kUnknownField);
}

// The misspelt field makes the template unusable, yet the write still succeeds with the built-in
// table. The failure is held back until refuseKept, so a bad template doesn't cost the callers
// their bulletin.
TEST_F(BulletinTemplates, ABrokenTemplateGivesZelsOwnTableAndItsFailureAfterwards) {
  directory.write("TOP.TPL", "{rank} {descripton}\r\n");
  settings({"TOP-DOORS-TEMPLATE=" + directory / "TOP.TPL"});
  const BulletinPages pages(configuration, Dialect::kPcb);
  const DisplayTargets targets(directory.path().string(), configuration);
  ASSERT_TRUE(writeTopDoorsBulletin({"top-doors", directory / "TOP.BBS"}, targets, pages,
                                    rankedList({door(1, "Chess Club", 8)}, 8, 10), std::nullopt,
                                    kNow));
  // Sixteen bytes reach just past the opening codes to the first letter of the built-in title,
  // which the template doesn't contain.
  EXPECT_EQ(testing::fileBytes(directory / "TOP.BBS").substr(0, 16), "@CLS@@POFF@@X0CZ");
  try {
    targets.refuseKept();
    // Reached only when refuseKept returns without throwing.
    ADD_FAILURE() << "kept nothing";
  } catch (const RunError& failure) {
    EXPECT_EQ(failure.code, errc::kSyntaxError);
    EXPECT_EQ(failure.fileName, directory / "TOP.TPL");
  }
}

}  // namespace
}  // namespace zel
