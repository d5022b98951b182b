// The fixture helpers on Windows: the same trees as on POSIX, through the wide API, with
// backslashes in the paths the tests compare against what the window shows.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/win32/wide_path.h"
#include "tests/support/temp_tree.h"

namespace quelvar::test {
namespace {

namespace fs = std::filesystem;
using core::win32::ExtendedLengthPath;

// Throws on malformed input, so a test does not go on with a file name other than the one it
// wrote.
std::wstring Wide(const std::string& utf8) {
  std::optional<std::wstring> wide = core::win32::WidenStrict(utf8);
  if (!wide) throw std::runtime_error("not UTF-8: " + utf8);
  return *wide;
}

std::string Utf8(const std::wstring& wide) { return core::win32::NarrowStrict(wide).value(); }

// Only for paths handed to the system; the keys of ReadTree keep "/" so that the expected trees
// read the same on every system.
std::string Native(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// The Windows system category takes GetLastError codes, so this has to run before another API call
// replaces the code.
[[noreturn]] void Fail(const std::string& what) {
  throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), what);
}

// Removes `path` and everything below it, read-only entries too; `path` carries the
// extended-length prefix, so depth does not matter.
void RemoveWide(const std::wstring& path) {
  WIN32_FIND_DATAW data{};
  // When `path` is a file or does not exist, the search fails and control drops to the two
  // deletions at the end, of which only the one fitting the type can succeed.
  const HANDLE search = ::FindFirstFileW((path + L"\\*").c_str(), &data);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      if (name == L"." || name == L"..") continue;
      // The attributes are reset before deletion because Windows refuses to delete a read-only
      // file. The directory test below still works, as `data` holds the attributes the search
      // recorded before the reset.
      const std::wstring child = path + L"\\" + name;
      ::SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveWide(child);
      } else {
        ::DeleteFileW(child.c_str());
      }
    } while (::FindNextFileW(search, &data));
    ::FindClose(search);
  }
  ::RemoveDirectoryW(path.c_str());
  ::DeleteFileW(path.c_str());
}

void MakeParents(const std::string& path) {
  // Leaves the last component alone: "C:\t\a\b" creates up to "C:\t\a". Levels that already exist
  // are no error.
  fs::create_directories(fs::path(Wide(path)).parent_path());
}

void ReadTreeInto(const std::string& root, const std::string& prefix,
                  std::map<std::string, std::string>& out) {
  // `prefix` is empty only for the root call; deeper calls pass "a/b", which becomes "a\b" for the
  // system while the map keys are built from the original.
  const std::string dir = prefix.empty() ? root : root + "\\" + Native(prefix);
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(Wide(dir)))) {
    const std::string name = Utf8(entry.path().filename().wstring());
    const std::string relative = prefix.empty() ? name : prefix + "/" + name;
    if (entry.is_directory()) {
      out[relative] = "dir";
      ReadTreeInto(root, relative, out);
    } else {
      out[relative] = "file:" + ReadFile(dir + "\\" + name);
    }
  }
}

}  // namespace

TempDir::TempDir() {
  // The counter tells apart directories made within one clock tick, the process id those of test
  // programs running side by side.
  static int counter = 0;
  wchar_t base[MAX_PATH + 1];
  const DWORD length = ::GetTempPathW(MAX_PATH + 1, base);
  if (length == 0) Fail("GetTempPathW");
  // GetTempPathW returns the length without the terminating zero, so exactly that many characters
  // are taken.
  const fs::path dir = fs::path(std::wstring(base, length)) /
                       (L"quelvar-test-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                        std::to_wstring(::GetTickCount64()) + L"-" + std::to_wstring(counter++));
  fs::create_directories(dir);
  path_ = Utf8(dir.wstring());
}

TempDir::~TempDir() { RemoveTree(path_); }

std::string TempDir::operator/(const std::string& relative) const {
  return path_ + "\\" + Native(relative);
}

// Behind the "\\?\" prefix Windows does no path clean-up, so `path` has to be absolute and written
// with backslashes, as TempDir's own path is.
void RemoveTree(const std::string& path) { RemoveWide(L"\\\\?\\" + Wide(path)); }

void BuildTree(const std::string& root, std::initializer_list<std::string> items) {
  BuildTree(root, std::vector<std::string>(items));
}

void BuildTree(const std::string& root, const std::vector<std::string>& items) {
  for (const std::string& item : items) {
    // Checked before anything else, so an unsupported item stops the test instead of creating a
    // file with an odd name. Items before it in the list have been created by then.
    if (item.find("->") != std::string::npos) {
      throw std::invalid_argument("no symbolic links in the Windows fixtures: " + item);
    }
    // As "=>" contains "=", it has to be recognised before the content form; "b=>a" links b to the
    // existing a.
    if (const auto hard = item.find("=>"); hard != std::string::npos) {
      const std::string link = root + "\\" + Native(item.substr(0, hard));
      const std::string target = root + "\\" + Native(item.substr(hard + 2));
      if (!::CreateHardLinkW(Wide(link).c_str(), Wide(target).c_str(), nullptr)) Fail(link);
    } else if (item.back() == '/') {
      fs::create_directories(fs::path(Wide(root + "\\" + Native(item))));
    } else if (const auto eq = item.find('='); eq != std::string::npos) {
      const std::string file = root + "\\" + Native(item.substr(0, eq));
      MakeParents(file);
      WriteFile(file, item.substr(eq + 1));
    } else {
      const std::string file = root + "\\" + Native(item);
      MakeParents(file);
      WriteFile(file, item);
    }
  }
}

std::map<std::string, std::string> ReadTree(const std::string& root) {
  std::map<std::string, std::string> out;
  ReadTreeInto(root, "", out);
  return out;
}

std::string ReadFile(const std::string& path) {
  // Binary mode keeps "\r\n" as stored, so contents compare byte for byte; the extended-length
  // form lets deep trees be read.
  std::FILE* in = ::_wfopen(ExtendedLengthPath(Wide(path)).c_str(), L"rb");
  if (in == nullptr) throw std::runtime_error("cannot read " + path);
  std::string content;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) content.append(chunk, n);
  std::fclose(in);
  return content;
}

void WriteFile(const std::string& path, const std::string& content) {
  std::FILE* out = ::_wfopen(ExtendedLengthPath(Wide(path)).c_str(), L"wb");
  if (out == nullptr) throw std::runtime_error("cannot write " + path);
  const bool written = std::fwrite(content.data(), 1, content.size(), out) == content.size();
  // fclose comes first in the condition so that the file is closed even after a short write. It
  // also flushes the buffer, so a full disk may show only here. Empty content passes, since fwrite
  // then returns 0, equal to the size.
  if (std::fclose(out) != 0 || !written) throw std::runtime_error("cannot write " + path);
}

std::vector<std::string> Entries(const core::FileList& list) {
  std::vector<std::string> out;
  // Each entry becomes a string of its own, so the result does not depend on the list's lifetime.
  for (std::size_t i = 0; i < list.size(); ++i) out.emplace_back(list[i]);
  return out;
}

}  // namespace quelvar::test
