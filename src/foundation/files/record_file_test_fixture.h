// The fixture of the record file tests, portable and POSIX-only alike: one ZEL.DAT
// in a fresh directory, and a RecordFile to open it with.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "foundation/files/record_file.h"
#include "support/temp_directory.h"

namespace zel {

class RecordFileTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name = "ZEL.DAT") const { return directory_ / name; }
  void write(const std::string& bytes) const { directory_.write("ZEL.DAT", bytes); }
  std::string read() const { return directory_.read("ZEL.DAT"); }

  testing::TempDirectory directory_;
  RecordFile file_;
};

}  // namespace zel
