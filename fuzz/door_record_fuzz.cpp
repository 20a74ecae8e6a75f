// The door-record decoder and the header's record count on any bytes, checked
// against the digit-byte rule worked out here independently; then the same bytes
// as a ZEL.DAT read through DoorDatabase, record by record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "database/digit_bytes.h"
#include "database/door_database.h"
#include "database/door_record.h"
#include "foundation/run_error.h"
#include "fuzz_support.h"

namespace {

// A byte's two (or three) decimal digits: 7 is "07", 123 is "123".
std::string digits(char byte) {
  // Without the unsigned cast, a byte above 127 could come out negative where char is signed: 200
  // would give "0-56" instead of "200".
  const int value = static_cast<unsigned char>(byte);
  return (value < 10 ? "0" : "") + std::to_string(value);
}

void checkDecoding(const std::string& text) {
  const std::optional<zel::DoorRecord> door = zel::decodeDoor(text);
  // The fields read below fill 54 bytes exactly: 25, 22, 3 for the count, 2 for the time and 2 for
  // the date. Returning here also keeps the indexing below in range.
  if (text.size() < 54) {
    if (door) std::abort();
    return;
  }
  if (!door || door->description != text.substr(0, 25) || door->lastUser != text.substr(25, 22)) {
    std::abort();
  }
  // Bytes 1, 2 and 3 join to "010203", and the trip through a number drops the leading zero:
  // "10203". Three bytes give at most nine digits, so stoll cannot overflow.
  const std::string count = digits(text[47]) + digits(text[48]) + digits(text[49]);
  if (door->timesUsed != std::to_string(std::stoll(count))) std::abort();
  const std::string time = digits(text[50]) + digits(text[51]);
  const std::string date = digits(text[52]) + digits(text[53]);
  // The ends of the joined digits are taken, not one byte each, which matters once a byte has
  // three digits: 123 and 7 join to "12307" and read "12:07".
  if (door->lastTime != time.substr(0, 2) + ":" + time.substr(time.size() - 2) ||
      door->lastDate != date.substr(0, 2) + "-" + date.substr(date.size() - 2)) {
    std::abort();
  }
}

void checkRecordCount(const std::string& text) {
  try {
    const double count = zel::headerRecordCount(text);
    // The size test comes first so that text[1] is not read from an empty text. Bytes 1 and 44
    // count as "0144", 144 records.
    if (text.size() < 2 || count != std::stod(digits(text[0]) + digits(text[1]))) std::abort();
  } catch (const zel::RunError& failure) {
    if (text.size() >= 2 || failure.code != zel::errc::kIllegalFunctionCall) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = bytes.substr(0, 54);  // no record holds more
  checkDecoding(text);
  checkRecordCount(text);

  const std::string path = zel::fuzzing::scratchDirectory() + "/ZEL.DAT";
  zel::fuzzing::writeFile(path, bytes);
  zel::DoorDatabase database;
  database.open(path, zel::RecordFile::Missing::kRefuse);
  try {
    static_cast<void>(database.recordCount());
  } catch (const zel::RunError&) {
  }
  // One record beyond the full ones, so a partial or missing last record is read too: 120 bytes
  // hold two full records and 8 bytes more, and the loop goes to 3.
  const std::int32_t records = static_cast<std::int32_t>(database.sizeInBytes() / 56 + 1);
  for (std::int32_t record = 1; record <= records; ++record) {
    try {
      const zel::Text stored = database.readText(record);
      if (stored.size() > 54) std::abort();
      static_cast<void>(zel::decodeDoor(stored));
      static_cast<void>(zel::isDeletedDoor(stored));
    } catch (const zel::RunError& failure) {
      if (failure.code != zel::errc::kBadRecordLength) std::abort();
    }
  }
  database.close();
  return 0;
}
