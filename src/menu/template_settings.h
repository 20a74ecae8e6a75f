// The settings that name a sysop's template (MENU-TEMPLATE and each bulletin's
// NAME-TEMPLATE), with the fields each may hold: what zel-setup config and check
// test a template against, as a run would fill it in.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "bbsinput/configuration.h"
#include "bbsinput/dialect.h"
#include "foundation/text/text.h"
#include "menu/display_template.h"

namespace zel {

struct NamedTemplate {
  std::string_view name;  // zel-setup config's word: "menu-template", "recent-template", ...
  Text path;
  std::vector<TemplateFieldName> fields;
};

// The fields of the template setting `setting` (its ZEL.CFG name), or nothing
// for a setting that names no template.
std::optional<std::vector<TemplateFieldName>> templateFieldsOf(std::string_view setting,
                                                               const Configuration& configuration,
                                                               Dialect dialect);

// Every template `configuration` names, the menu's first.
std::vector<NamedTemplate> namedTemplates(const Configuration& configuration, Dialect dialect);

}  // namespace zel
