// Values shared by the job and the user interfaces that run it.
#pragma once

#include <string>

// Job result codes.
inline constexpr int JOB_COMPLETED = 0;
inline constexpr int JOB_FAILED = -1;
inline constexpr int JOB_STOPPED = -2;

// Work step results.
inline constexpr int STEP_DONE = 0;
inline constexpr int STEP_FAILED = 1;
inline constexpr int STEP_STOPPED = 2;

// Message box types and answers, with their Windows values.
inline constexpr unsigned MB_OK = 0x00;
inline constexpr unsigned MB_YESNO = 0x04;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Modes of MakeMonthReport.
inline constexpr int MONTH_START = 0;
inline constexpr int MONTH_CHANGE = 1;
inline constexpr int MONTH_END = 2;

// Limits carried over from the Windows program.
inline constexpr size_t kWorkBufSize = 0x20000;
inline constexpr size_t kJobPathLimit = 250;  // save folder + base name

// The accepted record file.
struct RecordFileInfo {
  std::u16string path;
  std::u16string drive;
  std::u16string dir;
  std::u16string fname;
  std::u16string ext;
};
