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
    kHungUp,      // the caller hung up: a hang-up reached the door or the launcher, or the
                  // caller's line (a terminal or socket on standard input) went first
    kKilled,      // ended by signal `value`: on Windows the C runtime's number for the
                  // console's interrupt or a fault the door met, or 9 where the
                  // launcher ended it
    kNotStarted,  // the host refused to start it: `value` is the host's error number
  };
  Kind kind = Kind::kExited;
  int value = 0;
  // The launcher's exit status for this end: the exit status, 128 + the signal
  // (on Windows the door's own exit code, 137 where the launcher ended it), 126
  // for a program that may not be run, 127 for one that is not there.
  int exitStatus = 0;
};

// Starts `command` (its first word looked for on the PATH as a shell does) with
// this process's standard input, output and error and every descriptor or handle
// it inherited; the launcher's own files are never passed on (the host opens
// them so). On POSIX hosts the door gets a process group of its own, the
// terminal's foreground when the launcher had it, and a hang-up when the
// launcher dies; on Windows a job object (killed when its last handle, the
// launcher's, closes) ends it with the launcher, and it shares the launcher's
// console group, so that Ctrl-C and Ctrl-Break reach it. Waits for it to end: a
// hang-up (SIGHUP, the console closed) or an end asked of the launcher (SIGTERM,
// Ctrl-Break) meanwhile is passed on to the door's group (on Windows it reached
// the door itself), which `grace` later is killed, the door's children with it.
// On POSIX hosts a caller's line that goes (standard
// input a terminal that hangs up or a socket its peer closes) is a hang-up too,
// passed on as SIGHUP, also when the door saw it first and ended by itself; the
// exit status stays the door's. Never throws.
DoorEnd runDoorProgram(const std::vector<std::string>& command, std::chrono::milliseconds grace);

}  // namespace zel
