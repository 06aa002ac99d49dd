// Values shared by the job and the user interfaces that run it.
#pragma once

#include <string>

// How a job ended, as it is posted to the front end. The numbers are the
// ones the dialog was posted: 0, -1 and -2.
enum class JobResult : int {
  Completed = 0,
  Failed = -1,
  Stopped = -2,
};

// How a work step ended.
enum class StepResult : int {
  Done = 0,
  Failed = 1,
  Stopped = 2,
};

// Which kind of record file a job converts.
enum class JobKind : int {
  AccessRecords = 0,  // TIMEnnnn.TXT: monthly reports and photos
  UserFile = 1,       // USERnnnn.TXT: the user list
};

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

// A message box as the job asks for it: everything a front end needs to
// show it, so none has to work out afterwards what the text was about.
struct JobMessage {
  int id = 0;  // the catalogue message (the count question's first part)
  MessageKind kind = MessageKind::Error;
  std::u16string text;  // as the job's language renders it
  int systemError = 0;  // errno (GetLastError() on Windows) behind it, or 0
  // The record file of the field that the message is about, as given;
  // empty when it concerns none.
  std::u16string recordFile;
};

// Where MakeMonthReport stands in the walk through the sorted index.
enum class MonthMode : int {
  Start = 0,   // the first month begins
  Change = 1,  // one month ends and the next begins
  End = 2,     // the last month ends
};

// What a front end may choose beside the two fields.
struct JobOptions {
  // 20YYMM.csv and 20YYMM-days.csv beside each monthly report.
  bool writeSpreadsheets = false;
  // The photo pages 20YYMM.html with index.html and the people pages.
  bool writePages = false;
  // 20YYMM.xlsx and all.xlsx.
  bool writeWorkbooks = false;
  // The attendance book (views/AttendanceBook.h), and the hours without a
  // passage after which it begins a person's next working period.
  bool writeAttendance = false;
  int periodGapHours = 6;
  // Threads that write photos beside the worker: kDefaultPhotoWriters for
  // one per processor beyond the first (at least one, at most a few), 0 for
  // the serial path, where the worker does everything itself.
  int photoWriters = kDefaultPhotoWriters;
  // A merged job reads its files' next lines ahead on a thread of its own.
  bool readAhead = true;
  // Threads that prepare later months side by side while the worker writes
  // one: kDefaultMonthsAhead for as many as the processors suit, 0 for none.
  int monthsAhead = kDefaultMonthsAhead;

  static constexpr int kDefaultPhotoWriters = -1;
  static constexpr int kDefaultMonthsAhead = -1;

  // As many photo writers; none is the serial path, where nothing else
  // runs beside the worker: no read-ahead, no month prepared ahead.
  void SetWriters(int writers) {
    photoWriters = writers;
    readAhead = writers > 0;
    if (writers == 0) monthsAhead = 0;
  }
};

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
