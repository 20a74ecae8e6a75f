/*
 * Turns the list of named settings into the structs that say how the menu looks and which
 * bulletins are written. The small helpers look up a setting's last line and fall back to a
 * default when it is missing, empty or not accepted, so a bad value raises no error. Bulletins are
 * driven by kBulletinRows, whose order must match the Bulletin enum because paths and templates
 * are indexed by it.
 */
#include "bbsinput/display_settings.h"

#include "foundation/text/text_parts.h"

namespace zel {

using enum BulletinSource;
using enum BulletinList;
namespace {

Text withoutBlanksAround(const Text& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == Text::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The value of the last line of `name`, or nothing without one or when it is empty.
std::optional<Text> given(const std::vector<NamedSetting>& settings, std::string_view name) {
  // The last line decides even when it is empty: TITLE=A followed by TITLE= gives nothing, not A.
  const NamedSetting* setting = findSetting(settings, name);
  if (setting == nullptr || setting->value.empty()) return std::nullopt;
  return setting->value;
}

Text pathOf(const std::vector<NamedSetting>& settings, std::string_view name) {
  return given(settings, name).value_or(Text());
}

// A refused count and a missing line end alike: RECENT-SIZE=0 is below the range and gives 15.
long countOf(const std::vector<NamedSetting>& settings, std::string_view name,
             const CountRange& range) {
  const std::optional<Text> value = given(settings, name);
  if (!value) return range.absent;
  return countInRange(*value, range).value_or(range.absent);
}

// Only the setting's value is upper-cased, so `word` must be passed in capitals.
bool saysWord(const std::vector<NamedSetting>& settings, std::string_view name,
              std::string_view word) {
  const std::optional<Text> value = given(settings, name);
  return value && upperCase(*value) == word;
}

}  // namespace

std::optional<long> countInRange(const Text& value, const CountRange& range) {
  // Six digits fit a 32-bit long, so stol below cannot overflow. The limit counts characters:
  // 0000090 is refused although it means 90. Signs and blanks are refused as well.
  constexpr std::size_t kMostDigits = 6;
  if (value.empty() || value.size() > kMostDigits ||
      value.find_first_not_of("0123456789") != Text::npos)
    return std::nullopt;
  const long count = std::stol(value);
  if (count < range.least || count > range.most) return std::nullopt;
  return count;
}

std::optional<Utf8Twin> utf8TwinNamed(const Text& value) {
  const Text word = upperCase(value);
  if (word == "UTF8ANS") return Utf8Twin::kUtf8Ans;
  if (word == "UTF8") return Utf8Twin::kUtf8;
  if (word == "OFF") return Utf8Twin::kNone;
  return std::nullopt;
}

namespace {

// Each row in the place of its bulletin, so that bulletinRow may index them.
constexpr bool rowsInPlace() {
  for (std::size_t place = 0; place < kBulletinCount; ++place)
    if (static_cast<std::size_t>(kBulletinRows[place].bulletin) != place) return false;
  return true;
}
// A row put out of the enum's order stops the build here; otherwise bulletinRow would hand out
// another bulletin's row.
static_assert(rowsInPlace());

}  // namespace

const BulletinRow* bulletinNamed(std::string_view name) {
  for (const BulletinRow& row : kBulletinRows)
    if (row.name == name) return &row;
  return nullptr;
}

// kPeriodDaysWindow is -1, a marker and not a number of days, so callers should take the window
// from here and not from the row.
long BulletinFiles::days(const BulletinRow& row) const {
  return row.window == kPeriodDaysWindow ? periodDays : row.window;
}

// Only rows made from the history count: with just NOW or WEB named the answer is false.
bool BulletinFiles::needHistory() const {
  for (const BulletinRow& row : kBulletinRows)
    if (row.source == kHistory && !path(row.bulletin).empty()) return true;
  return false;
}

bool BulletinFiles::any() const {
  for (const Text& named : paths)
    if (!named.empty()) return true;
  return false;
}

// Walks all the lines instead of calling findSetting, which would keep only the last, since SAME
// and HIDE may each be given many times.
CallerNameRules callerNameRules(const std::vector<NamedSetting>& settings) {
  CallerNameRules rules;
  for (const NamedSetting& setting : settings) {
    if (setting.name == kHideSetting && !setting.value.empty())
      rules.hidden.push_back(setting.value);
    if (setting.name != kSameSetting) continue;
    // Splits at the first bar, so A|B|C makes A the same as "B|C". A line without a bar is passed
    // over.
    const std::size_t bar = setting.value.find(kSameSeparator);
    if (bar == Text::npos) continue;
    const Text name = withoutBlanksAround(setting.value.substr(0, bar));
    const Text other = withoutBlanksAround(setting.value.substr(bar + 1));
    // Checked after trimming, so that "A| " or "|B" adds no pair with an empty name.
    if (!name.empty() && !other.empty()) rules.same.emplace_back(name, other);
  }
  return rules;
}

DisplayWords displayWords(const std::vector<NamedSetting>& settings) {
  DisplayWords words;
  words.title = given(settings, kTitleSetting);
  words.credit = given(settings, kCreditSetting);
  words.blankNeverUsed = saysWord(settings, kNeverUsedSetting, "BLANK");
  words.fourDigitYear = saysWord(settings, kYearSetting, "ON");
  words.relativeTimes = saysWord(settings, kRecentTimesSetting, "RELATIVE");
  // An unknown word gives no twin, just as a missing line does.
  if (const std::optional<Text> twin = given(settings, kUtf8Setting))
    words.utf8Twin = utf8TwinNamed(*twin).value_or(Utf8Twin::kNone);
  words.menuTemplate = pathOf(settings, kMenuTemplateSetting);
  words.rowsPerPage = countOf(settings, kRowsPerPageSetting, kRowsPerPageRange);
  return words;
}

BulletinFiles bulletinFiles(const std::vector<NamedSetting>& settings) {
  BulletinFiles files;
  for (const BulletinRow& row : kBulletinRows) {
    files.paths[static_cast<std::size_t>(row.bulletin)] = pathOf(settings, row.setting);
    // The web page's row has no template setting, so its template stays empty.
    if (!row.templateSetting.empty())
      files.templates[static_cast<std::size_t>(row.bulletin)] =
          pathOf(settings, row.templateSetting);
  }
  files.periodDays = countOf(settings, kPeriodDaysSetting, kPeriodDaysRange);
  files.recentSize = countOf(settings, kRecentSizeSetting, kRecentSizeRange);
  files.topSize = countOf(settings, kTopSizeSetting, kListSizeRange);
  files.callerNames = callerNameRules(settings);
  files.webCharts = saysWord(settings, kWebChartsSetting, "ON");
  return files;
}

}  // namespace zel
