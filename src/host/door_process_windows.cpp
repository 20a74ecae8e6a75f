#include <windows.h>

#include <atomic>
#include <csignal>

#include "host/door_process.h"
#include "host/windows_text.h"

namespace zel {
namespace {

std::atomic<bool> endAsked{false};
std::atomic<bool> hangUpAsked{false};

// The door shares the launcher's console and process group, so every console
// event that reaches the launcher reaches the door too: Ctrl-C and Ctrl-Break
// are the door's to take, and the launcher stays to record how it ended. Closing
// the console window is the caller's hang-up and Ctrl-Break an end asked: the
// door has the grace to leave before it is ended.
BOOL WINAPI noteEndAsked(DWORD event) {
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
    hangUpAsked = true;
  if (event == CTRL_C_EVENT) return TRUE;  // a key of the door's
  endAsked = true;
  return TRUE;
}

// A door ended after its grace goes with the status a POSIX launcher gives one
// killed so (128 + SIGKILL's 9), and is recorded as killed by 9.
constexpr int kKillSignal = 9;
constexpr UINT kKilledStatus = 128 + kKillSignal;

// The ends Windows gives a program instead of a signal, as its C runtime names
// them: the console's interrupt and the faults.
struct StatusSignal {
  DWORD status;
  int signal;
};
constexpr StatusSignal kSignalEnds[] = {
    {STATUS_CONTROL_C_EXIT, SIGINT},         {STATUS_ACCESS_VIOLATION, SIGSEGV},
    {STATUS_STACK_OVERFLOW, SIGSEGV},        {STATUS_ILLEGAL_INSTRUCTION, SIGILL},
    {STATUS_PRIVILEGED_INSTRUCTION, SIGILL}, {STATUS_INTEGER_DIVIDE_BY_ZERO, SIGFPE},
    {STATUS_FLOAT_DIVIDE_BY_ZERO, SIGFPE},   {STATUS_FLOAT_INVALID_OPERATION, SIGFPE},
    {STATUS_FLOAT_OVERFLOW, SIGFPE},         {STATUS_FLOAT_UNDERFLOW, SIGFPE},
};

int signalOf(DWORD code) {
  for (const StatusSignal& end : kSignalEnds)
    if (end.status == code) return end.signal;
  return 0;
}

// One word as the Windows C runtime takes a command line apart again.
std::wstring quoted(const std::wstring& word) {
  if (!word.empty() && word.find_first_of(L" \t\"") == std::wstring::npos) return word;
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  out += L'"';
  return out;
}

}  // namespace

DoorEnd runDoorProgram(const std::vector<std::string>& command, std::chrono::milliseconds grace) {
  DoorEnd end;
  end.kind = DoorEnd::Kind::kNotStarted;
  end.exitStatus = 127;
  end.value = ERROR_FILE_NOT_FOUND;
  if (command.empty()) return end;
  std::wstring line;
  for (const std::string& word : command) {
    if (!line.empty()) line += L' ';
    line += quoted(wideName(word));
  }

  // A job that ends with its last handle, the launcher's: the door never
  // outlives a launcher that was killed.
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job != nullptr) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    SetHandleInformation(job, HANDLE_FLAG_INHERIT, 0);
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                      nullptr, &startup, &process)) {
    const DWORD error = GetLastError();
    end.value = static_cast<int>(error);
    end.exitStatus = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 127 : 126;
    if (job != nullptr) CloseHandle(job);
    return end;
  }
  if (job != nullptr) AssignProcessToJobObject(job, process.hProcess);
  endAsked = false;
  hangUpAsked = false;
  SetConsoleCtrlHandler(noteEndAsked, TRUE);
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);

  bool asked = false;
  bool terminated = false;
  ULONGLONG killAt = 0;
  constexpr DWORD kLook = 100;
  while (WaitForSingleObject(process.hProcess, kLook) == WAIT_TIMEOUT) {
    if (!endAsked) continue;
    if (!asked) {
      asked = true;
      killAt = GetTickCount64() + static_cast<ULONGLONG>(grace.count());
    } else if (GetTickCount64() >= killAt && !terminated) {
      terminated = true;
      if (job == nullptr || !TerminateJobObject(job, kKilledStatus))
        TerminateProcess(process.hProcess, kKilledStatus);
    }
  }
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  SetConsoleCtrlHandler(noteEndAsked, FALSE);
  CloseHandle(process.hProcess);
  // What the door left running goes with it on an end asked.
  if (job != nullptr) {
    if (asked) TerminateJobObject(job, kKilledStatus);
    CloseHandle(job);
  }
  end.exitStatus = static_cast<int>(code);
  end.value = static_cast<int>(code);
  end.kind = DoorEnd::Kind::kExited;
  if (const int signal = terminated ? kKillSignal : signalOf(code); signal != 0) {
    end.kind = DoorEnd::Kind::kKilled;
    end.value = signal;
  }
  if (hangUpAsked) end.kind = DoorEnd::Kind::kHungUp;
  return end;
}

}  // namespace zel
