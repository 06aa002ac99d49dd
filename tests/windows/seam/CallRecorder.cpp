// korvel-convert.exe with a recorder at the system-call seam, for
// tests/windows/long-path-test. At start-up it rewrites the program's import
// address table, so that every path handed to the file calls below, by the
// platform layer and by the libraries linked into the program alike (they
// call through the same table), is written to the file KORVEL_CALL_LOG names
// before the call goes on. One line per call: the call's name, the path's
// length in UTF-16 units (bytes for a narrow path) and the path in UTF-8.
// Without KORVEL_CALL_LOG the program is korvel-convert.exe unchanged.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

CRITICAL_SECTION g_Lock;
HANDLE g_Log = INVALID_HANDLE_VALUE;

void WriteLine(const char* call, size_t units, const std::string& path) {
  const std::string line = std::string(call) + '\t' + std::to_string(units) + '\t' + path + '\n';
  EnterCriticalSection(&g_Lock);
  DWORD written = 0;
  WriteFile(g_Log, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  LeaveCriticalSection(&g_Lock);
}

void Record(const char* call, const wchar_t* path) {
  if (g_Log == INVALID_HANDLE_VALUE || path == nullptr) return;
  const DWORD error = GetLastError();
  const int units = static_cast<int>(std::wcslen(path));
  std::string utf8(static_cast<size_t>(units) * 3, '\0');
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, path, units, utf8.data(),
                                        static_cast<int>(utf8.size()), nullptr, nullptr);
  utf8.resize(bytes > 0 ? static_cast<size_t>(bytes) : 0);
  WriteLine(call, static_cast<size_t>(units), utf8);
  SetLastError(error);
}

void RecordNarrow(const char* call, const char* path) {
  if (g_Log == INVALID_HANDLE_VALUE || path == nullptr) return;
  WriteLine(call, std::strlen(path), path);
}

// The original entries, called on after recording.
decltype(&CreateFileW) g_CreateFileW;
decltype(&CreateDirectoryW) g_CreateDirectoryW;
decltype(&GetFileAttributesW) g_GetFileAttributesW;
decltype(&FindFirstFileW) g_FindFirstFileW;
decltype(&MoveFileExW) g_MoveFileExW;
decltype(&DeleteFileW) g_DeleteFileW;
// The C run-time's, which reach the same calls inside msvcrt.dll, past
// this table: recorded by their own names.
int(__cdecl* g_wmkdir)(const wchar_t*);
int(__cdecl* g_wunlink)(const wchar_t*);
int(__cdecl* g_wopen)(const wchar_t*, int, int);
int(__cdecl* g_open)(const char*, int, int);
FILE*(__cdecl* g_wfopen)(const wchar_t*, const wchar_t*);
FILE*(__cdecl* g_fopen)(const char*, const char*);

HANDLE WINAPI HookCreateFileW(LPCWSTR path, DWORD access, DWORD share,
                              LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                              HANDLE from) {
  Record("CreateFileW", path);
  return g_CreateFileW(path, access, share, security, disposition, flags, from);
}
BOOL WINAPI HookCreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security) {
  Record("CreateDirectoryW", path);
  return g_CreateDirectoryW(path, security);
}
DWORD WINAPI HookGetFileAttributesW(LPCWSTR path) {
  Record("GetFileAttributesW", path);
  return g_GetFileAttributesW(path);
}
HANDLE WINAPI HookFindFirstFileW(LPCWSTR path, LPWIN32_FIND_DATAW found) {
  Record("FindFirstFileW", path);
  return g_FindFirstFileW(path, found);
}
BOOL WINAPI HookMoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags) {
  Record("MoveFileExW", from);
  Record("MoveFileExW", to);
  return g_MoveFileExW(from, to, flags);
}
BOOL WINAPI HookDeleteFileW(LPCWSTR path) {
  Record("DeleteFileW", path);
  return g_DeleteFileW(path);
}
int __cdecl Hook_wmkdir(const wchar_t* path) {
  Record("_wmkdir", path);
  return g_wmkdir(path);
}
int __cdecl Hook_wunlink(const wchar_t* path) {
  Record("_wunlink", path);
  return g_wunlink(path);
}
// The mode is passed on whether or not the flags ask for it: in registers
// on x64, as the variadic call gave it.
int __cdecl Hook_wopen(const wchar_t* path, int flags, int mode) {
  Record("_wopen", path);
  return g_wopen(path, flags, mode);
}
int __cdecl Hook_open(const char* path, int flags, int mode) {
  RecordNarrow("_open", path);
  return g_open(path, flags, mode);
}
FILE* __cdecl Hook_wfopen(const wchar_t* path, const wchar_t* mode) {
  Record("_wfopen", path);
  return g_wfopen(path, mode);
}
FILE* __cdecl Hook_fopen(const char* path, const char* mode) {
  RecordNarrow("fopen", path);
  return g_fopen(path, mode);
}

template <typename Function>
void Patch(const char* name, Function hook, Function& original) {
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       module->Name != 0; ++module) {
    const auto* names =
        reinterpret_cast<const IMAGE_THUNK_DATA*>(base + module->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) != 0) continue;
      DWORD protection = 0;
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &protection);
      if (original == nullptr) original = reinterpret_cast<Function>(slots->u1.Function);
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(hook);
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
    }
  }
}

bool Install() {
  wchar_t log[32768];
  if (GetEnvironmentVariableW(L"KORVEL_CALL_LOG", log, 32768) == 0) return false;
  g_Log = CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (g_Log == INVALID_HANDLE_VALUE) return false;
  InitializeCriticalSection(&g_Lock);
  Patch("CreateFileW", &HookCreateFileW, g_CreateFileW);
  Patch("CreateDirectoryW", &HookCreateDirectoryW, g_CreateDirectoryW);
  Patch("GetFileAttributesW", &HookGetFileAttributesW, g_GetFileAttributesW);
  Patch("FindFirstFileW", &HookFindFirstFileW, g_FindFirstFileW);
  Patch("MoveFileExW", &HookMoveFileExW, g_MoveFileExW);
  Patch("DeleteFileW", &HookDeleteFileW, g_DeleteFileW);
  Patch("_wmkdir", &Hook_wmkdir, g_wmkdir);
  Patch("_wunlink", &Hook_wunlink, g_wunlink);
  Patch("_wopen", &Hook_wopen, g_wopen);
  Patch("_open", &Hook_open, g_open);
  Patch("_wfopen", &Hook_wfopen, g_wfopen);
  Patch("fopen", &Hook_fopen, g_fopen);
  return true;
}

// Before main, and so before any path reaches a call.
const bool g_Installed = Install();

}  // namespace
