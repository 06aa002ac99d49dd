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

// What a message box of the job is for. Each front end shows the three kinds
// its own way: ui/JobMessageBox.cpp, cli/CliJob.cpp and the tests' double.
enum class MessageKind {
  Error,          // a failure: the text, the error icon and OK
  CountQuestion,  // the record count question: the warning icon, Yes and No
  Completion,     // the job's end: the text, the information icon and OK
};

// The operator's answer. Only the count question offers Yes and No; closing
// it without either counts as No.
enum class MessageAnswer { Ok, Yes, No };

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
