#include "setup/check/caller_layout_fit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/drop_files.h"
#include "support/temp_directory.h"

namespace zel {
namespace {

using namespace testing;  // NOLINT: the drop file fixtures

TEST(UnlikelyName, BlankOneCharacterOrANumberIsNoCallersName) {
  // The reasons are tried in the order blank, one character, number, so "0" is one character
  // although it is also a number, and "" is blank. The NUL bytes need a counted string, since a
  // literal would end at the first one.
  const struct {
    std::string name;
    std::optional<std::string> reason;
  } cases[] = {
      {"", "blank"},          {"   ", "blank"},           {std::string(3, '\0'), "blank"},
      {"Y", "one character"}, {"38400", "a number"},      {"0", "one character"},
      {"Al", std::nullopt},   {"007 Bond", std::nullopt}, {"John Smith", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(unlikelyNameReason(c.name), c.reason);
  }
}

TEST(ForcedLayoutMisfit, OnlyALayoutLineSixteenForcesAndThatDoesNotFit) {
  TempDirectory files;
  files.write("DOOR.SYS", joinedLines(doorSys52(), "\r\n"));
  files.write("NODE2.DAT", joinedLines(door32Sys(), "\r\n"));
  // DOOR.SYS names its own layout, while NODE2.DAT names none, so the two files reach the two
  // causes of a warning separately.
  const Text doorSys = files / "DOOR.SYS", node = files / "NODE2.DAT";
  const auto forced = [](CallerLayout layout, NameChoice choice = NameChoice::kUsual) {
    return LayoutChoice{{layout, choice}, LayoutSource::kConfigurationLine};
  };
  // Chosen by the file's name, or forced and fitting: nothing to say.
  EXPECT_FALSE(forcedLayoutMisfit(
      "/zel", doorSys, {{CallerLayout::kDoorSys}, LayoutSource::kFileName}, "John Smith"));
  EXPECT_FALSE(forcedLayoutMisfit("/zel", doorSys, forced(CallerLayout::kDoorSys), "John Smith"));
  EXPECT_FALSE(forcedLayoutMisfit("/zel", node, forced(CallerLayout::kDoor32Sys), "Johnny"));

  // A file whose name says no layout, read as DOOR.SYS: line 10 holds a number.
  const auto number = forcedLayoutMisfit("/zel", node, forced(CallerLayout::kDoorSys), "1");
  // With no layout in the file's name, every other layout is tried, which is how DOOR32.SYS comes
  // to be offered.
  ASSERT_TRUE(number);
  EXPECT_EQ(number->level, FindingLevel::kWarning);
  EXPECT_NE(number->text.find("gives the name \"1\", which is one character"), Text::npos);
  EXPECT_EQ(number->text.find("Its own name says"), Text::npos);
  EXPECT_NE(number->text.find("DOOR32.SYS gives \"Johnny\""), Text::npos) << number->text;
  EXPECT_NE(number->text.find("caller-name real|alias"), Text::npos) << number->text;

  // A good name, but the file's own name says another layout.
  const auto named = forcedLayoutMisfit(
      "/zel", doorSys, forced(CallerLayout::kChainTxt, NameChoice::kAlias), "Johnny B");
  // The forced choice was the alias, so the advice must name alias and not the open real|alias.
  ASSERT_TRUE(named);
  EXPECT_NE(named->text.find("Its own name says DOOR.SYS"), Text::npos) << named->text;
  EXPECT_NE(named->text.find("zel-setup config /zel caller-name alias"), Text::npos);
}

}  // namespace
}  // namespace zel
