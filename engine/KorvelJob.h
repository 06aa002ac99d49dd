// The conversion job: its members and its steps. A front end (the dialog,
// korvel-convert, the tests' scripted host) holds one and gives it a
// JobHost, through which alone the job reaches the user interface.
#pragma once

#include <atomic>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/JobHost.h"
#include "engine/JobTally.h"
#include "engine/JobTypes.h"
#include "engine/RecordIndex.h"
#include "engine/RecordSink.h"
#include "lang/LangHolder.h"
#include "platform/JobRoom.h"
#include "platform/Paths.h"
#include "platform/TextReader.h"

namespace platform {
class TextReader;
}
class MonthsAhead;
class RecordMerge;
class RecordScan;

// One piece of a report file as a language makes it (a header, a footer or a
// line): the 256-byte buffer that every report operation fills.
struct ReportPiece {
  static constexpr int kSize = 256;
  char bytes[kSize] = {};
  // The bytes before the terminator, which every operation writes.
  size_t Size() const {
    const void* end = std::memchr(bytes, '\0', kSize);
    return end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - bytes) : kSize;
  }
};

class CKorvelJob {
 public:
  explicit CKorvelJob(JobHost& host);
  ~CKorvelJob();
  CKorvelJob(const CKorvelJob&) = delete;
  CKorvelJob& operator=(const CKorvelJob&) = delete;

  // The worker's procedure: runs the job with the host's fields and returns
  // its result after posting it. Whoever starts the job calls Arm() before
  // the worker starts, so that a stop asked before its first step is not
  // lost. The index is freed before the end is posted.
  static JobResult ConvertThread(CKorvelJob& job);

  // Marks the job as running (m_bRunning), before its worker starts.
  void Arm() { m_bRunning = 1; }
  // Break: the job stops at its next test of m_bRunning. Safe from any
  // thread, and from a signal handler.
  void Stop() { m_bRunning = 0; }
  bool IsRunning() const { return m_bRunning != 0; }

  // What the front end chose beside the fields; read when the job runs.
  void SetOptions(const JobOptions& options) { m_Options = options; }
  const JobOptions& Options() const { return m_Options; }

  // The job owns the holder, and through it the language; null before one
  // is chosen.
  void SetLanguage(std::unique_ptr<CLangHolder> holder) { m_pLang = std::move(holder); }
  const CLangHolder* LanguageHolder() const { return m_pLang.get(); }
  // The language object, or null without one.
  const CLangBase* Language() const;
  // The text of a catalogue message in the chosen language; empty without one.
  std::u16string Message(int id) const;

  // The folder that relative texts are made full against (D7); it persists
  // between jobs of one run.
  std::u16string CurrentFolder() const { return m_CurrentFolder.Get(); }
  void SetCurrentFolder(const std::u16string& folder) { m_CurrentFolder.Set(folder); }

  // Checks: true passes, false refused after a message.
  bool CheckRecordFile(const std::u16string& text, RecordFileInfo& info);
  bool CheckSaveFolder(const std::u16string& text, std::u16string& fullPath);
  bool CheckDiskSpace(const std::u16string& root, JobKind kind);

  // Work steps, for a job of one or several record files of one kind in the
  // order given: one index with each record once, one tree, one user list.
  StepResult ReadRecordData(const std::vector<std::u16string>& recordPaths);
  StepResult ConvertRecordData(const std::vector<std::u16string>& recordPaths,
                               const std::u16string& jobFolder);
  StepResult ConvertUserData(const std::vector<std::u16string>& userPaths,
                             const std::u16string& jobFolder);
  // True on success, false after a message.
  bool MakeMonthReport(const std::u16string& current, const std::u16string& next, int count,
                       MonthMode mode);

  // The index as the last scan left it (sorted once the job has sorted it);
  // empty once freed.
  std::span<const RecordIndex> Index() const {
    return {m_pIndex, m_pIndex != nullptr ? static_cast<size_t>(m_nRecords) : 0};
  }
  void FreeIndex();

