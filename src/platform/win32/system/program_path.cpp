// The program's own file and name on Windows: GetModuleFileNameW, as UTF-8.
#include <windows.h>

#include <string>

#include "platform/runtime.h"
#include "platform/win32/system/wide_text.h"

namespace platform {

namespace {

// Folds only `text`, and only A to Z, so `end` must be in lower case: "A.SCR" ends with ".scr".
bool EndsWithNoCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i) {
    char c = text[text.size() - end.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != end[i]) return false;
  }
  return true;
}

}  // namespace

std::string ProgramPath() {
  // Long paths may exceed MAX_PATH; the call says so by filling the buffer.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      return win32::Narrow(path);
    }
    // Doubling from 260 goes 520, 1040 and on to 33280, the first size past this bound; a path
    // still cut there gives an empty result.
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

std::string ProgramName() {
  const std::string path = ProgramPath();
  std::string name(path.substr(DirectoryPart(path).size()));
  // In this order "a.scr.exe" loses both endings, but "a.exe.scr" only the last.
  for (const std::string_view extension : {".exe", ".scr"}) {
    if (EndsWithNoCase(name, extension)) name.resize(name.size() - extension.size());
  }
  // Empty when the path could not be had, or the file's name is an extension alone.
  return name.empty() ? "pelmorix" : name;
}

// Keeps the separator, so that its length is where the file's name starts: "C:\x\a.exe" gives
// "C:\x\".
std::string_view DirectoryPart(std::string_view path) {
  const size_t separator = path.find_last_of("\\/");
  return separator == std::string_view::npos ? std::string_view{} : path.substr(0, separator + 1);
}

}  // namespace platform
