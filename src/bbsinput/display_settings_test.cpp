/*
 * Checks that the bulletin table and the settings read through it agree. The settings are built by
 * hand as name, value and line number, so no ZEL.CFG is needed.
 */
#include "bbsinput/display_settings.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

// Each row's line names its file and no other; the history is read only for
// the rows made of it.
TEST(BulletinTable, EachRowsLineNamesItsFileAlone) {
  for (const BulletinRow& row : kBulletinRows) {
    SCOPED_TRACE(std::string(row.name));
    const BulletinFiles files = bulletinFiles({{Text(row.setting), "C:\\B\\ONE.ANS", 3}});
    // Looks at all the rows, so a path stored under a wrong index fails both for its own row and
    // for the one it landed in.
    for (const BulletinRow& other : kBulletinRows)
      EXPECT_EQ(files.path(other.bulletin),
                other.bulletin == row.bulletin ? Text("C:\\B\\ONE.ANS") : Text());
    EXPECT_TRUE(files.any());
    EXPECT_EQ(files.needHistory(), row.source == BulletinSource::kHistory);
    // Compares addresses: the lookup must return the table's own row, not an equal one.
    EXPECT_EQ(bulletinNamed(row.name), &row);
  }
  // A line with an empty value names no file.
  const BulletinFiles none = bulletinFiles({{"TOP-DOORS", "", 1}});
  EXPECT_FALSE(none.any());
  EXPECT_FALSE(none.needHistory());
  EXPECT_EQ(bulletinNamed("menu"), nullptr);
}

TEST(BulletinTable, APeriodsWindowIsPeriodDaysAndTheOthersTheirOwn) {
  const BulletinFiles files = bulletinFiles({{"PERIOD-DAYS", "45", 1}});
  EXPECT_EQ(files.days(bulletinRow(Bulletin::kTopDoorsPeriod)), 45);
  EXPECT_EQ(files.days(bulletinRow(Bulletin::kTopDoorsWeek)), kWeekDays);
  EXPECT_EQ(files.days(bulletinRow(Bulletin::kTopDoors)), kWholeWindow);
  // Without a PERIOD-DAYS line the window is the default of 90 days.
  EXPECT_EQ(bulletinFiles({}).days(bulletinRow(Bulletin::kTopDoorsPeriod)),
            kPeriodDaysRange.absent);
}

}  // namespace
}  // namespace zel
