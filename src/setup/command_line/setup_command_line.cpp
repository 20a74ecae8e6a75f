#include "setup/command_line/setup_command_line.h"

#include <cstddef>
#include <sstream>

#include "setup/command_line/command_table.h"
#include "setup/text_layout.h"

namespace zel {
namespace {

constexpr char kProgramDescription[] =
    "zel-setup: prepares and looks after a ZEL directory (ZEL.DAT and ZEL.CFG).";

constexpr char kProgramFooter[] =
    R"(Changes to ZEL.DAT take the same record locks as zel itself, so they are safe
while callers use the doors on other nodes. Exit status: 0 on success, 1 when
the input or the files are refused (nothing is changed then), 2 for a wrong
command line. See zel-setup(1) and zel-files(5).)";

constexpr char kInitFooter[] =
    R"(Creates DIR/ZEL.DAT, the door database, and DIR/ZEL.CFG, the configuration.
A missing DIR is made (its parent must exist). The doors are numbered from 1 in
the order given. A description has 1 to 25 characters, in UTF-8; a longer one
is refused. At most 9998 doors. Without --force, an existing ZEL.DAT or ZEL.CFG
is left alone and nothing is created. Then the first doors menu is written, as
zel-setup menu DIR writes it (not with --no-menu).)";

constexpr char kListFooter[] =
    R"(Shows every door of DIR/ZEL.DAT: its number, description, last user, times
used and the time and date of its last use. Deleted doors are marked.)";

constexpr char kDeleteFooter[] =
    R"(The menu no longer lists the door, and the numbers of the other doors stay as
they are. The record keeps "DELETED" and as much of the old description as
fits, and the door's use. "zel-setup restore" brings it back.)";

constexpr char kRestoreFooter[] =
    R"(Its use, kept while it was deleted, comes back with it; "zel-setup reset DIR N"
sets it to zero.)";

constexpr char kResetFooter[] =
    R"(Forgets the door's last user and last use too. Descriptions are kept.)";

constexpr char kPreviewFooter[] =
    R"(Reads a menu of any dialect, told by how the file begins: its colour codes
as terminal colours, a clear-screen code as a cleared screen and a key press at
each page break; an ANSI file's record after its end is not shown. When the
output is not a terminal, writes the plain text with the display codes removed
and a form feed between pages. Box characters are shown as Unicode in a UTF-8
locale.)";

constexpr char kDescriptionHelp[] = "the door's description, 1 to 25 characters";

// Help as a sysop reads it on an 80-column terminal: texts wrapped beside their
// option, no CLI11 type names or REQUIRED marks (the usage line shows what is
// needed), and each command listed with its arguments.
class SetupHelpFormatter : public CLI::Formatter {
 public:
  SetupHelpFormatter() {
    column_width(kNameColumns);
    label("REQUIRED", "");
    label("Positionals", "Arguments");
    label("SUBCOMMAND", "COMMAND");
  }

  std::string make_description(const CLI::App* app) const override {
    return app->get_description() + "\n\n";
  }

  std::string make_option_opts(const CLI::Option* option) const override {
    const std::string& type = option->get_type_name();
    return option->get_type_size() == 0 || type.empty() ? std::string() : " " + type;
  }

  std::string make_option_desc(const CLI::Option* option) const override {
    return wrappedLines(option->get_description(), kLineColumns - kNameColumns);
  }

  std::string make_subcommand(const CLI::App* command) const override {
    std::string synopsis = command->get_name();
    for (const CLI::Option* option :
         command->get_options([](const CLI::Option* o) { return o->get_positional(); })) {
      const std::string& name = option->get_name();
      synopsis += option->get_required() ? " " + name : " [" + name + "]";
    }
    const bool options = !command
                              ->get_options([](const CLI::Option* o) {
                                return o->nonpositional() && o->get_name() != "--help";
                              })
                              .empty();
    if (options) synopsis += " [OPTIONS]";
    std::stringstream out;
    CLI::detail::format_help(out, synopsis,
                             wrappedLines(command->get_description(), kLineColumns - kNameColumns),
                             kNameColumns);
    return out.str();
  }

 private:
  static constexpr std::size_t kNameColumns = 30;
  static constexpr std::size_t kLineColumns = 80;
};

CLI::App* command(CLI::App& app, const char* name, const char* summary, const char* footer) {
  CLI::App* sub = app.add_subcommand(name, summary);
  sub->group("Commands");
  sub->set_help_flag("-h,--help", "this text");
  if (footer != nullptr) sub->footer(footer);
  return sub;
}

void addDirectory(CLI::App& sub, CommandLineValues& values) {
  sub.add_option("DIR", values.directory, "the ZEL directory")->required()->type_name("");
}

