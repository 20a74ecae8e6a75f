#include "foundation/run_error.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(ErrorCodes, EachCodeHasItsStandardAndHandlerWords) {
  struct Case {
    std::uint16_t code;
    const char* standard;
    const char* handler;  // for the file C:\ZEL\ZEL.CFG
  };
  const Case cases[] = {
      {5, "Illegal function call", ""},
      {53, "File not found", "File C:\\ZEL\\ZEL.CFG not found"},
      {61, "Disk full", "Disk Full"},
      {62, "Input past end of file", ""},
      {72, "Disk-media error", "Disk Media Error"},
      {76, "Path not found", "Path Not Found"},
      {0, "Unprintable error", ""},
      {54, "Unprintable error", ""},
      {65535, "Unprintable error", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(standardMessage(c.code), c.standard);
    EXPECT_EQ(handlerMessage(c.code, "C:\\ZEL\\ZEL.CFG"), c.handler);
  }
}

// The file's name goes in as it is, even where it holds the mark itself.
TEST(ErrorCodes, TheFileNameIsPutInOnce) {
  EXPECT_EQ(handlerMessage(errc::kFileNotFound, "A{}B"), "File A{}B not found");
  EXPECT_EQ(handlerMessage(errc::kFileNotFound, ""), "File  not found");
}

}  // namespace
}  // namespace zel
