/*
 * Converts between byte strings and the UTF-16 of Windows, measuring each result with one call
 * before filling it with a second. Failed conversions come back as empty strings.
 */
#include "host/windows_text.h"

#include <windows.h>

namespace zel {
namespace {

constexpr UINT kCp437 = 437;

std::wstring widen(std::string_view bytes, UINT codePage, DWORD flags, bool& ok) {
  ok = true;
  // Empty input counts as success; the Windows call rejects a size of 0, which would read as
  // failure.
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
  if (length <= 0) {
    ok = false;
    return {};
  }
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), length);
  return wide;
}

}  // namespace

std::wstring wideName(std::string_view bytes) {
  bool utf8 = false;
  // Strict UTF-8 goes first, as CP437 accepts any bytes: a lone 0x81 is invalid UTF-8 and so
  // becomes ü.
  std::wstring wide = widen(bytes, CP_UTF8, MB_ERR_INVALID_CHARS, utf8);
  if (utf8) return wide;
  bool ignored = false;
  return widen(bytes, kCp437, 0, ignored);
}

std::string narrowName(std::wstring_view name) {
  if (name.empty()) return {};
  const int size = static_cast<int>(name.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, name.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, name.data(), size, bytes.data(), length, nullptr, nullptr);
  for (char& c : bytes) {
    // No multi-byte UTF-8 character contains this byte, so only real backslashes change.
    if (c == '\\') c = '/';
  }
  return bytes;
}

std::wstring wideText(std::string_view utf8) {
  bool ignored = false;
  return widen(utf8, CP_UTF8, 0, ignored);
}

}  // namespace zel