  // The record files of the job being run (or run last) as the host gave them.
  const std::vector<std::u16string>& RecordFileTexts() const { return m_RecordFileTexts; }
  // The number of the record file that refused the job, or -1.
  int RefusedRecordFile() const { return m_nRefusedRecordFile; }

  // The job folder this job created, as a full path; empty until it has.
  const std::u16string& JobFolder() const { return m_JobFolder; }
  // What a front end shows once the job has completed: the page a person
  // opens first when the job wrote one (index.html), otherwise the save
  // folder as the job resolved it, which a relative text left to the
  // process's working folder would miss.
  struct OutputPlace {
    std::u16string path;
    bool page = false;
    // The save folder as resolved, shown instead when the page cannot be.
    std::u16string saveFolder;
  };
  OutputPlace OutputToShow() const;
  // What the job being run (or run last) has written so far.
  const JobTally& Tally() const { return m_Tally; }

 private:
  struct MonthPass;
  // Which file of how many a scan reads, and what merges them.
  struct ScanPart {
    int file;
    int files;
    RecordMerge* merge;  // null for a job of one file
  };

  JobHost& m_Host;
  JobOptions m_Options;
  std::unique_ptr<CLangHolder> m_pLang;
  JobKind m_bUserFile = JobKind::AccessRecords;
  RecordIndex* m_pIndex = nullptr;  // from malloc; freed with FreeIndex
  int m_nRecords = 0;
  size_t m_nIndexCapacity = 0;
  std::unique_ptr<char[]> m_WorkBuf;  // kWorkBufSize bytes
  std::atomic<int> m_bRunning{0};
  platform::CurrentFolder m_CurrentFolder;

  std::vector<std::u16string> m_RecordFileTexts;
  // The one of them that the job's latest check, read or message concerns.
  std::u16string m_RecordFileConcerned;
  int m_nRefusedRecordFile = -1;
  // S/B of the job being run; empty outside a job, where a taken name fails.
  std::u16string m_JobFolderStem;
  // The save folder of the job being run, as a full path.
  std::u16string m_SaveFolderPath;
  std::u16string m_JobFolder;
  // The job folder, held open while the job runs: everything inside it is
  // reached from this handle (D28).
  platform::JobRoom m_Room;
  // The work file just written, read back through the handle that wrote it.
  platform::TextReader m_WorkFile;
  std::u16string m_FrontPage;
  // The folder prepared ahead for the month MakeMonthReport makes next;
  // empty when it makes a new one.
  std::u16string m_PreparedFolder;
  int64_t m_StartTime = 0;  // when the job being run started, seconds since 1970
  JobTally m_Tally;

  JobResult RunJob();
  JobResult RunChecksAndSteps();
  // Every record file of the host, in order: true when all pass and are of
  // one kind (m_bUserFile), false after a message.
  bool CheckRecordFiles(std::vector<RecordFileInfo>& infos);
  JobResult RunAccessRecordSteps(const std::vector<std::u16string>& paths,
                                 const std::u16string& jobFolder, const std::u16string& root);
  JobResult RunUserFileSteps(const std::vector<std::u16string>& paths,
                             const std::u16string& jobFolder, const std::u16string& root);

