#include "database/usage_update.h"

#include "database/digit_bytes.h"
#include "database/door_database.h"
#include "database/door_layout.h"
#include "database/door_record.h"
#include "foundation/files/file_operations.h"
#include "foundation/run_error.h"
#include "foundation/text/date_time.h"
#include "foundation/text/date_time_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/text_parts.h"
#include "host/clock.h"

namespace zel {
namespace {

using namespace door_layout;

// The record's two bytes of a pair of numbers: hour and minute, month and day.
Text pairBytes(long long first, long long second) {
  return {static_cast<char>(first), static_cast<char>(second)};
}

// The door's text with one more use by `callerName` now. Throws RunError 5 for a
// text too short to hold the times-used bytes and for a count already at 999999.
Text usedOnceMore(const Text& oldText, const Text& callerName, ClockReading& now) {
  const double oldCount = fieldValue(oldText, kTimesUsedPosition, kTimesUsedWidth);
  const Text countBytes = encodeTimesUsed(static_cast<double>(toSingle(oldCount + 1.0)));
  // One reading of the clock, so the minute and the day belong to one instant; to
  // the whole second the record shows, so that the history stamps the use alike.
  now = toWholeSecond(readClock());
  const TimeOfDay time = timeOfDayOf(now);
  const Date date = dateOf(now);
  return leftPart(oldText, kDescriptionWidth) + fitToWidth(callerName, kLastUserWidth) +
         countBytes + pairBytes(time.hours().count(), time.minutes().count()) +
         pairBytes(static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

}  // namespace

UsageOutcome updateUsage(const Text& zelDirectory, float doorNumber, const Text& callerName,
                         StatusDisplay& display, DoorDatabase& database, ClockReading* recordedAt,
                         const WrittenNames& written) {
  display.showStatus(" Calculating Door Use...", true);
  const Text path = databasePath(zelDirectory);
  return workingOnFile(path, [&] {
    database.open(path, RecordFile::Missing::kCreate, written);
    if (database.sizeInBytes() < static_cast<std::uint32_t>(kRecordLength)) {
      // Not even a header: normally the empty file that opening has just created.
      database.close();
      deleteFile(path, written);
      display.showSetupMissing();
      return UsageOutcome::kSetupMissing;
    }

    // Door numbers below 1 ("ABC" reads as 0) would land on the header or before it.
    const std::int32_t recordNumber = doorRecordNumber(static_cast<double>(doorNumber));
    if (recordNumber <= kHeaderRecordNumber) throw RunError(errc::kBadRecordNumber);

    ClockReading now{};
    // Held from reading to writing, so that runs on other nodes never lose a use,
    // and on through the menu. The whole file at once: the menu needs every record
    // anyway, and one block read from the header on gives them all.
    const Text newText =
        usedOnceMore(Text(database.lockWholeAndReadRecord(recordNumber)), callerName, now);
    display.showStatus(" UpDating DataBase...", true);
    database.writeText(recordNumber, newText);
    // A use is counted for good before the run goes on to publish it: the menu
    // never shows a use that a power cut could still take from ZEL.DAT, and a run
    // that ends with success has its use on the disk. Synced under the lock, so
    // that no other node's menu shows it sooner.
    database.sync();
    if (recordedAt != nullptr) *recordedAt = now;
    return UsageOutcome::kRecorded;
  });
}

}  // namespace zel
