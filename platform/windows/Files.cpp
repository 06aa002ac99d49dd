// Open, read, write and close on Windows, through the wide-character calls,
// each given the path in its extended form (SystemWidePath).
#include <algorithm>

#include "platform/System.h"
#include "platform/windows/Room.h"
#include "platform/windows/Wide.h"

namespace platform::sys {
namespace {

HANDLE ToHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }
FileHandle FromHandle(HANDLE handle) { return reinterpret_cast<FileHandle>(handle); }

// The largest piece one ReadFile or WriteFile call is given.
constexpr size_t kMaxPiece = DWORD{1} << 30;

}  // namespace

FileHandle OpenForReading(const std::u16string& path, int& error, bool shareRead) {
  const room::Place place = room::Locate(path, error);
  if (place == room::Place::Refused) return kNoFile;
  const SystemWidePath system(path);
  const wchar_t* wide = nullptr;
  if (!system.Get(wide)) {
    error = ERROR_INVALID_NAME;
    return kNoFile;
  }
  // Read-only and without sharing, as the run-time's text-mode open: it fails
  // while another program has the file open. A job of several files reads
  // one file through more than one reader, which share it for reading. A
  // folder cannot be opened so.
  // Inside a job room a link is opened as itself, and refused below.
  const DWORD flags = place == room::Place::Inside ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
  HANDLE handle = CreateFileW(wide, GENERIC_READ, shareRead ? FILE_SHARE_READ : 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = static_cast<int>(GetLastError());
    return kNoFile;
  }
  if (GetFileType(handle) != FILE_TYPE_DISK) {  // a device such as CON or a pipe
    error = ERROR_ACCESS_DENIED;
    CloseHandle(handle);
    return kNoFile;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (flags != 0 && (!GetFileInformationByHandle(handle, &information) ||
                     (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)) {
    error = ERROR_ALREADY_EXISTS;
    CloseHandle(handle);
    return kNoFile;
  }
  return FromHandle(handle);
}

namespace {

// Opens path for writing, creating it as disposition says.
FileHandle OpenForWriting(const std::u16string& path, DWORD disposition, int& error) {
  const room::Place place = room::Locate(path, error);
  if (place == room::Place::Refused) return kNoFile;
  // Inside a job room every file is new: a name taken there was taken by
  // someone else.
  if (place == room::Place::Inside) disposition = CREATE_NEW;
  const SystemWidePath system(path);
  const wchar_t* wide = nullptr;
  if (!system.Get(wide)) {
    error = ERROR_INVALID_NAME;
    return kNoFile;
  }
  // Read too: the work file is read back through this very handle.
  HANDLE handle = CreateFileW(wide, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = static_cast<int>(GetLastError());
    return kNoFile;
  }
  return FromHandle(handle);
}

}  // namespace

FileHandle CreateForWriting(const std::u16string& path, int& error) {
  return OpenForWriting(path, CREATE_ALWAYS, error);
}

FileHandle CreateUnnamedForWriting(const std::u16string&, int& error) {
  // Every file is written under a temporary name here.
  error = ERROR_NOT_SUPPORTED;
  return kNoFile;
}

bool NameFile(FileHandle, const std::u16string&, int& error) {
  error = ERROR_NOT_SUPPORTED;
  return false;
}

// Never reached: there are no files without a name here.
std::u16string OpenFileName(FileHandle) { return {}; }

FileHandle CreateNewForWriting(const std::u16string& path, int& error) {
  // CREATE_NEW fails for any existing name, a link included.
  return OpenForWriting(path, CREATE_NEW, error);
}

bool IsFileAt(FileHandle file, const std::u16string& path, int& error) {
  const SystemWidePath system(path);
  const wchar_t* wide = nullptr;
  if (!system.Get(wide)) {
    error = ERROR_INVALID_NAME;
    return false;
  }
  // The name itself, a reparse point included, not what it leads to.
  HANDLE named = CreateFileW(wide, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING,
                             FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (named == INVALID_HANDLE_VALUE) {
    error = static_cast<int>(GetLastError());
    return false;
  }
  BY_HANDLE_FILE_INFORMATION atName{};
  BY_HANDLE_FILE_INFORMATION open{};
  const bool known = GetFileInformationByHandle(named, &atName) &&
                     GetFileInformationByHandle(ToHandle(file), &open);
  if (!known) error = static_cast<int>(GetLastError());
  CloseHandle(named);
  if (!known) return false;
  if (atName.dwVolumeSerialNumber == open.dwVolumeSerialNumber &&
      atName.nFileIndexHigh == open.nFileIndexHigh && atName.nFileIndexLow == open.nFileIndexLow) {
    return true;
  }
  error = ERROR_FILE_EXISTS;
  return false;
}

bool IsNameTaken(int error) { return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS; }

bool MoveIntoPlace(const std::u16string& from, const std::u16string& to, int& error) {
  if (room::Locate(from, error) == room::Place::Refused ||
      room::Locate(to, error) == room::Place::Refused) {
    return false;
  }
  const SystemWidePath systemFrom(from);
  const SystemWidePath systemTo(to);
  const wchar_t* wideFrom = nullptr;
  const wchar_t* wideTo = nullptr;
  if (!systemFrom.Get(wideFrom) || !systemTo.Get(wideTo)) {
    error = ERROR_INVALID_NAME;
    return false;
  }
  // Creating a file over an existing one (CREATE_ALWAYS) is refused for a
  // read-only, hidden or system file; replacing it is refused the same way.
  const DWORD attributes = GetFileAttributesW(wideTo);
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                     FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    error = ERROR_ACCESS_DENIED;
    return false;
  }
  if (!MoveFileExW(wideFrom, wideTo, MOVEFILE_REPLACE_EXISTING)) {
    error = static_cast<int>(GetLastError());
    return false;
  }
  return true;
}

unsigned long ProcessNumber() { return GetCurrentProcessId(); }

int64_t ReadAt(FileHandle file, char* buffer, size_t size, uint64_t offset, int& error) {
  size_t done = 0;
  while (done < size) {
    OVERLAPPED at{};
    const uint64_t position = offset + done;
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD got = 0;
    const DWORD piece = static_cast<DWORD>(std::min(size - done, kMaxPiece));
    if (!ReadFile(ToHandle(file), buffer + done, piece, &got, &at)) {
      const DWORD code = GetLastError();
      if (code == ERROR_HANDLE_EOF) break;
      error = static_cast<int>(code);
      return -1;
    }
    if (got == 0) break;
    done += got;
  }
  return static_cast<int64_t>(done);
}

bool WriteAll(FileHandle file, const char* data, size_t size, int& error) {
  while (size > 0) {
    DWORD done = 0;
    const DWORD piece = static_cast<DWORD>(std::min(size, kMaxPiece));
    if (!WriteFile(ToHandle(file), data, piece, &done, nullptr)) {
      error = static_cast<int>(GetLastError());
      return false;
    }
    if (done == 0) {
      error = ERROR_WRITE_FAULT;
      return false;
    }
    data += done;
    size -= done;
  }
  return true;
}

bool FileSize(FileHandle file, uint64_t& size, int& error) {
  LARGE_INTEGER value{};
  if (!GetFileSizeEx(ToHandle(file), &value)) {
    error = static_cast<int>(GetLastError());
    return false;
  }
  size = static_cast<uint64_t>(value.QuadPart);
  return true;
}

FileHandle DuplicateFile(FileHandle file, int& error) {
  HANDLE second = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), ToHandle(file), GetCurrentProcess(), &second, 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    error = static_cast<int>(GetLastError());
    return kNoFile;
  }
  return FromHandle(second);
}

bool CloseFile(FileHandle file, int& error) {
  if (!CloseHandle(ToHandle(file))) {
    error = static_cast<int>(GetLastError());
    return false;
  }
  return true;
}

}  // namespace platform::sys
