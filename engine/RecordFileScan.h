// The scan of one access record file into the job's index: the number its
// first line announces, an entry for each record with a valid date, and in
// a job of several files which of those an earlier file held already.
#pragma once

#include <cstdint>

#include "engine/KorvelJob.h"

class RecordMerge;
class RecordScan;
struct ScannedLine;

class CKorvelJob::RecordFileScan {
 public:
  // Which file of how many the scan reads, and what merges them.
  struct Part {
    int file;
    int files;
    RecordMerge* merge;  // null for a job of one file
  };
  // The file's entries follow those of the files scanned before it.
  RecordFileScan(CKorvelJob& job, RecordScan& scan, const Part& part);
  // Done with the index grown by the file's kept records; Failed after a
  // message or the operator's No to the count question.
  StepResult Run();

 private:
  // The file's opening and its first line, with the number it announces.
  bool Start();
  // The file's records into the index from entry m_Base on.
  StepResult ScanRecords();
  // A time line begins the next record; false after a message.
  bool BeginRecord(const ScannedLine& scanned);
  // In a merged job a record is known whole once the next one begins: only
  // then can it be told whether an earlier file holds it already.
  bool DecideCurrent();
  // Message 13 with the system's error behind it, or 0.
  StepResult RecordNotLoaded(int systemError);

  CKorvelJob& m_Job;
  RecordScan& m_Scan;
  const Part m_Part;
  const long long m_Base;  // the entries of the files before this one
  int m_Total = 0;         // as announced
  // The file's valid records, and of them those the index keeps.
  long long m_Valid = 0;
  long long m_Kept = 0;
  // The record being read: its entry, and the hash of its time line in a
  // merged job.
  bool m_HaveCurrent = false;
  bool m_CurrentValid = false;
  long long m_Current = 0;
  uint64_t m_CurrentHash = 0;
};
