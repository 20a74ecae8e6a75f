/*
 * Feeds webPage and the colour-code parser hand-made input and checks the text they return. The
 * first two tests fill a BoardStatistics in memory and search the finished page for strings that
 * must or must not be there, so a change of wording or escaping in the page shows up here. The
 * last test runs one line per code dialect through colouredPieces and foregroundOf. Nothing is
 * read from disk, and no test depends on another.
 */
#include "menu/web_page.h"

#include <gtest/gtest.h>

#include <string>

#include "bbsinput/named_settings.h"
#include "menu/display_colours.h"

namespace zel {
namespace {

// Whether `text` is well-formed UTF-8.
bool isUtf8(const std::string& text) {
  // The lead byte's top bits give the sequence length, and each byte after it must start with the
  // bits 10. For "Ç", bytes C3 87, C3 >> 5 is 6, so the length is 2, and 87 >> 6 is 2.
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80       ? 1
                               : lead >> 5 == 6  ? 2
                               : lead >> 4 == 14 ? 3
                               : lead >> 3 == 30 ? 4
                                                 : 0;
    // Length 0 means a byte that cannot start a sequence. The bounds check must come before the
    // loop below, which reads up to length - 1 bytes past the lead.
    if (length == 0 || at + length > text.size()) return false;
    for (std::size_t i = 1; i < length; ++i)
      if (static_cast<unsigned char>(text[at + i]) >> 6 != 2) return false;
    at += length;
  }
  return true;
}

BoardDoor door(long number, const Text& description, const Text& lastUser) {
  BoardDoor d;
  d.number = number;
  d.description = description;
  d.lastUser = lastUser;
  d.timesUsed = 3;
  d.hour = 9;
  d.minute = 5;
  d.month = 12;
  d.day = 31;
  return d;
}

TEST(WebPage, EveryTextIsEscapedAndEveryByteIsUtf8) {
  const Text hostile = "<script>alert('x')</script> & \"q\"";
  BoardStatistics statistics;
  statistics.made = readingAt(2026, 3, 12, 9, 30, 0, 0);
  // The second argument holds a ready-made entity, two high bytes and two control bytes. The other
  // door's user needs the explicit length 3, because a plain literal would end at its zero byte.
  statistics.doors = {door(1, hostile, "<b>&amp;\x80\xFF\x01\x1B"),
                      door(2, "Plain", std::string("A\0B", 3))};
  statistics.topDoors = rankedList({{0, 1, hostile, 3}, {0, 2, "Plain", 3}}, 6, 10);
  statistics.recent = {
      {1, hostile, "</td><script>", std::chrono::floor<std::chrono::days>(statistics.made)}};
  Configuration configuration;
  configuration.namedSettings = {*parseNamedSetting("TITLE=<img src=x onerror=alert(1)>", 17),
                                 *parseNamedSetting("CREDIT=\"quoted\" & 'single'", 18)};
  const Text page = webPage(statistics, configuration);
  EXPECT_TRUE(isUtf8(page));
  // The page has no script, image or bold tag of its own, so a match could only be input that came
  // through unescaped.
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("<img"), std::string::npos);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;q&quot;"),
            std::string::npos);
  // The "&" of an entity already in the data is escaped too: "&amp;" becomes "&amp;amp;", so a
  // reader sees the characters as stored.
  EXPECT_NE(page.find("&lt;b&gt;&amp;amp;Ç\u00A0☺←"), std::string::npos);  // 0xFF: a no-break space
  // The zero byte comes out as a space.
  EXPECT_NE(page.find("A B"), std::string::npos);
  EXPECT_NE(page.find("&lt;/td&gt;&lt;script&gt;"), std::string::npos);
  EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
  EXPECT_NE(page.find("&quot;quoted&quot; &amp; &#39;single&#39;"), std::string::npos);
}

TEST(WebPage, ATableForEachListWithItsCaptionAndHeaderCells) {
  BoardStatistics statistics;
  statistics.made = readingAt(2026, 3, 12, 9, 30, 0, 0);
  const Text page = webPage(statistics, Configuration{});
  // 33 is the length of both lines with their newlines, 16 + 17.
  EXPECT_EQ(page.substr(0, 33), "<!DOCTYPE html>\n<html lang=\"en\">\n");
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(page.find("content=\"default-src 'none'; style-src 'unsafe-inline'\""),
            std::string::npos);
  std::size_t tables = 0, captions = 0, headers = 0;
  for (std::size_t at = page.find("<table"); at != std::string::npos;
       at = page.find("<table", at + 1))
    ++tables;
  for (std::size_t at = page.find("<caption"); at != std::string::npos;
       at = page.find("<caption", at + 1))
    ++captions;
  // The search includes the scope attribute, since "<th" alone would also count "<thead".
  for (std::size_t at = page.find("<th scope=\"col\""); at != std::string::npos;
       at = page.find("<th scope=\"col\"", at + 1))
    ++headers;
  // The statistics set no playing list, so no table for it is counted, while lists without entries
  // still get theirs.
  EXPECT_EQ(tables, 6u);
  EXPECT_EQ(captions, 6u);
  EXPECT_EQ(headers, 5u + 4 * 5);
  EXPECT_NE(page.find("ZEL keeps no usage history here"), std::string::npos);
}

// Each expected piece is a foreground number and the text drawn in it. The last hex digit of an @X
// code is the foreground, so "@X0C" gives 12 and "@X1E" gives 14. In the ANSI line, red with bold
// gives 12, the reset goes back to 7, and the final clear-screen sequence leaves no piece.
// Near-codes such as "|99" or "@X0 " stay as text.
TEST(DisplayColours, EachDialectsCodesSetTheForegroundAndAreNoText) {
  const struct {
    const char* line;
    const char* pieces;  // "colour:text" joined by "/"
  } cases[] = {
      {"@POFF@@X0CZEL v1.0 - @X0BWYN Software    @X0F", "12:ZEL v1.0 - /11:WYN Software    "},
      {"@NOPAUSE@@0C@Red@0B@Cyan", "12:Red/11:Cyan"},
      {"|PO|12|16Red|11Cyan|99", "12:Red/11:Cyan|99"},
      {"\x1B[0;1;31;40mRed\x1B[0m grey\x1B[1m white\x1B[2J", "12:Red/7: grey/15: white"},
      {"a@b@c @X0 |1", "7:a@b@c @X0 |1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string pieces;
    // 7 is the colour in force until a code changes it, as the line without codes shows.
    for (const ColouredText& piece : colouredPieces(c.line, 7))
      pieces += (pieces.empty() ? "" : "/") + std::to_string(piece.foreground) + ":" + piece.text;
    EXPECT_EQ(pieces, c.pieces);
  }
  EXPECT_EQ(foregroundOf("@X1E"), 14);
  EXPECT_EQ(foregroundOf("|09|16"), 9);
  EXPECT_EQ(foregroundOf("plain"), std::nullopt);
}

}  // namespace
}  // namespace zel
