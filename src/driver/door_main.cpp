/*
 * Prepares the process, parses the words and either prints an answer or launches the door, whose
 * status becomes the exit status.
 */
#include <string>
#include <variant>
#include <vector>

#include "driver/door_command_line.h"
#include "driver/door_launch.h"
#include "host/process_start.h"
#include "host/terminal.h"

int main(int argc, char** argv) {
  // Before anything is opened: a closed standard output must never become ZEL.DAT.
  if (!zel::prepareProcess()) return 255;
  // With argc 0 there is no program name to skip, and starting at 1 would put the beginning past
  // the end.
  const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto parsed = zel::parseDoorCommandLine(words);
  if (const auto* usage = std::get_if<zel::DoorUsage>(&parsed)) {
    if (usage->information) {
      zel::writeStandardOutput(usage->message);
      return 0;
    }
    zel::writeStandardError(usage->message);
    return zel::kDoorUsageStatus;
  }
  return zel::launchDoor(std::get<zel::DoorRequest>(parsed));
}
