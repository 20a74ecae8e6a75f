/*
 * Starts a program through CreateProcessW with its output and error directed to two temporary
 * files, waits for it to end and reads them back through the handles the parent kept. Strings are
 * taken as UTF-8 and widened first; the arguments are quoted into one command line and the
 * environment is packed into one block, the forms the call accepts. A program that cannot be
 * started is reported in the result, while failing to create the output files throws.
 */
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "support/program_run.h"

namespace zel::testing {
namespace {

// Five attempts have four pauses of 50 ms between them, so a refused start costs about 200 ms of
// waiting.
constexpr int kStartAttempts = 5;
constexpr DWORD kStartPauseMilliseconds = 50;

std::wstring wide(const std::string& text) {
  // MultiByteToWideChar treats a zero length as an error, so empty text never reaches it. The
  // first call below only measures; the second fills the buffer.
  if (text.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring result(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                      length);
  return result;
}

// One argument as the C runtime of the child splits it again.
void appendQuoted(std::wstring& line, const std::wstring& argument) {
  // An empty argument is quoted too, or it would vanish from the command line.
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
    line += argument;
    return;
  }
  line += L'"';
  // Backslashes are counted and held back, because their meaning depends on what follows: they are
  // literal before an ordinary character but act as escapes before a quote.
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // One backslash before a quote becomes 1 * 2 + 1 = 3: two stand for the backslash itself, the
    // third escapes the quote.
    if (c == L'"')
      line.append(backslashes * 2 + 1, L'\\');
    else
      line.append(backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

// The inherited environment with the added entries in front of it, so that
// they win.
std::wstring environmentBlock(const std::vector<std::string>& added) {
  std::wstring block;
  for (const std::string& entry : added) {
    block += wide(entry);
    block += L'\0';
  }
  wchar_t* inherited = GetEnvironmentStringsW();
  // Each entry ends in a NUL and an empty entry ends the block, hence the step of length + 1.
  for (const wchar_t* entry = inherited; *entry != L'\0'; entry += wcslen(entry) + 1) {
    block += entry;
    block += L'\0';
  }
  FreeEnvironmentStringsW(inherited);
  block += L'\0';
  return block;
}

HANDLE inheritableFile(const std::wstring& path, DWORD access, DWORD disposition) {
  // TRUE makes the handle inheritable, which the child needs in order to use it as a standard
  // stream.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     &inherit, disposition, FILE_ATTRIBUTE_TEMPORARY, nullptr);
}

std::string readAll(HANDLE file) {
  // The child wrote through the same file object, so the pointer stands after its output until it
  // is moved back.
  SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  return bytes;
}

}  // namespace

std::string builtProgram(const std::string& name) {
  const char* directory = std::getenv("ZEL_BINARY_DIR");
  return std::string(directory != nullptr ? directory : ".") + "/" + name + ".exe";
}

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory,
                         const std::vector<std::string>& environment,
                         const std::vector<int>& closed) {
  const std::filesystem::path temporary = std::filesystem::temp_directory_path();
  // The process id keeps parallel test processes apart, and the atomic increment keeps threads
  // within one process apart.
  static long counter = 0;
  const std::wstring stem = (temporary / ("zel-run-" + std::to_string(GetCurrentProcessId()) + "-" +
                                          std::to_string(InterlockedIncrement(&counter))))
                                .wstring();
  HANDLE input = inheritableFile(L"NUL", GENERIC_READ, OPEN_EXISTING);
  HANDLE output = inheritableFile(stem + L".out", GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE error = inheritableFile(stem + L".err", GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
  if (output == INVALID_HANDLE_VALUE || error == INVALID_HANDLE_VALUE) {
    throw std::runtime_error("cannot create the output files");
  }

  std::wstring line;
  appendQuoted(line, wide(program));
  for (const std::string& argument : arguments) {
    line += L' ';
    appendQuoted(line, wide(argument));
  }
  std::wstring block = environmentBlock(environment);
  const std::wstring directory = wide(workingDirectory);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = error;
  // A closed stream is one the program has no handle for.
  for (const int descriptor : closed) {
    if (descriptor == 0) startup.hStdInput = INVALID_HANDLE_VALUE;
    if (descriptor == 1) startup.hStdOutput = INVALID_HANDLE_VALUE;
    if (descriptor == 2) startup.hStdError = INVALID_HANDLE_VALUE;
  }
  PROCESS_INFORMATION process{};
  // Wine may refuse a process now and then while many start at once; the program
  // never ran then, and is started again.
  BOOL started = FALSE;
  DWORD refusal = 0;
  for (int attempt = 0; attempt < kStartAttempts && !started; ++attempt) {
    if (attempt > 0) Sleep(kStartPauseMilliseconds);
    // CreateProcessW may modify the command line in place, so it gets the writable buffer of
    // `line`. The TRUE lets the child inherit the handles.
    started = CreateProcessW(wide(program).c_str(), line.data(), nullptr, nullptr, TRUE,
                             CREATE_UNICODE_ENVIRONMENT, block.data(),
                             directory.empty() ? nullptr : directory.c_str(), &startup, &process);
    if (!started) refusal = GetLastError();
  }
  ProgramResult result;
  if (started) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    // Status values with the top bit set turn negative: 0xC0000005 becomes -1073741819.
    result.exitStatus = static_cast<int>(status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  result.standardOutput = readAll(output);
  result.standardError = readAll(error);
  // The same status the POSIX form gives when execve fails, with the last refusal's error code
  // added to the error text.
  if (!started) {
    result.exitStatus = 127;
    result.standardError += "CreateProcessW failed with error " + std::to_string(refusal);
  }
  CloseHandle(input);
  CloseHandle(output);
  CloseHandle(error);
  DeleteFileW((stem + L".out").c_str());
  DeleteFileW((stem + L".err").c_str());
  return result;
}

}  // namespace zel::testing
