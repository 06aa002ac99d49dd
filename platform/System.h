// What each system gives the portable parts of the platform layer. The
// functions are implemented once in platform/posix/ and once in
// platform/windows/; the build compiles one of the two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::sys {

// A file descriptor on POSIX, a HANDLE on Windows; -1 is "no file" on both.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// Every failing call stores the system's error code (errno, or
// GetLastError() on Windows) in error, taken at once so nothing clobbers it.

// Opens an existing regular file for reading; a folder, a device or a FIFO
// is refused. Where files are locked on open (Windows), it is opened without
// sharing, as the run-time's text mode does, unless shareRead lets other
// readers open it too.
FileHandle OpenForReading(const std::u16string& path, int& error, bool shareRead = false);
// Creates a file for writing, or empties an existing one.
FileHandle CreateForWriting(const std::u16string& path, int& error);
// Creates a file without a name in folder, for writing; it vanishes when
// closed unless NameFile() gave it one. kNoFile where the system or the
// file system cannot: the caller names a temporary file instead.
FileHandle CreateUnnamedForWriting(const std::u16string& folder, int& error);
// Gives an open file made by CreateUnnamedForWriting the name path, in its
// folder; fails with the name-taken error when anything of that name exists.
bool NameFile(FileHandle file, const std::u16string& path, int& error);
// A name by which a library that opens files by name reaches a file made by
// CreateUnnamedForWriting while it is open (/proc/self/fd/N).
std::u16string OpenFileName(FileHandle file);
// Creates a new file for writing; fails when anything of that name exists,
// a link included, so nothing is ever written through a name planted there.
FileHandle CreateNewForWriting(const std::u16string& path, int& error);
// True when the name path leads, without a link, to the open file itself;
// false, with the name-taken error, when something else took the name
// since, or with the system's error when it cannot be looked at.
bool IsFileAt(FileHandle file, const std::u16string& path, int& error);
// True for the error of a creation that failed because the name is taken.
bool IsNameTaken(int error);
// Gives the file named from the name to, in the same folder, replacing a
// file of that name just as creating it anew would have.
bool MoveIntoPlace(const std::u16string& from, const std::u16string& to, int& error);
// This process's number, which keeps its temporary names apart from those
// of other processes.
unsigned long ProcessNumber();
// Reads size bytes from offset; fewer only at the end of the file.
// Returns the count, or -1 on a read error.
int64_t ReadAt(FileHandle file, char* buffer, size_t size, uint64_t offset, int& error);
// Writes all of data; false on an error.
bool WriteAll(FileHandle file, const char* data, size_t size, int& error);
bool FileSize(FileHandle file, uint64_t& size, int& error);
// A second handle of the open file, with its access and its own lifetime;
// kNoFile on a failure.
FileHandle DuplicateFile(FileHandle file, int& error);
// Closes; false when the close reported an error (a delayed write error).
bool CloseFile(FileHandle file, int& error);

// Paths.
bool IsSeparator(char16_t unit);
char16_t Separator();
// Length of the drive part ("C:") that begins path; 0 where there is none.
size_t DriveLength(std::u16string_view path);
// text made absolute against base and normalised; no length limit.
std::u16string Normalise(const std::u16string& text, const std::u16string& base);
// A folder as the current folder holds it: no trailing separator but at a root.
std::u16string WithoutTrailingSeparator(std::u16string folder);
std::u16string WorkingDirectory();

// CP932: converts a run of units U+0100 and above into out[*written,
// capacity) as far as whole characters fit, each unit that CP932 has no
// code for becoming '?'. Advances *written and returns the units consumed.
size_t ConvertToCp932(std::u16string_view run, char* out, size_t capacity, size_t* written);
// CP932: the unit of the two-byte character lead, trail; 0 when CP932 has
// none.
char16_t DecodeCp932Pair(unsigned char lead, unsigned char trail);

}  // namespace platform::sys