void addNumber(CLI::App& sub, CommandLineValues& values, bool required = true) {
  CLI::Option* number = sub.add_option("N", values.number, "the door's number")->type_name("");
  if (required) number->required();
}

void addDescription(CLI::App& sub, CommandLineValues& values) {
  sub.add_option("DESCRIPTION", values.description, kDescriptionHelp)->required()->type_name("");
}

// An option that takes one value each time it is given; repeats are collected.
CLI::Option* valueOption(CLI::App& sub, const char* name, std::vector<std::string>& values,
                         const char* valueName, const char* help) {
  return sub.add_option(name, values, help)->type_name(valueName)->allow_extra_args(false);
}

CLI::Option* flag(CLI::App& sub, const char* name, bool& value, const char* help) {
  return sub.add_flag(name, value, help)->disable_flag_override();
}

// The commands that change what the menu shows rewrite it, unless told not to.
void addNoMenu(CLI::App& sub, CommandLineValues& values) {
  flag(sub, "--no-menu", values.noMenu,
       "leave the doors menu as it is (zel's next run rewrites it); without this the menu "
       "is rewritten at once, as zel-setup menu DIR does");
}

}  // namespace

void declareInit(CLI::App& app, CommandLineValues& values) {
  CLI::App* init =
      command(app, "init", "create ZEL.DAT and ZEL.CFG in DIR, with its doors", kInitFooter);
  addDirectory(*init, values);
  valueOption(*init, "--dialect", values.dialects, "WORD",
              "the menu's display-code dialect, written as the first line of ZEL.CFG: pcb "
              "(codes like @X0B), default (the default; codes like @0B@), pipe (pipe codes "
              "like |11|16) or ansi (a plain ANSI file any board can show). A drop file whose "
              "name says nothing of its layout is read as PCBOARD.SYS under pcb and by its "
              "first line under the others");
  valueOption(*init, "--caller-layout", values.callerLayouts, "WORD [REAL|ALIAS]",
              "the drop file's layout, written as line 16 of ZEL.CFG and then used whatever "
              "the file's name: PCBOARD.SYS, FIRSTLINE, DOOR.SYS, DOOR32.SYS, DORINFO or "
              "CHAIN.TXT, in any case; REAL or ALIAS after it takes that name of a file that "
              "has both (default: none, so the file's name or else the dialect decides)");
  valueOption(*init, "--menu", values.menus, "PATH",
              "the doors menu file that zel rewrites on every run (default: DIR/DOORS.MNU, "
              "DIR/DOORS.ANS for ansi); "
              "made absolute, since zel runs in the BBS's own directory");
  valueOption(*init, "--doors", values.doorsFiles, "FILE",
              "one door description per line (blank lines skipped)");
  valueOption(*init, "--door", values.doors, "DESCRIPTION", "one door; repeat for more");
  flag(*init, "--force", values.force, "replace an existing ZEL.DAT and ZEL.CFG");
  addNoMenu(*init, values);
}

void declareList(CLI::App& app, CommandLineValues& values) {
  CLI::App* list = command(app, "list", "show every door of DIR/ZEL.DAT and its use", kListFooter);
  addDirectory(*list, values);
  flag(*list, "--json", values.json, "one JSON object: the header's record count and the doors");
  flag(*list, "--csv", values.csv, "one line per door, with a heading line");
}

void declareAdd(CLI::App& app, CommandLineValues& values) {
  CLI::App* add =
      command(app, "add", "add a door after the last one and print its number", nullptr);
  addDirectory(*add, values);
  addDescription(*add, values);
  addNoMenu(*add, values);
}

void declareDescribe(CLI::App& app, CommandLineValues& values) {
  CLI::App* describe =
      command(app, "describe", "give door N a new description; its use is kept", nullptr);
  addDirectory(*describe, values);
  addNumber(*describe, values);
  addDescription(*describe, values);
  addNoMenu(*describe, values);
}

void declareDelete(CLI::App& app, CommandLineValues& values) {
  CLI::App* remove =
      command(app, "delete", "mark door N deleted: the menu leaves it out", kDeleteFooter);
  addDirectory(*remove, values);
  addNumber(*remove, values);
  addNoMenu(*remove, values);
}

void declareRestore(CLI::App& app, CommandLineValues& values) {
  CLI::App* restore = command(app, "restore", "bring the deleted door N back", kRestoreFooter);
  addDirectory(*restore, values);
  addNumber(*restore, values);
  addDescription(*restore, values);
  addNoMenu(*restore, values);
}

void declareReset(CLI::App& app, CommandLineValues& values) {
  CLI::App* reset =
      command(app, "reset", "set the use of door N (or of every door) to zero", kResetFooter);
  addDirectory(*reset, values);
  addNumber(*reset, values, false);
  flag(*reset, "--all", values.all, "every door of the database");
  addNoMenu(*reset, values);
}

