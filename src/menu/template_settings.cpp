/*
 * Matches template settings to the fields their templates may hold, and gathers the templates a
 * configuration names. namedTemplates takes the menu's setting and then the rows of kBulletinRows,
 * and asks templateFieldsOf for the fields of each setting that has a value.
 */
#include "menu/template_settings.h"

#include "bbsinput/display_settings.h"
#include "bbsinput/named_settings.h"
#include "menu/bulletin_pages.h"
#include "menu/bulletin_templates.h"
#include "menu/menu_template.h"

namespace zel {

std::optional<std::vector<TemplateFieldName>> templateFieldsOf(std::string_view setting,
                                                               const Configuration& configuration,
                                                               Dialect dialect) {
  if (setting == kMenuTemplateSetting) return menuTemplateFields(configuration, dialect);
  // A row without a template setting is passed over, so an empty `setting` matches no bulletin.
  for (const BulletinRow& row : kBulletinRows)
    if (!row.templateSetting.empty() && row.templateSetting == setting)
      return bulletinTemplateFields(row.list, BulletinPages(configuration, dialect));
  return std::nullopt;
}

std::vector<NamedTemplate> namedTemplates(const Configuration& configuration, Dialect dialect) {
  std::vector<NamedTemplate> named;
  const auto add = [&](std::string_view name, std::string_view setting) {
    const NamedSetting* line = findSetting(configuration.namedSettings, setting);
    if (line == nullptr || line->value.empty()) return;
    // The dereference needs a value: `setting` is kMenuTemplateSetting or a row's own setting, and
    // templateFieldsOf knows both.
    named.push_back({name, line->value, *templateFieldsOf(setting, configuration, dialect)});
  };
  add("menu-template", kMenuTemplateSetting);
  for (const BulletinRow& row : kBulletinRows)
    if (!row.templateSetting.empty()) add(row.templateName, row.templateSetting);
  return named;
}

}  // namespace zel
