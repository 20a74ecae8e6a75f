/*
 * Builds the CLI11 parser for the whole program: its own options, one subcommand for each table
 * row, then help, with a formatter that fits the texts to the terminal. The words object that each
 * row's declare function returns is stored in row order, and words() depends on that order to find
 * it again. Parsing writes straight into version_ and helpTopic_, so the object must stay in place
 * and alive while its parser is in use.
 */
#include "setup/command_line/setup_command_line.h"

#include <cstddef>
#include <sstream>

#include "setup/command_line/command_table.h"
#include "setup/command_words.h"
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

  // Flags have type size 0 and show their name alone, as does an option whose type name was
  // emptied, like help's COMMAND below. The leading blank parts the name from the type.
  std::string make_option_opts(const CLI::Option* option) const override {
    const std::string& type = option->get_type_name();
    return option->get_type_size() == 0 || type.empty() ? std::string() : " " + type;
  }

  // The name column takes 30 of the 80 columns, which leaves 50 for the description.
  std::string make_option_desc(const CLI::Option* option) const override {
    return wrappedLines(option->get_description(), kLineColumns - kNameColumns);
  }

  // A required argument is shown bare and an optional one in brackets, so help is listed as "help
  // [COMMAND]". --help does not count towards [OPTIONS], or commands with no other option would
  // show it too.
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

}  // namespace

SetupCommandLine::SetupCommandLine()
    : app_(std::make_unique<CLI::App>(kProgramDescription, "zel-setup")) {
  // On Windows the library would take "/ZEL" for an option; it is a directory
  // there as everywhere. The commands inherit this.
  app_->allow_windows_style_options(false);
  // CLI11 copies the formatter and the help flag into a subcommand when it is created, so both
  // must be set before the loop that declares the commands.
  app_->formatter(std::make_shared<SetupHelpFormatter>());
  app_->set_help_flag("-h,--help", "this text; \"zel-setup COMMAND --help\" explains one command");
  // Without disable_flag_override, "--version=false" would be accepted as a value for the flag.
  app_->add_flag("--version", version_, "the program's version")->disable_flag_override();
  // Zero commands must parse, for --version stands alone; parseSetupArguments refuses a missing
  // command afterwards.
  app_->require_subcommand(0, 1);
  app_->footer(kProgramFooter);
  for (const SetupCommandRow& row : setupCommandRows()) words_.push_back(row.declare(*app_));
  // Declared after the loop and not stored in words_, so the indexes there still match the table's
  // rows.
  CLI::App* help = addCommand(*app_, "help", "this text, or the help of one command", nullptr);
  help->add_option("COMMAND", helpTopic_, "the command to explain")->type_name("");
}

// The row's distance from the start of the table is its index: 0 for init, 1 for list. A copy of a
// row will not do, since its address lies outside the table.
CommandWords& SetupCommandLine::words(const SetupCommandRow& row) {
  return *words_.at(static_cast<std::size_t>(&row - setupCommandRows().data()));
}

}  // namespace zel
