/*
 * Turns one command line into output and an exit status. The parse yields the version, a help
 * topic or a command's row; a row's run gives the status, and after a success the doors menu is
 * rewritten if the row's menuAfter names a directory. Failures thrown on the way become one line
 * on standard error and a status.
 */
#include "setup/command_line/setup_run.h"

#include <cstdint>
#include <exception>

#include "foundation/files/file_operations.h"
#include "foundation/run_error.h"
#include "host/host_file.h"
#include "host/terminal.h"
#include "setup/command_line/setup_help.h"
#include "setup/command_line/setup_request.h"
#include "setup/failure_texts.h"
#include "setup/setup_failure.h"
#include "setup/unicode_bridge.h"
#include "setup/zel_directory.h"

namespace zel {
namespace {

// The menu after a change that it shows. The change is made whatever happens
// here: a menu that cannot be written is a warning, and zel's next run tries again.
void rewriteMenuAfter(const Text& zelDirectory) {
  const Text directory = normalisedDirectory(zelDirectory);
  std::string why;
  try {
    writeStandardOutput(writeDoorsMenu(directory));
    return;
  } catch (const SetupFailure& failure) {
    why = failure.message;
  } catch (const RunError& failure) {
    why = failureMessage(failure);
  }
  // The failed write may have left files open; on success the close at the end of runSetup does
  // this.
  closeAllOpenFiles();
  writeStandardError("zel-setup: warning: the doors menu is not rewritten: " + why +
                     " (zel-setup check " + directory + " explains; zel-setup menu " + directory +
                     " writes it once mended)\n");
}

}  // namespace

int runSetup(const std::vector<std::string>& arguments) {
  int status = kSetupSucceeded;
  try {
    const ParsedSetup parsed = parseSetupArguments(arguments);
    if (parsed.version) {
      writeStandardOutput(versionText());
    } else if (parsed.row == nullptr) {
      writeStandardOutput(helpText(parsed.helpTopic));
    } else {
      status = parsed.row->run(parsed.words());
      closeAllOpenFiles();
      // A null menuAfter or an empty text both mean no rewrite: config gives the empty text when
      // it only shows a line or has --no-menu.
      const Text menuDirectory =
          parsed.row->menuAfter == nullptr ? Text() : parsed.row->menuAfter(parsed.words());
      if (status == kSetupSucceeded && !menuDirectory.empty()) rewriteMenuAfter(menuDirectory);
    }
  } catch (const SetupFailure& failure) {
    writeStandardError("zel-setup: " + shownUtf8(failure.message, terminalEncoding()) + "\n");
    status = failure.kind == SetupFailure::Kind::kUsage ? kSetupUsageError : kSetupRefused;
  } catch (const RunError& failure) {
    writeStandardError("zel-setup: " + shownUtf8(failureMessage(failure), terminalEncoding()) +
                       "\n");
    status = kSetupRefused;
  } catch (const std::exception& failure) {
    // Nothing the commands throw ends here; memory running out might.
    writeStandardError(std::string("zel-setup: ") + failure.what() + "\n");
    status = kSetupRefused;
  }
  // Needed after a catch as well, since a throw from run skips the close that follows it.
  closeAllOpenFiles();
  return status;
}

}  // namespace zel
