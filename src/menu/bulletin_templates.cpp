/*
 * Turns rankings, recent uses and current visits into named text fields and lays them out through
 * a template. The constructor sets the values that are the same on each page, one fill method then
 * adds the rows and the total, and lines() joins both with the parsed template. The list of field
 * names ties it together: page values and row values are vectors indexed like that list, which is
 * also what a template is parsed against.
 */
#include "menu/bulletin_templates.h"

#include <chrono>
#include <string>

#include "foundation/text/date_time_text.h"
#include "menu/colour_codes.h"
#include "menu/dialect_texts.h"
#include "menu/display_safe_name.h"
#include "menu/when_text.h"

namespace zel {
namespace {

constexpr std::size_t kBarWidth = 28;  // the built-in table's
constexpr std::size_t kNumberLongest = 10;
constexpr std::size_t kNameLongest = 25;
constexpr std::size_t kWhenLongest = 22;

Text withoutTrailingBlanks(Text text) {
  // For a text of blanks alone find_last_not_of gives npos; adding 1 wraps it to 0 and the whole
  // text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The name is rewritten in a buffer of its own length, one byte for one. Trailing blanks go
// afterwards, so the template alone decides the padding.
Text displaySafe(const Text& name, Dialect dialect) {
  Text safe(name.size(), ' ');
  placeDisplaySafeName(safe.data(), name, displaySafeNameBytes(dialect));
  return withoutTrailingBlanks(safe);
}

// `line` without the code both title lines begin with.
Text titleWords(Dialect dialect, const Text& line) {
  const Text start = titleLineStart(dialect);
  return line.starts_with(start) ? line.substr(start.size()) : line;
}

// The flag is true for a field that belongs to a row and false for the page fields added later.
// The names must match those the fill methods store, since lines() pairs them by comparing text.
std::vector<TemplateFieldName> rowFields(BulletinList list) {
  switch (list) {
    case BulletinList::kTopDoors:
      return {{"rank", true, kNumberLongest},
              {"door", true, kNumberLongest},
              {"description", true, kNameLongest},
              {"count", true, kNumberLongest},
              {"share", true, 6},
              {"bar", true, kBarWidth}};
    case BulletinList::kTopPlayers:
    case BulletinList::kDoorPlayers:
      return {{"rank", true, kNumberLongest},
              {"caller", true, kNameLongest},
              {"count", true, kNumberLongest},
              {"share", true, 6},
              {"bar", true, kBarWidth}};
    case BulletinList::kRecent:
      return {{"door", true, kNumberLongest},
              {"description", true, kNameLongest},
              {"caller", true, kNameLongest},
              {"when", true, kWhenLongest}};
    case BulletinList::kNow:
      return {{"node", true, kNumberLongest},      {"door", true, kNumberLongest},
              {"description", true, kNameLongest}, {"caller", true, kNameLongest},
              {"when", true, kWhenLongest},        {"minutes", true, kNumberLongest}};
    // A page has no rows of its own, so it gets no row fields.
    case BulletinList::kPage:
      break;
  }
  return {};
}

}  // namespace

std::vector<TemplateFieldName> bulletinTemplateFields(BulletinList list,
                                                      const BulletinPages& pages) {
  std::vector<TemplateFieldName> names = rowFields(list);
  const Dialect dialect = pages.dialect();
  const DisplayWords& words = pages.words();
  // The sysop's own words win; otherwise the built-in line is used without its leading code. The
  // constructor makes the same choice, so the length given here is that of the text put in.
  const Text title =
      words.title ? dialectCode(dialect, *words.title) : titleWords(dialect, titlePrefix(dialect));
  const Text credit =
      words.credit ? dialectCode(dialect, *words.credit) : titleWords(dialect, creditLine(dialect));
  names.push_back({"title", false, title.size()});
  names.push_back({"credit", false, credit.size()});
  names.push_back({"made", false, 16});
  // Room for the longest std::int64_t, 19 digits and a sign.
  names.push_back({"total", false, 20});
  names.push_back({"caption", false, 80});
  return names;
}

// `pages` is kept by reference and must outlive this object. Fields that belong to rows, and the
// total, stay empty in page_ here.
TemplatedList::TemplatedList(BulletinList list, const BulletinPages& pages, const Text& caption,
                             const ClockReading& now)
    : names_(bulletinTemplateFields(list, pages)), pages_(pages) {
  const Dialect dialect = pages.dialect();
  const DisplayWords& words = pages.words();
  page_.resize(names_.size());
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const std::string_view name = names_[i].name;
    if (name == "title")
      page_[i] = words.title ? dialectCode(dialect, *words.title)
                             : titleWords(dialect, titlePrefix(dialect));
    if (name == "credit")
      page_[i] = words.credit ? dialectCode(dialect, *words.credit)
                              : titleWords(dialect, creditLine(dialect));
    if (name == "made")
      page_[i] = monthDayText(dateOf(now), true) + " " + minuteText(timeOfDayOf(now));
    if (name == "caption") page_[i] = caption;
  }
}

void TemplatedList::topList(const RankedList& list, bool callers) {
  // Bars are measured against the first entry, so the list must come with its highest count first.
  // An empty list gives 0.
  most_ = list.entries.empty() ? 0 : list.entries.front().count;
  total_ = std::to_string(list.total);
  for (const RankedEntry& entry : list.entries) {
    const Text share = shareText(shareInTenths(entry.count, list.total));
    // The names are views of string literals, so they stay valid as long as the row does.
    Row row{{{"rank", std::to_string(entry.rank)},
             {"count", std::to_string(entry.count)},
             {"share", share}},
            entry.count};
    if (callers) {
      row.fields.emplace_back("caller", displaySafe(entry.label, pages_.dialect()));
    } else {
      row.fields.emplace_back("door", std::to_string(entry.door));
      row.fields.emplace_back("description", withoutTrailingBlanks(entry.label));
    }
    // Rows are appended and nothing clears them, so an object is meant for a single fill.
    rows_.push_back(std::move(row));
  }
}

void TemplatedList::recentUses(const std::vector<RecentUse>& uses, const UseMoment& now) {
  // These lists have no shares, so the total is the number of rows.
  total_ = std::to_string(uses.size());
  for (const RecentUse& use : uses)
    rows_.push_back({{{"door", std::to_string(use.door)},
                      {"description", withoutTrailingBlanks(use.description)},
                      {"caller", displaySafe(use.caller, pages_.dialect())},
                      {"when", whenText(use.moment, now, pages_.words().fourDigitYear)}}});
}

void TemplatedList::playingNow(const std::vector<PlayingVisit>& visits, const UseMoment& now) {
  total_ = std::to_string(visits.size());
  for (const PlayingVisit& visit : visits) {
    const RecentUse& use = visit.use;
    // The cast drops the seconds: 12 minutes 59 seconds counts as 12. A use that lies ahead of
    // `now` gives a negative number, written as 0 below.
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(now - use.moment);
    rows_.push_back({{{"node", visit.node},
                      {"door", std::to_string(use.door)},
                      {"description", withoutTrailingBlanks(use.description)},
                      {"caller", displaySafe(use.caller, pages_.dialect())},
                      {"when", whenText(use.moment, now, pages_.words().fourDigitYear)},
                      {"minutes", std::to_string(minutes.count() < 0 ? 0 : minutes.count())}}});
  }
}

std::vector<Text> TemplatedList::lines(const DisplayTemplate& listTemplate) const {
  DisplayTemplate::Values page = page_;
  // An index past the end means that this list has no bar; no field can match it in the loop
  // below.
  std::size_t bar = names_.size();
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (names_[i].name == "total") page[i] = total_;
    if (names_[i].name == "bar") bar = i;
  }
  // A bar can only be drawn now, because its width comes from the template: {bar:10} gives 10
  // columns, {bar} alone 28.
  const std::size_t barWidth =
      bar < names_.size() ? listTemplate.rowWidth(bar).value_or(kBarWidth) : kBarWidth;
  // Builds the values of one row when the template asks for it. With 3 uses against 8 and width
  // 10, the bar is 7.5 of 20 half steps, rounded to 8, which is four full blocks. Names the row
  // doesn't hold, such as the page fields, stay empty.
  const auto values = [&](std::size_t index) {
    const Row& row = rows_[index];
    DisplayTemplate::Values filled(names_.size());
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (i == bar) filled[i] = cp437Bar(row.count, most_, barWidth);
      for (const auto& [name, value] : row.fields)
        if (name == names_[i].name) filled[i] = value;
    }
    return filled;
  };
  return listTemplate.lines(page, rows_.size(), values,
                            static_cast<std::size_t>(pages_.words().rowsPerPage),
                            pauseLine(pages_.dialect()));
}

}  // namespace zel
