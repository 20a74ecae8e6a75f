/*
 * Ties each command name to its functions in one constant table, handed out whole for building the
 * command line or by name for picking the command to run. Rows are passed around as addresses
 * inside this table, never as copies, because SetupCommandLine::words works out a row's index from
 * its address.
 */
#include "setup/command_line/command_table.h"

#include "setup/board/bulletins_command.h"
#include "setup/board/web_command.h"
#include "setup/check/check_command.h"
#include "setup/config/config_command.h"
#include "setup/doors/door_commands.h"
#include "setup/doors/init_command.h"
#include "setup/doors/menu_command.h"
#include "setup/log/log_command.h"
#include "setup/now/now_command.h"
#include "setup/preview/menu_preview.h"
#include "setup/usage/callers_command.h"
#include "setup/usage/history_command.h"
#include "setup/usage/stats_command.h"

namespace zel {
namespace {

// The last column may be nullptr, so a caller must test it before calling through it.
constexpr SetupCommandRow kRows[] = {
    {"init", declareInit, runInit, initMenuAfter},
    {"list", declareList, runList, nullptr},
    {"add", declareAdd, runAdd, doorMenuAfter},
    {"describe", declareDescribe, runDescribe, doorMenuAfter},
    {"delete", declareDelete, runDelete, doorMenuAfter},
    {"restore", declareRestore, runRestore, doorMenuAfter},
    {"reset", declareReset, runReset, doorMenuAfter},
    {"menu", declareMenu, runMenu, nullptr},
    {"preview", declarePreview, runPreview, nullptr},
    {"check", declareCheck, runCheck, nullptr},
    {"log", declareLog, runLog, nullptr},
    {"config", declareConfig, runConfig, configMenuAfter},
    {"stats", declareStats, runStats, nullptr},
    {"history", declareHistory, runHistory, nullptr},
    {"callers", declareCallers, runCallers, nullptr},
    {"bulletins", declareBulletins, runBulletins, nullptr},
    {"web", declareWeb, runWeb, nullptr},
    {"now", declareNow, runNow, nullptr},
};

}  // namespace

std::span<const SetupCommandRow> setupCommandRows() { return kRows; }

// The match is exact, case included. "help" has no row, and parseSetupArguments relies on the
// nullptr it gets for it to recognise that command.
const SetupCommandRow* setupCommandRow(std::string_view name) {
  for (const SetupCommandRow& row : kRows)
    if (row.name == name) return &row;
  return nullptr;
}

}  // namespace zel
