// zel-setup's display-file commands and settings as a sysop uses them: config of
// the bulletins' paths, sizes and words, bulletins with nothing to do or no
// history, and web --json against its published schema.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "setup/setup_program_fixture.h"

namespace zel {
namespace {

using testing::SetupProgramTest;
using Json = nlohmann::json;

using DisplayFilesTest = SetupProgramTest;

TEST_F(DisplayFilesTest, ConfigTakesPathsCountsAndWordsAsZelWillAndRefusesTheRest) {
  ASSERT_EQ(setup({"init", dir(), "--door", "Chess"}).exitStatus, 0);
  const std::string before = directory.read("ZEL.CFG");
  const struct {
    std::vector<std::string> arguments;
    const char* says;
  } refusals[] = {
      {{"top-doors", dir() + "/missing/TOP.ANS"}, "directory"},
      {{"top-doors", dir()}, "is a directory"},
      {{"top-size", "0"}, "from 1 to 100"},
      {{"top-size", "101"}, "from 1 to 100"},
      {{"period-days", "ten"}, "from 1 to 3660"},
      {{"utf8", "yes"}, "utf8ans or utf8 or off"},
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.arguments[0] + " " + refusal.arguments[1]);
    std::vector<std::string> arguments = {"config", dir()};
    arguments.insert(arguments.end(), refusal.arguments.begin(), refusal.arguments.end());
    const auto result = setup(arguments);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.standardError.find(refusal.says), std::string::npos) << result.standardError;
    EXPECT_EQ(directory.read("ZEL.CFG"), before);
  }

  // Each goes after the lines before it; a relative path is made absolute; an
  // empty value takes the line away.
  ASSERT_EQ(setup({"config", dir(), "top-doors", "TOP.ANS"}).exitStatus, 0);
  ASSERT_EQ(setup({"config", dir(), "top-size", "12"}).exitStatus, 0);
  ASSERT_EQ(setup({"config", dir(), "title", "The @X0BBoard"}).exitStatus, 0);
  ASSERT_EQ(setup({"config", dir(), "year", "ON"}).exitStatus, 0);
  EXPECT_EQ(directory.read("ZEL.CFG"),
            before + "TOP-DOORS=" + testing::shownPath(dir() + "/TOP.ANS") + "\r\n" +
                "TOP-SIZE=12\r\nTITLE=The @X0BBoard\r\nYEAR=ON\r\n");
  EXPECT_EQ(setup({"config", dir(), "top-size"}).standardOutput, "12\n");
  EXPECT_EQ(setup({"config", dir(), "title"}).standardOutput, "The @X0BBoard\n");
  const auto removed = setup({"config", dir(), "top-size", ""});
  EXPECT_EQ(removed.exitStatus, 0) << removed.standardError;
  EXPECT_NE(removed.standardOutput.find("top-size, is gone (was \"12\")"), std::string::npos)
      << removed.standardOutput;
  EXPECT_EQ(setup({"config", dir(), "top-size"}).standardOutput, "10\n");
  const auto again = setup({"config", dir(), "top-size", ""});
  EXPECT_NE(again.standardOutput.find("is not set already; the file is left as it was"),
            std::string::npos);
}

// UTF-8 on the command line, which a Windows command line (UTF-16, taken in the
// code page) does not pass.
TEST_F(DisplayFilesTest, ATitleTypedInUtf8IsStoredInCp437) {
  ASSERT_EQ(setup({"init", dir(), "--door", "Chess"}).exitStatus, 0);
  const std::string before = directory.read("ZEL.CFG");
  const auto euro = setup({"config", dir(), "title", "Price in \xE2\x82\xAC"});
  EXPECT_EQ(euro.exitStatus, 1);
  EXPECT_NE(euro.standardError.find("CP437"), std::string::npos) << euro.standardError;
  EXPECT_EQ(directory.read("ZEL.CFG"), before);
  ASSERT_EQ(setup({"config", dir(), "title", "Caf\xC3\xA9"}).exitStatus, 0);
  EXPECT_EQ(directory.read("ZEL.CFG"), before + "TITLE=Caf\x82\r\n");
  EXPECT_EQ(setup({"config", dir(), "title"}).standardOutput, "Caf\xC3\xA9\n");
}

TEST_F(DisplayFilesTest, BulletinsSaysWhatIsMissing) {
  ASSERT_EQ(setup({"init", dir(), "--door", "Chess"}).exitStatus, 0);
  const auto nothing = setup({"bulletins", dir()});
  EXPECT_EQ(nothing.exitStatus, 1);
  EXPECT_NE(nothing.standardError.find("names no bulletin and no web page"), std::string::npos);

  // A list of the history without one is written empty, with a word why.
  std::filesystem::remove(directory.path() / "USAGE.LOG");
  ASSERT_EQ(setup({"config", dir(), "top-players", dir() + "/PLAYERS.TXT"}).exitStatus, 0);
  const auto empty = setup({"bulletins", dir()});
  EXPECT_EQ(empty.exitStatus, 0) << empty.standardError;
  EXPECT_NE(empty.standardError.find("has no usage history yet"), std::string::npos);
  EXPECT_EQ(empty.standardOutput, "Wrote " + testing::shownPath(dir() + "/PLAYERS.TXT") +
                                      " (the callers who used the doors most).\n");
  EXPECT_TRUE(directory.exists("PLAYERS.TXT"));
}