  // What the steps show, through the host.
  void ShowStatus(int id) { m_Host.SetStatus(id); }
  int GetProgressPos() { return m_Host.GetProgressPos(); }
  void SetProgressPos(int pos) { m_Host.SetProgressPos(pos); }
  // Sets the bar only when the position changes.
  void UpdateProgress(int pos);
  // A box of message id for the record file concerned; systemError is the
  // system's code of the failure behind it (errno; GetLastError() on
  // Windows), or 0 when none is known.
  MessageAnswer ShowMessage(int id, MessageKind kind, std::u16string text, int systemError = 0);
  void ShowError(int id) { ShowSystemError(id, 0); }
  void ShowSystemError(int id, int systemError);
  // The piece that a report operation of the language (MakeRecordHeader and
  // the rest) makes from args; empty without a language.
  template <class... Params, class... Args>
  ReportPiece MakeReportPiece(int (CLangBase::*make)(char*, int, Params...) const,
                              const Args&... args) const {
    ReportPiece piece;
    if (const CLangBase* lang = Language()) (lang->*make)(piece.bytes, ReportPiece::kSize, args...);
    return piece;
  }
  // A work step's result as it ends: Stopped whenever m_bRunning is 0 by
  // then, whatever the step itself gave.
  StepResult EndStep(StepResult result) const {
    return m_bRunning == 0 ? StepResult::Stopped : result;
  }
  // Writes the report reportName in the current folder: header, the work
  // file's bytes, footer. Then removes the work file and goes up to the
  // parent folder. True on success; false after message 23, the work file
  // kept.
  bool WriteReportFromWorkFile(const std::u16string& reportName, const ReportPiece& header,
                               const ReportPiece& footer);
  bool GrowIndex(size_t needed);
  // The job folder's name before any number: the record file's stem, or
  // what names several.
  static std::u16string JobFolderName(const std::vector<RecordFileInfo>& infos);
  // The first free job folder name of stem S/B: S/B, or S/B-(n).
  static std::u16string NameJobFolder(const std::u16string& stem);
  // Creates the job folder named named, the first thing a conversion step
  // does on disk, and moves the job's current folder into it. Making it is
  // what takes the name: when another job has made a folder of that name
  // since the job was named, the next free name of this job's stem is taken
  // instead. The folder made is JobFolder(). False after message 17.
  bool CreateJobFolder(const std::u16string& named);

  // The bodies of the work steps, which open their files as they go and
  // return at the first failure; the files close as they go out of scope.
  StepResult ScanRecordFile(RecordScan& scan, const ScanPart& part);
  // A file's valid records, and of them those the index keeps.
  struct ScanCount {
    long long valid = 0;
    long long kept = 0;
  };
  bool StartScan(RecordScan& scan, const ScanPart& part, long long base, int& total);
  StepResult ScanRecords(RecordScan& scan, const ScanPart& part, long long base, int total,
                         ScanCount& count);
  // Message 13 with the system's error behind it, or 0.
  StepResult RecordNotLoaded(int systemError);
  StepResult WriteMonthReports(const std::vector<std::u16string>& recordPaths,
                               const std::u16string& jobFolder);
  StepResult WriteMonths(MonthPass& pass);
  // Months prepared side by side ahead of the month step, or null when
  // the job runs serially or has one month.
  std::unique_ptr<MonthsAhead> StartMonthsAhead(const std::vector<std::u16string>& recordPaths);
  bool RoomForMonthsAhead() const;
  // The month step begins month number number (named month): what was
  // prepared of it, whose folder MakeMonthReport moves into place.
  void ReachMonth(MonthPass& pass, size_t number, const std::u16string& month);
  // After a failure or a Break: what was prepared ahead of the records read
  // so far goes, so the job folder holds what the serial path leaves.
  void GiveUpMonthsAhead(MonthPass& pass);
  // The month step's pieces; true on success, false after a message.
  bool OpenMonth(MonthPass& pass, int first);
  bool CloseMonth(MonthPass& pass);
  bool WriteMonthRecord(MonthPass& pass, const RecordIndex& entry);
  bool SubmitPhoto(MonthPass& pass, platform::TextReader& recordFile, int source,
                   const std::u16string& photoFolder);
  // Commits the records read so far in report order, with wait all of
  // them; false after a message.
  bool CommitRecords(MonthPass& pass, bool wait);
  void DropPhotosFrom(MonthPass& pass, size_t first);
  bool OutputsFailed(const RecordSink& sink);
  // Makes record file number file the one the next message concerns.
  void ConcernRecordFile(int file);
  StepResult WriteUserList(const std::vector<std::u16string>& userPaths,
                           const std::u16string& jobFolder);
  bool ListUsers(const std::vector<std::u16string>& userPaths, int& users);
  // The photo writer threads a month step uses, and the months it may
  // prepare side by side.
  int PhotoWriterCount() const;
  int MonthsAheadCount() const;
};
