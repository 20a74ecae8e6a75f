// The bulletins drawn from the sysop's templates (NAME-TEMPLATE of each row of
// the bulletin table, display_template.h), with the fields of each kind of list:
//
//   top doors    {rank} {door} {description} {count} {share} {bar}
//   top players  {rank} {caller} {count} {share} {bar}
//   recent       {door} {description} {caller} {when}
//   playing now  {node} {door} {description} {caller} {when} {minutes}
//
// and in every line {title}, {credit}, {made}, {total} (the uses the shares are
// of; the rows for the other lists), {caption}, {page} and {pages}. {bar:W} is
// the count's share of the first row's in W columns of CP437 blocks (28 without
// a width). A caller's name is made harmless as in the built-in table.
#pragma once

#include <optional>
#include <vector>

#include "bbsinput/display_settings.h"
#include "foundation/text/text.h"
#include "host/clock.h"
#include "menu/bulletin_pages.h"
#include "menu/display_template.h"
#include "menu/ranked_list.h"

namespace zel {

// The fields a template of `list` may hold, with the words of `pages`.
std::vector<TemplateFieldName> bulletinTemplateFields(BulletinList list,
                                                      const BulletinPages& pages);

// One list's rows as a template takes them: each row's fields by name.
class TemplatedList {
 public:
  TemplatedList(BulletinList list, const BulletinPages& pages, const Text& caption,
                const ClockReading& now);
  void topList(const RankedList& list, bool callers);
  void recentUses(const std::vector<RecentUse>& uses, const UseMoment& now);
  void playingNow(const std::vector<PlayingVisit>& visits, const UseMoment& now);
  // The lines of `listTemplate`, ROWS-PER-PAGE rows a page.
  std::vector<Text> lines(const DisplayTemplate& listTemplate) const;

 private:
  struct Row {
    std::vector<std::pair<std::string_view, Text>> fields;
    std::int64_t count = 0;
  };
  std::vector<TemplateFieldName> names_;
  const BulletinPages& pages_;
  DisplayTemplate::Values page_;
  std::vector<Row> rows_;
  std::int64_t most_ = 0;
  Text total_;
};

}  // namespace zel
