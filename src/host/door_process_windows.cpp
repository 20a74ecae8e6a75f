#include <windows.h>

#include <atomic>

#include "host/door_process.h"
#include "host/windows_text.h"

namespace zel {
namespace {

std::atomic<bool> endAsked{false};
std::atomic<bool> hangUpAsked{false};

// Closing the console window is the caller's hang-up; Ctrl-Break an end asked of
// the launcher. Both are passed on to the door; the launcher stays to record it.
BOOL WINAPI noteEndAsked(DWORD event) {
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
    hangUpAsked = true;
  if (event == CTRL_C_EVENT) return TRUE;  // the door has the console's keys
  endAsked = true;
  return TRUE;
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
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                      CREATE_SUSPENDED | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup,
                      &process)) {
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

  bool forwarded = false;
  ULONGLONG killAt = 0;
  constexpr DWORD kLook = 100;
  while (WaitForSingleObject(process.hProcess, kLook) == WAIT_TIMEOUT) {
    if (!endAsked) continue;
    if (!forwarded) {
      forwarded = true;
      GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, process.dwProcessId);
      killAt = GetTickCount64() + static_cast<ULONGLONG>(grace.count());
    } else if (GetTickCount64() >= killAt) {
      TerminateJobObject(job != nullptr ? job : process.hProcess, 1);
      if (job == nullptr) TerminateProcess(process.hProcess, 1);
    }
  }
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  SetConsoleCtrlHandler(noteEndAsked, FALSE);
  CloseHandle(process.hProcess);
  // What the door left running goes with it.
  if (job != nullptr) {
    if (forwarded) TerminateJobObject(job, 1);
    CloseHandle(job);
  }
  end.value = static_cast<int>(code);
  end.exitStatus = static_cast<int>(code);
  end.kind = hangUpAsked ? DoorEnd::Kind::kHungUp
             : forwarded ? DoorEnd::Kind::kKilled
                         : DoorEnd::Kind::kExited;
  return end;
}

}  // namespace zel
