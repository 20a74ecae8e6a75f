/*
 * Checks which lines parse as settings and which stay notes, then that the last HISTORY line
 * decides. The second test builds its lists through the parser, so it covers parsing and lookup
 * together.
 */
#include "bbsinput/named_settings.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(NamedSetting, ANameThenAnEqualsSignIsASettingAndAnythingElseANote) {
  const struct {
    const char* line;
    const char* name;  // nullptr: a note
    const char* value;
  } cases[] = {
      {"HISTORY=ON", "HISTORY", "ON"},
      {"  history =  off  ", "HISTORY", "off"},
      {"Web_Page-2=C:\\BBS\\WWW\\INDEX.HTM", "WEB_PAGE-2", "C:\\BBS\\WWW\\INDEX.HTM"},
      {"TITLE=a = b", "TITLE", "a = b"},  // the first "=" ends the name
      {"EMPTY=", "EMPTY", ""},
      {"=ON", nullptr, nullptr},
      {"2FAST=ON", nullptr, nullptr},
      {"MY NOTES=keep", nullptr, nullptr},
      {"history on", nullptr, nullptr},
      {"; HISTORY=ON", nullptr, nullptr},
      {"", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<NamedSetting> setting = parseNamedSetting(c.line, 17);
    // A note ends its case here, since there is no setting to look into.
    if (c.name == nullptr) {
      EXPECT_FALSE(setting);
      continue;
    }
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->name, c.name);
    EXPECT_EQ(setting->value, c.value);
    EXPECT_EQ(setting->line, 17);
  }
}

TEST(NamedSetting, HistoryIsOnOnlyWhenItsLastLineSaysOn) {
  const auto settings = [](std::initializer_list<const char*> lines) {
    std::vector<NamedSetting> all;
    int number = kFirstSettingLine;
    // The number goes up for each line, note or setting, as line numbers in the file do; only
    // settings are stored.
    for (const char* line : lines)
      if (auto setting = parseNamedSetting(line, number++)) all.push_back(*setting);
    return all;
  };
  EXPECT_FALSE(historySettingIsOn(settings({})));
  EXPECT_TRUE(historySettingIsOn(settings({"history=On"})));
  // The first line alone would switch it on; the next line reverses that order and adds another
  // name in between.
  EXPECT_FALSE(historySettingIsOn(settings({"HISTORY=ON", "HISTORY=OFF"})));
  EXPECT_TRUE(historySettingIsOn(settings({"HISTORY=OFF", "OTHER=X", "HISTORY=ON"})));
  EXPECT_FALSE(historySettingIsOn(settings({"HISTORY=YES"})));
  EXPECT_EQ(namedSettingLine(kHistorySetting, "ON"), "HISTORY=ON");
}

}  // namespace
}  // namespace zel
