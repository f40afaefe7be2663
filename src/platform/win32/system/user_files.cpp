/*
 * Finds folders through the system and the registry, and replaces a file in one step. The two
 * lookups share the trimming of separators and answer a failure with an empty string, whereas
 * ReplaceFileWith answers success with one and a failure with the reason. While writing, it keeps
 * the first error it meets, and the rename runs only when there was none.
 */
#include "platform/win32/system/user_files.h"

#include <windows.h>
// After <windows.h>, which they need.
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/runtime.h"
#include "platform/win32/system/system_error.h"
#include "platform/win32/system/wide_text.h"

namespace platform::win32 {

namespace {

constexpr wchar_t kUninstallKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Pelmorix";

std::string WithoutSeparatorAtEnd(std::string path) {
  while (!path.empty() && (path.back() == '\\' || path.back() == '/'))
    path.pop_back();
  return path;
}

}  // namespace

std::string RoamingAppDataFolder() {
  wchar_t* folder = nullptr;
  std::string path;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder) == S_OK)
    path = Narrow(folder);
  // Needed after a failure too; a null pointer is ignored.
  CoTaskMemFree(folder);
  return WithoutSeparatorAtEnd(path);
}

std::string InstalledFolder() {
  wchar_t folder[MAX_PATH] = {};
  // In bytes, not characters, as the registry counts; a value too long for the buffer makes the
  // call fail and so gives an empty result.
  DWORD size = sizeof folder;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kUninstallKey, L"InstallLocation", RRF_RT_REG_SZ, nullptr,
                   folder, &size) != ERROR_SUCCESS)
    return {};
  return WithoutSeparatorAtEnd(Narrow(folder));
}

std::string ReplaceFileWith(const std::string& path, std::string_view bytes) {
  const std::wstring target = Widen(path);
  const std::string_view directory = DirectoryPart(path);
  const std::wstring folder = directory.empty() ? L"." : Widen(directory);
  // Every folder up to it; one that is there already is no failure.
  const int made = SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
  if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS && made != ERROR_FILE_EXISTS)
    return SystemErrorReason(static_cast<DWORD>(made));
  wchar_t temporary[MAX_PATH + 1] = {};
  if (GetTempFileNameW(folder.c_str(), L"pel", 0, temporary) == 0)
    return SystemErrorReason(GetLastError());
  // GetTempFileNameW, given 0 as its number, has already created the file, so it is opened as an
  // existing one.
  const HANDLE file = CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD error = ERROR_SUCCESS;
  if (file == INVALID_HANDLE_VALUE) {
    error = GetLastError();
  } else {
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
      error = GetLastError();
    else if (written != bytes.size())
      error = ERROR_WRITE_FAULT;
    else if (!FlushFileBuffers(file))
      error = GetLastError();
    // Closed before the rename, which this unshared handle would block; a failed close is reported
    // only when no earlier error is.
    if (!CloseHandle(file) && error == ERROR_SUCCESS) error = GetLastError();
  }
  if (error == ERROR_SUCCESS &&
      !MoveFileExW(temporary, target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    error = GetLastError();
  if (error != ERROR_SUCCESS) {
    DeleteFileW(temporary);
    return SystemErrorReason(error);
  }
  return {};
}

}  // namespace platform::win32
