#include "setup/command_line/command_table.h"

#include "host/host_file.h"
#include "setup/command_line/setup_commands.h"
#include "setup/command_line/setup_run.h"
#include "setup/preview/menu_preview.h"
#include "setup/unicode_bridge.h"

namespace zel {
namespace {

void report(const CommandResult& result) {
  for (const Text& warning : result.warnings)
    writeStandardError("zel-setup: warning: " + shownUtf8(warning, terminalEncoding()) + "\n");
  writeStandardOutput(result.output);
}

// For the commands whose report is UTF-8 rather than in the terminal's form.
void reportUtf8(CommandResult result) {
  result.output = shownUtf8(result.output, terminalEncoding());
  report(result);
}

int init(const SetupRequest& request) {
  reportUtf8(runInit(request));
  return kSetupSucceeded;
}

int list(const SetupRequest& request) {
  report(runList(request, terminalEncoding()));
  return kSetupSucceeded;
}

int doorEdit(const SetupRequest& request) {
  reportUtf8(runDoorCommand(request));
  return kSetupSucceeded;
}

int menu(const SetupRequest& request) {
  report(runMenu(request));
  return kSetupSucceeded;
}

int preview(const SetupRequest& request) {
  previewMenu(request.menuFile);
  return kSetupSucceeded;
}

int check(const SetupRequest& request) {
  bool runWouldSucceed = true;
  report(runCheck(request, terminalEncoding(), runWouldSucceed));
  return runWouldSucceed ? kSetupSucceeded : kSetupRefused;
}

int log(const SetupRequest& request) {
  report(runLog(request, terminalEncoding(), writeStandardOutput));
  return kSetupSucceeded;
}

int now(const SetupRequest& request) {
  reportUtf8(runNow(request, GlyphEncoding::kUtf8));
  return kSetupSucceeded;
}

int config(const SetupRequest& request) {
  report(runConfig(request, terminalEncoding()));
  return kSetupSucceeded;
}

int stats(const SetupRequest& request) {
  report(runStats(request, glyphEncodingFor(localeCharacters())));
  return kSetupSucceeded;
}

int history(const SetupRequest& request) {
  report(runHistory(request));
  return kSetupSucceeded;
}

int bulletins(const SetupRequest& request) {
  report(runBulletins(request));
  return kSetupSucceeded;
}

int web(const SetupRequest& request) {
  report(runWeb(request));
  return kSetupSucceeded;
}

using enum SetupCommand;
using enum MenuAfter;

constexpr SetupCommandRow kRows[] = {
    {"init", kInit, declareInit, takeInit, init, kAlways},
    {"list", kList, declareList, takeListFormat, list, kNever},
    {"add", kAdd, declareAdd, nullptr, doorEdit, kAlways},
    {"describe", kDescribe, declareDescribe, nullptr, doorEdit, kAlways},
    {"delete", kDelete, declareDelete, nullptr, doorEdit, kAlways},
    {"restore", kRestore, declareRestore, nullptr, doorEdit, kAlways},
    {"reset", kReset, declareReset, takeReset, doorEdit, kAlways},
    {"menu", kMenu, declareMenu, nullptr, menu, kNever},
    {"preview", kPreview, declarePreview, takePreview, preview, kNever},
    {"check", kCheck, declareCheck, takeCheck, check, kNever},
    {"log", kLog, declareLog, takeLog, log, kNever},
    {"config", kConfig, declareConfig, takeConfig, config, kForShownLines},
    {"stats", kStats, declareStats, takeStats, stats, kNever},
    {"history", kHistory, declareHistory, takeHistory, history, kNever},
    {"bulletins", kBulletins, declareBulletins, nullptr, bulletins, kNever},
    {"web", kWeb, declareWeb, takeWeb, web, kNever},
    {"now", kNow, declareNow, takeNow, now, kNever},
};

}  // namespace

std::span<const SetupCommandRow> setupCommandRows() { return kRows; }

const SetupCommandRow* setupCommandRow(std::string_view name) {
  for (const SetupCommandRow& row : kRows)
    if (row.name == name) return &row;
  return nullptr;
}

const SetupCommandRow* setupCommandRow(SetupCommand command) {
  for (const SetupCommandRow& row : kRows)
    if (row.command == command) return &row;
  return nullptr;
}

}  // namespace zel