constexpr char kMenuFooter[] =
    R"(Writes the doors menu that line 2 of DIR/ZEL.CFG names, from DIR/ZEL.DAT,
byte for byte as the next run of zel would write it less that run's own use:
with the same locks, and put in place of the old menu whole, with the all-time
top list (top-doors) and the menu's UTF-8 twin (utf8) where ZEL.CFG names them.
No use is counted. init and the commands that change what the menu shows (add,
describe, delete, restore, reset, and config of every line but caller-layout and
of top-doors, top-size, title, credit, never-used, year and utf8) do the same at
their end unless given --no-menu.)";

void declareMenu(CLI::App& app, CommandLineValues& values) {
  CLI::App* menu =
      command(app, "menu", "write DIR's doors menu now, as a run of zel would", kMenuFooter);
  addDirectory(*menu, values);
}

void declarePreview(CLI::App& app, CommandLineValues& values) {
  CLI::App* preview =
      command(app, "preview", "show a doors menu as a caller sees it", kPreviewFooter);
  preview->add_option("MENUFILE", values.menuFile, "the menu file")->required()->type_name("");
}

constexpr char kCheckFooter[] =
    R"(Reads ZEL.CFG, the caller file, ZEL.DAT and the menu's place as a run of zel
would read them, and says what is wrong with each and how to put it right. Run it
as the user that runs the doors: what that user may read and write is what a run
may. Exit status: 0 when a run would succeed, 1 when it would not.)";

constexpr char kLogFooter[] =
    R"(Each entry of DIR/ERROR.LOG with its date and time, its code, the message
zel logged (empty for most codes) and what the code means in ZEL, with its
likely causes. A log of any size is read; --last N reads only its end.)";

constexpr char kConfigFooter[] =
    R"(Shows the lines of DIR/ZEL.CFG by name, or one line, or sets one: the file is
written whole with CR LF line ends beside the old one and renamed into its place,
never rewritten in place; a code longer than the menu can carry is refused, and
so is a code line with no display code of its dialect (callers would see its
text) unless given --force. Names:
bbs, menu, title-code, frame-code, number-heading-code, description-heading-code,
last-user-heading-code, times-used-heading-code, last-used-heading-code,
number-code, description-code, last-user-code, times-used-code, time-code,
date-code, caller-layout, and the settings after line 16: history (on or off:
whether each run appends its use to DIR/USAGE.LOG); the bulletins' and the web
page's files top-doors, top-doors-week, top-doors-month, top-doors-period, recent,
top-players, top-players-door (# becomes each door's number) and web; their sizes
period-days, recent-size and top-size; title and credit, the sysop's own title
lines; never-used (blank or zero), year (on or off: four-digit years),
recent-times (absolute or relative: the recent list's "01-04 21:04" or "12 min
ago") and utf8 (utf8ans, utf8 or off: UTF-8 twins of ANSI files). An empty VALUE takes a
setting's line away. See zel-files(5).)";

constexpr char kStatsFooter[] =
    R"(Counts the uses in DIR/USAGE.LOG, the history that zel appends to on every run
while history is on (zel-setup config DIR history on). Views: doors (uses per
door, the default), callers (the callers who used the doors most), caller (each
caller's doors), days (uses by day), hours (by hour of day) and weekdays. For a
terminal the numbers come with bars and a line of uses per day; ZEL.DAT's own
counts, which also hold the uses from before the history began, are shown beside
them. DATE is YYYY-MM-DD (or MM-DD-YYYY); --days N is the N days up to today,
or up to --until. Lines cut short by a power cut are skipped.)";

constexpr char kHistoryFooter[] =
    R"(Without --keep, tells whether zel keeps a history of uses in DIR/USAGE.LOG and
what it holds. With --keep DAYS, drops the uses before the last DAYS days (today
counts as one) and the damaged lines: the file is rewritten beside itself and
put in its place under the history's lock, so runs that go on meanwhile wait a
moment and lose nothing.)";

void declareCheck(CLI::App& app, CommandLineValues& values) {
  CLI::App* check = command(app, "check", "find what would make a run of zel fail", kCheckFooter);
  addDirectory(*check, values);
  check->add_option("CALLERFILE", values.callerFile, "the caller file a door's script names")
      ->type_name("");
  check->add_option("--door", values.checkDoor, "the door number a door's script gives")
      ->type_name("N");
  flag(*check, "--json", values.json, "the findings as one JSON object");
}

void declareLog(CLI::App& app, CommandLineValues& values) {
  CLI::App* log = command(app, "log", "explain the failures in DIR/ERROR.LOG", kLogFooter);
  addDirectory(*log, values);
  log->add_option("--last", values.last, "only the last N entries")->type_name("N");
  flag(*log, "--json", values.json, "the entries as a JSON array");
}

void declareConfig(CLI::App& app, CommandLineValues& values) {
  CLI::App* config =
      command(app, "config", "show or set the lines of DIR/ZEL.CFG by name", kConfigFooter);
  addDirectory(*config, values);
  config->add_option("NAME", values.name, "the line's name")->type_name("");
  config->add_option("VALUE", values.value, "the line's new text")->type_name("");
  flag(*config, "--force", values.force,
       "keep a code line that holds no display code of its dialect, as text");
  addNoMenu(*config, values);
}

void declareStats(CLI::App& app, CommandLineValues& values) {
  CLI::App* stats =
      command(app, "stats", "count the uses in DIR/USAGE.LOG over any period", kStatsFooter);
  addDirectory(*stats, values);
  valueOption(*stats, "--days", values.days, "N", "the last N days, today included");
  valueOption(*stats, "--since", values.since, "DATE", "from DATE on");
  valueOption(*stats, "--until", values.until, "DATE", "up to DATE, that day included");
  valueOption(*stats, "--view", values.views, "VIEW",
              "doors (the default), callers, caller, days, hours or weekdays");
  valueOption(*stats, "--door", values.statsDoors, "N", "only the uses of door N");
  valueOption(*stats, "--caller", values.callers, "NAME",
              "only the uses of the caller NAME (without regard to case)");
  valueOption(*stats, "--top", values.tops, "N",
              "only the N doors or callers used most (callers and caller: 10 by default)");
  flag(*stats, "--json", values.json, "the numbers as one JSON object");
  flag(*stats, "--csv", values.csv, "the numbers as CSV, with a heading line");
}

void declareHistory(CLI::App& app, CommandLineValues& values) {
  CLI::App* history = command(
      app, "history", "show the state of DIR/USAGE.LOG, or drop its older uses", kHistoryFooter);
  addDirectory(*history, values);
  history->add_option("--keep", values.keep, "keep the uses of the last DAYS days only")
      ->type_name("DAYS");
}

constexpr char kBulletinsFooter[] =
    R"(Writes the bulletins that DIR/ZEL.CFG names (top-doors, top-doors-week,
top-doors-month, top-doors-period, recent, top-players, top-players-door) and its
web page (web), from ZEL.DAT and the usage history DIR/USAGE.LOG, in the menu's
dialect and colours. Set them with zel-setup config DIR NAME FILE. Made for the
board's nightly event, and safe at any moment beside live nodes: ZEL.DAT is read
under the locks zel takes, and each file is replaced whole, so a caller sees the
old file or the new one. zel itself rewrites top-doors and web on every run.)";

