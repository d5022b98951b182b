// Starts a folder's context-menu entry the way Explorer does, for the installer's test: reads
// the entry's command from the registry, puts the folder in for %V and creates the process.
// (Wine's ShellExecuteEx does not run a folder's verbs, and its HKEY_CLASSES_ROOT leaves out
// HKCU\Software\Classes, so its shell cannot be asked.)
//   shell_open KEY FOLDER   KEY under HKCU\Software\Classes, e.g. Directory\shell\Quelvar
// Prints the command line it started; exits 0 once the program is started, 1 when it is not,
// 2 on a usage error.
#include <windows.h>
// shellapi.h needs what windows.h defines.
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

int Fail(const wchar_t* what) {
  std::fwprintf(stderr, L"shell_open: %ls failed: error %lu\n", what, GetLastError());
  return 1;
}

// The command under the key, or an empty string when there is none.
std::wstring ReadCommand(const wchar_t* key) {
  const std::wstring path = std::wstring(L"Software\\Classes\\") + key + L"\\command";
  wchar_t value[4096];
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value,
                   &size) != ERROR_SUCCESS) {
    return {};
  }
  return value;
}

int RunCommand(const wchar_t* key, const wchar_t* folder) {
  std::wstring command = ReadCommand(key);
  const auto at = command.find(L"%V");
  if (at == std::wstring::npos) {
    std::fwprintf(stderr, L"shell_open: no command with %%V under %ls\n", key);
    return 1;
  }
  command.replace(at, 2, folder);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return Fail(L"CreateProcess");
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::wprintf(L"%ls\n", command.c_str());
  return 0;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc != 3) {
    std::fwprintf(stderr, L"usage: shell_open KEY FOLDER\n");
    return 2;
  }
  return RunCommand(argv[1], argv[2]);
}