TEST_F(DisplayFilesTest, CheckSaysWhereARunOrTheBulletinsWouldFail) {
  ASSERT_EQ(setup({"init", dir(), "--door", "Chess"}).exitStatus, 0);
  const std::string quiet = setup({"check", dir()}).standardOutput;
  EXPECT_EQ(quiet.find("top-doors"), std::string::npos);
  std::filesystem::create_directory(directory.path() / "gone");
  ASSERT_EQ(setup({"config", dir(), "top-doors", dir() + "/gone/TOP.ANS"}).exitStatus, 0);
  ASSERT_EQ(setup({"config", dir(), "recent", dir() + "/gone/RECENT.ANS"}).exitStatus, 0);
  // The menu a setting it shows rewrites comes with the list.
  EXPECT_TRUE(directory.exists("gone/TOP.ANS"));
  const auto fine = setup({"check", dir()});
  ASSERT_EQ(fine.exitStatus, 0) << fine.standardOutput;
  std::filesystem::remove_all(directory.path() / "gone");
  directory.write("ZEL.CFG", directory.read("ZEL.CFG") + "TOP-SIZE=many\r\n");
  const auto levelsOfCheck = [&] {
    const auto found = setup({"check", dir(), "--json"});
    EXPECT_EQ(found.exitStatus, 1);  // the run's own list cannot be written
    std::map<std::string, std::string> levels;
    const Json report = Json::parse(found.standardOutput);
    for (const auto& finding : report["findings"])
      levels[finding["subject"].get<std::string>()] = finding["level"].get<std::string>();
    return levels;
  };
  std::map<std::string, std::string> levels = levelsOfCheck();
  EXPECT_EQ(levels["top-doors"], "problem");
  EXPECT_EQ(levels["recent"], "problem");  // a run that keeps the history writes it
  EXPECT_EQ(levels["top-size"], "warning");
  ASSERT_EQ(setup({"config", dir(), "history", "off"}).exitStatus, 0);
  levels = levelsOfCheck();
  EXPECT_EQ(levels["top-doors"], "problem");
  EXPECT_EQ(levels["recent"], "warning");  // zel-setup bulletins' alone now
}

// The parts of JSON Schema the published schema uses: type, const, required,
// properties, additionalProperties false, items and local $ref.
void expectValid(const Json& value, const Json& schema, const Json& root, const std::string& at) {
  if (schema.contains("$ref")) {
    const std::string ref = schema["$ref"];
    ASSERT_EQ(ref.substr(0, 8), "#/$defs/") << at;
    expectValid(value, root["$defs"][ref.substr(8)], root, at);
    return;
  }
  if (schema.contains("const")) {
    EXPECT_EQ(value, schema["const"]) << at;
  }
  if (schema.contains("type")) {
    std::set<std::string> types;
    if (schema["type"].is_string()) {
      types.insert(schema["type"].get<std::string>());
    } else {
      for (const auto& type : schema["type"]) types.insert(type.get<std::string>());
    }
    const std::string type = value.is_null()             ? "null"
                             : value.is_boolean()        ? "boolean"
                             : value.is_number_integer() ? "integer"
                             : value.is_number()         ? "number"
                             : value.is_string()         ? "string"
                             : value.is_array()          ? "array"
                                                         : "object";
    EXPECT_TRUE(types.count(type) || (type == "integer" && types.count("number")))
        << at << " is " << type;
  }
  if (value.is_object()) {
    for (const auto& name : schema.value("required", Json::array())) {
      EXPECT_TRUE(value.contains(name)) << at << " lacks " << name;
    }
    const Json properties = schema.value("properties", Json::object());
    for (const auto& [name, member] : value.items()) {
      if (properties.contains(name)) {
        expectValid(member, properties[name], root, at + "." + name);
      } else {
        EXPECT_TRUE(schema.value("additionalProperties", true)) << at << " has " << name;
      }
    }
  }
  if (value.is_array() && schema.contains("items")) {
    for (std::size_t i = 0; i < value.size(); ++i)
      expectValid(value[i], schema["items"], root, at + "[" + std::to_string(i) + "]");
  }
}

TEST_F(DisplayFilesTest, WebJsonFollowsItsPublishedSchema) {
  ASSERT_EQ(setup({"init", dir(), "--door", "Chess", "--door", "Trade Wars"}).exitStatus, 0);
  directory.write("USERINFO.DAT", "ANN\r\n");
  for (const char* door : {"2", "2", "1"})
    ASSERT_EQ(zel({door, dir(), dir() + "/USERINFO.DAT"}).exitStatus, 0);
  const auto result = setup({"web", dir(), "-", "--json"});
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  const Json document = Json::parse(result.standardOutput);
  std::ifstream file(std::string(ZEL_EXAMPLES_DIR) + "/board-statistics.schema.json");
  const Json schema = Json::parse(file);
  expectValid(document, schema, schema, "$");
  EXPECT_EQ(document["doors"].size(), 2u);
  EXPECT_EQ(document["topDoors"]["allTime"]["entries"][0]["description"], "Trade Wars");
  EXPECT_EQ(document["topDoors"]["last7Days"]["total"], 3);
  EXPECT_EQ(document["topPlayers"]["last30Days"]["entries"][0]["share"], 100.0);
  EXPECT_EQ(document["recent"][0]["door"], 1);
  EXPECT_TRUE(document["historyFound"]);
}

}  // namespace
}  // namespace zel