constexpr char kWebFooter[] =
    R"(Writes one self-contained HTML page in UTF-8 of DIR's doors (number,
description, last user, times used, last use with its year), the doors used most
(all time, the last 7 and 30 days), the callers who used them most in the last 30
days and the latest uses, in the menu's colours; FILE "-" is standard output. With
--json, the same as one JSON document (its schema: zel-files(5)). With zel-setup
config DIR web FILE, every run of zel rewrites the page too.)";

void declareBulletins(CLI::App& app, CommandLineValues& values) {
  CLI::App* bulletins =
      command(app, "bulletins", "write the bulletins and the web page that DIR/ZEL.CFG names",
              kBulletinsFooter);
  addDirectory(*bulletins, values);
}

void declareWeb(CLI::App& app, CommandLineValues& values) {
  CLI::App* web =
      command(app, "web", "write the board's web page (or its JSON) to FILE", kWebFooter);
  addDirectory(*web, values);
  web->add_option("FILE", values.outputFile, "the page to write, or - for standard output")
      ->required()
      ->type_name("");
  flag(*web, "--json", values.json, "the page's data as one JSON document instead");
}

namespace {

void addHelp(CLI::App& app, CommandLineValues& values) {
  CLI::App* help = command(app, "help", "this text, or the help of one command", nullptr);
  help->add_option("COMMAND", values.helpTopic, "the command to explain")->type_name("");
}

}  // namespace

std::unique_ptr<CLI::App> setupCommandLine(CommandLineValues& values) {
  auto app = std::make_unique<CLI::App>(kProgramDescription, "zel-setup");
  // On Windows the library would take "/ZEL" for an option; it is a directory
  // there as everywhere. The commands inherit this.
  app->allow_windows_style_options(false);
  app->formatter(std::make_shared<SetupHelpFormatter>());
  app->set_help_flag("-h,--help", "this text; \"zel-setup COMMAND --help\" explains one command");
  app->add_flag("--version", values.version, "the program's version")->disable_flag_override();
  app->require_subcommand(0, 1);
  app->footer(kProgramFooter);
  for (const SetupCommandRow& row : setupCommandRows()) row.declare(*app, values);
  addHelp(*app, values);
  return app;
}

}  // namespace zel
