// The door's own program, started by the launcher with the caller's connection
// and waited for. door_process.cpp is the POSIX form, door_process_windows.cpp
// the Windows one.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace zel {

// How the door's program ended.
struct DoorEnd {
  enum class Kind {
    kExited,      // `value` is its exit status
    kHungUp,      // the caller hung up: a hang-up reached the door or the launcher
    kKilled,      // ended by signal `value` (POSIX) or by the launcher's own end
    kNotStarted,  // the host refused to start it: `value` is the host's error number
  };
  Kind kind = Kind::kExited;
  int value = 0;
  // The launcher's exit status for this end: the exit status, 128 + the signal,
  // 126 for a program that may not be run, 127 for one that is not there.
  int exitStatus = 0;
};

// Starts `command` (its first word looked for on the PATH as a shell does) with
// this process's standard input, output and error and every descriptor or handle
// it inherited; the launcher's own files are never passed on (the host opens
// them so). On POSIX hosts the door gets a process group of its own, the
// terminal's foreground when the launcher had it, and a hang-up when the
// launcher dies; on Windows a job object ends it with the launcher. Waits for it
// to end: a hang-up (SIGHUP) or an end asked of the launcher (SIGTERM, Ctrl-Break)
// meanwhile is passed on to the door's group, which `grace` later is killed, the
// door's children with it. Never throws.
DoorEnd runDoorProgram(const std::vector<std::string>& command, std::chrono::milliseconds grace);

}  // namespace zel
