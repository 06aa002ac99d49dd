// Every write of a job fails in turn: a full disk (no inode left, or no
// block left), a read-only folder or volume, an I/O error, and a folder
// where a file is to go. Each fault is set at a chosen event of the job, on
// a real small file system: a tmpfs mounted in a private mount namespace, or
// a seccomp filter that fails every write (or read) from a point on with
// EIO. Every case checks the message, the result, that the completion
// message never comes, and which files stayed on disk, compared with a run
// without the fault: no file cut short keeps a final name, and no
// temporary file is left. Links to /dev/full (ENOSPC) or to /proc/self/mem
// (EIO) planted where the job will write next are replaced, never written
// through.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/statvfs.h>
#include <unistd.h>

#include "faults/FailingWrites.h"
#include "faults/FaultJob.h"
#include "support/JobOutput.h"
#include "support/PrivateMount.h"
#include "support/RecordFiles.h"
#include "views/SpillLimits.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

enum class Fault {
  NoInodeLeft,     // tmpfs with `leave` inodes left: creating a file or a folder fails
  NoBlockLeft,     // tmpfs with `leave` pages left: writing fails
  ReadOnlyFolder,  // `where` loses its write permission (`keep` below it stays writable)
  ReadOnlyVolume,  // the whole tmpfs remounted read-only
  DiskFull,        // `where` is a link to /dev/full
  IoError,         // `where` is a link to /proc/self/mem: writing at its offset 0 gives EIO
  FolderInTheWay,  // `where` is an empty folder: the file cannot take its name
  WritesFail,      // from the trigger on, every write to a file gives EIO (a seccomp filter)
  ReadsFail,       // from the trigger on, every read of a file gives EIO (a seccomp filter)
};

enum class Left { Same, Present, Absent };  // Same: as a run without the fault writes it

struct Kept {
  std::string path;
  Left how;
};

struct FaultCase {
  std::string name;
  bool userFile;
  Fault fault;
  std::string trigger;  // the event after which the fault is set
  int leave = 0;
  std::string where = {};
  std::string keep = {};
  int box = 0;  // the message expected; 0 when the job completes
  std::vector<Kept> kept = {};
  bool views = false;       // with the spreadsheets and photo pages
  bool merged = false;      // the record file and a copy from another door, as one job
  bool workbooks = false;   // with 20YYMM.xlsx and all.xlsx
  bool attendance = false;  // with the attendance book
  bool tinySpills = false;  // the views' tables hold two entries, so they spill at once
};

// The access record file: May 2013 with three records (photos on the first
// and third), April 2013 with two (a photo on the first). The first photo
// takes two pages of a tmpfs, every other file one.
const std::string kJob = "TIME0001";
const std::string kMay = kJob + "/201305";
const std::string kMayReport = kMay + "/201305.txt";
const std::string kMayWork = kMay + "/tmp.txt";
const std::string kMayPhotos = kMay + "/Photo";
const std::string kPhoto0 = kMayPhotos + "/20130521143000.jpg";
const std::string kPhoto2 = kMayPhotos + "/20130502081500.jpg";
const std::string kApril = kJob + "/201304";
const std::string kAprilReport = kApril + "/201304.txt";
const std::string kAprilWork = kApril + "/tmp.txt";
const std::string kPhoto3 = kApril + "/Photo/20130402080000.jpg";
const std::string kPeople = kJob + "/people";
const std::string kSpill = kJob + "/.people.spill.0-0.partial";
const std::string kPassageSpill = kJob + "/.passages.spill.0-0.partial";
const std::string kAttendanceSpill = kJob + "/.attendance.spill.0-0.partial";
const std::string kSummarySpill = kJob + "/.summaries.spill.0-0.partial";
const std::string kIndexSpill = kJob + "/.index.spill.0-0.partial";
const std::string kDaySpill = kJob + "/.days.spill.0-0.partial";
const std::string kWorkbookDaySpill = kJob + "/.workbook-days.spill.0-0.partial";
const std::string kUserJob = "USER0001";
const std::string kUserWork = kUserJob + "/tmp.txt";
const std::string kUserList = kUserJob + "/UserList.txt";

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::string AccessRecords() {
  return AccessFile({
      {"2013-05-21 14:30:00", "1", "Sato", Repeat("QUJD", 2000)},
      {"2013-05-20 09:00:00", "2", "Suzuki"},
      {"2013-05-02 08:15:00", "3", "Takahashi", Repeat("QUJD", 10)},
      {"2013-04-02 08:00:00", "4", "Tanaka", Repeat("QUJD", 10)},
      {"2013-04-01 07:00:00", "5", "Ito"},
  });
}

std::string UserRecords() {
  return UserLine("1", "Sato", "face") + "\r\n" + UserLine("2", "Suzuki", "card") + "\r\n" +
         UserLine("3", "Ito", "num&face") + "\r\n)";
}

// Events: "status 30" opens the scan; "status 33" (or "status 36" for a user
// file) comes after the free-space check and before the first write; then,
// after the k-th of the five records (k = 1..4), comes "progress 20k".
// One case a row: the table reads best as a table.
// clang-format off
const std::vector<FaultCase> kCases = {
    // No inode left: each creation in turn, in the order the job makes them.
    {"NoInode_JobFolder", false, Fault::NoInodeLeft, "status 33", 0, {}, {}, 17, {{kJob, Left::Absent}}},
    {"NoInode_MonthFolder", false, Fault::NoInodeLeft, "status 33", 1, {}, {}, 17,
     {{kJob, Left::Present}, {kMay, Left::Absent}}},
    {"NoInode_WorkFile", false, Fault::NoInodeLeft, "status 33", 2, {}, {}, 23,
     {{kMay, Left::Present}, {kMayWork, Left::Absent}}},
    {"NoInode_PhotoFolder", false, Fault::NoInodeLeft, "status 33", 3, {}, {}, 17,
     {{kMayWork, Left::Present}, {kMayPhotos, Left::Absent}}},
    {"NoInode_PhotoFile", false, Fault::NoInodeLeft, "status 33", 4, {}, {}, 25,
     {{kMayWork, Left::Present}, {kMayPhotos, Left::Present}, {kPhoto0, Left::Absent}}},
    {"NoInode_MonthlyReport", false, Fault::NoInodeLeft, "status 33", 6, {}, {}, 23,
     {{kPhoto0, Left::Same}, {kPhoto2, Left::Same}, {kMayWork, Left::Present}, {kMayReport, Left::Absent}}},
    {"NoInode_SecondWorkFile", false, Fault::NoInodeLeft, "status 33", 7, {}, {}, 23,
     {{kMayReport, Left::Same}, {kPhoto0, Left::Same}, {kPhoto2, Left::Same}, {kMayWork, Left::Absent},
      {kApril, Left::Present}, {kAprilWork, Left::Absent}}},
    {"NoInode_SecondPhotoFolder", false, Fault::NoInodeLeft, "status 33", 8, {}, {}, 17,
     {{kMayReport, Left::Same}, {kAprilWork, Left::Present}, {kApril + "/Photo", Left::Absent}}},
    {"NoInode_SecondReport", false, Fault::NoInodeLeft, "status 33", 10, {}, {}, 23,
     {{kMayReport, Left::Same}, {kPhoto3, Left::Same}, {kAprilWork, Left::Present}, {kAprilReport, Left::Absent}}},
    {"NoInode_EnoughLeft", false, Fault::NoInodeLeft, "status 33", 11},
    {"NoInode_UserJobFolder", true, Fault::NoInodeLeft, "status 36", 0, {}, {}, 17, {{kUserJob, Left::Absent}}},
    {"NoInode_UserWorkFile", true, Fault::NoInodeLeft, "status 36", 1, {}, {}, 23,
     {{kUserJob, Left::Present}, {kUserWork, Left::Absent}}},
    {"NoInode_UserList", true, Fault::NoInodeLeft, "status 36", 2, {}, {}, 23,
     {{kUserWork, Left::Present}, {kUserList, Left::Absent}}},
    {"NoInode_UserEnoughLeft", true, Fault::NoInodeLeft, "status 36", 3},

    // No block left: each write in turn. A file cut short never takes its name.
    {"NoBlock_PhotoFile", false, Fault::NoBlockLeft, "status 33", 0, {}, {}, 25,
     {{kPhoto0, Left::Absent}, {kMayWork, Left::Present}, {kMayReport, Left::Absent}}},
    {"NoBlock_PhotoFileCutShort", false, Fault::NoBlockLeft, "status 33", 1, {}, {}, 25,
     {{kMayPhotos, Left::Present}, {kPhoto0, Left::Absent}, {kPhoto2, Left::Absent}}},
    {"NoBlock_WorkFile", false, Fault::NoBlockLeft, "status 33", 3, {}, {}, 23,
     {{kPhoto0, Left::Same}, {kPhoto2, Left::Same}, {kMayWork, Left::Present}, {kMayReport, Left::Absent}}},
    {"NoBlock_MonthlyReport", false, Fault::NoBlockLeft, "status 33", 4, {}, {}, 23,
     {{kPhoto0, Left::Same}, {kPhoto2, Left::Same}, {kMayWork, Left::Present}, {kMayReport, Left::Absent},
      {kApril, Left::Absent}}},
    {"NoBlock_SecondWorkFile", false, Fault::NoBlockLeft, "status 33", 5, {}, {}, 23,
     {{kMayReport, Left::Same}, {kPhoto3, Left::Same}, {kAprilWork, Left::Present}, {kAprilReport, Left::Absent}}},
    {"NoBlock_SecondReport", false, Fault::NoBlockLeft, "status 33", 6, {}, {}, 23,
     {{kMayReport, Left::Same}, {kPhoto3, Left::Same}, {kAprilWork, Left::Present}, {kAprilReport, Left::Absent}}},
    {"NoBlock_EnoughLeft", false, Fault::NoBlockLeft, "status 33", 7},
    {"NoBlock_UserWorkFile", true, Fault::NoBlockLeft, "status 36", 0, {}, {}, 23,
     {{kUserWork, Left::Present}, {kUserList, Left::Absent}}},
    {"NoBlock_UserList", true, Fault::NoBlockLeft, "status 36", 1, {}, {}, 23,
     {{kUserWork, Left::Present}, {kUserList, Left::Absent}}},
    {"NoBlock_UserEnoughLeft", true, Fault::NoBlockLeft, "status 36", 2},

    // Read-only: the folder the next creation goes into.
    {"ReadOnly_SaveFolder", false, Fault::ReadOnlyFolder, "status 33", 0, "", {}, 17, {{kJob, Left::Absent}}},
    {"ReadOnly_PhotoFolder", false, Fault::ReadOnlyFolder, "progress 20", 0, kMayPhotos, {}, 25,
     {{kPhoto0, Left::Same}, {kPhoto2, Left::Absent}, {kMayWork, Left::Present}}},
    {"ReadOnly_MonthFolder", false, Fault::ReadOnlyFolder, "progress 40", 0, kMay, {}, 23,
     {{kPhoto0, Left::Same}, {kPhoto2, Left::Same}, {kMayWork, Left::Present}, {kMayReport, Left::Absent}}},
    {"ReadOnly_JobFolder", false, Fault::ReadOnlyFolder, "progress 40", 0, kJob, kMay, 17,
     {{kMayReport, Left::Same}, {kPhoto0, Left::Same}, {kPhoto2, Left::Same}, {kApril, Left::Absent}}},
    {"ReadOnly_SecondMonthFolder", false, Fault::ReadOnlyFolder, "progress 60", 0, kApril, {}, 23,
     {{kMayReport, Left::Same}, {kPhoto3, Left::Same}, {kAprilWork, Left::Present}, {kAprilReport, Left::Absent}}},
    {"ReadOnly_Volume", false, Fault::ReadOnlyVolume, "status 33", 0, {}, {}, 17, {{kJob, Left::Absent}}},
    {"ReadOnly_UserSaveFolder", true, Fault::ReadOnlyFolder, "status 36", 0, "", {}, 17, {{kUserJob, Left::Absent}}},

    // A link planted where the job writes next, to a full disk or to a file
    // that gives EIO: the link is replaced by the whole file, not written
    // through, and the job completes.
    {"DiskFullLink_PhotoFile", false, Fault::DiskFull, "progress 20", 0, kPhoto2},
    {"DiskFullLink_MonthlyReport", false, Fault::DiskFull, "progress 40", 0, kMayReport},
    {"IoErrorLink_PhotoFile", false, Fault::IoError, "progress 20", 0, kPhoto2},
    {"IoErrorLink_MonthlyReport", false, Fault::IoError, "progress 40", 0, kMayReport},
    {"IoErrorLink_SecondReport", false, Fault::IoError, "progress 80", 0, kAprilReport},
    // A folder in the way: the file is written, but cannot take its name.
    {"FolderInTheWay_PhotoFile", false, Fault::FolderInTheWay, "progress 20", 0, kPhoto2, {}, 25,
     {{kPhoto0, Left::Same}, {kMayWork, Left::Present}, {kPhoto2, Left::Present}}},
    {"FolderInTheWay_MonthlyReport", false, Fault::FolderInTheWay, "progress 40", 0, kMayReport, {}, 23,
     {{kPhoto0, Left::Same}, {kPhoto2, Left::Same}, {kMayWork, Left::Present}, {kApril, Left::Absent}}},
    // The optional spreadsheets and pages fail as a report does.
    {"FolderInTheWay_DaySummary", false, Fault::FolderInTheWay, "progress 20", 0, kMay + "/201305-days.csv", {}, 23,
     {{kPhoto0, Left::Same}, {kMay + "/201305.csv", Left::Same}, {kMayWork, Left::Present},
      {kMayReport, Left::Absent}}, true},
    {"FolderInTheWay_IndexPage", false, Fault::FolderInTheWay, "progress 20", 0, kJob + "/index.html", {}, 23,
     {{kMayReport, Left::Same}, {kMay + "/201305.html", Left::Same}, {kAprilReport, Left::Same},
      {kApril + "/201304-days.csv", Left::Same}}, true},
    // A person's page, and the spill file the people pages are made from:
    // the job fails, and the spill is gone either way.
    {"FolderInTheWay_PersonPage", false, Fault::FolderInTheWay, "progress 20", 0, kPeople + "/3.html", {}, 23,
     {{kMayReport, Left::Same}, {kAprilReport, Left::Same}, {kPeople + "/2.html", Left::Same},
      {kPeople + "/4.html", Left::Absent}, {kJob + "/index.html", Left::Absent}, {kSpill, Left::Absent}}, true},
    {"FolderInTheWay_Spill", false, Fault::FolderInTheWay, "progress 20", 0, kSpill, {}, 23,
     {{kMayReport, Left::Same}, {kAprilReport, Left::Same}, {kPeople + "/1.html", Left::Absent},
      {kJob + "/index.html", Left::Absent}}, true},
    // What the views spill of the people and their days: a spill that
    // cannot take its name fails the job as the file it is for would, and
    // no spill stays.
    {"FolderInTheWay_SummarySpill", false, Fault::FolderInTheWay, "progress 20", 0, kSummarySpill, {}, 23,
     {{kMayReport, Left::Same}, {kAprilReport, Left::Same}, {kPeople + "/1.html", Left::Absent},
      {kJob + "/index.html", Left::Absent}, {kSpill, Left::Absent}}, true},
    {"FolderInTheWay_IndexSpill", false, Fault::FolderInTheWay, "progress 20", 0, kIndexSpill, {}, 23,
     {{kAprilReport, Left::Same}, {kPeople + "/5.html", Left::Same}, {kJob + "/index.html", Left::Absent},
      {kSummarySpill, Left::Absent}}, true},
    {"FolderInTheWay_DaySpill", false, Fault::FolderInTheWay, "progress 20", 0, kDaySpill, {}, 23,
     {{kPhoto0, Left::Same}, {kMay + "/201305.csv", Left::Same}, {kMayWork, Left::Present},
      {kMay + "/201305-days.csv", Left::Absent}, {kMayReport, Left::Absent}}, true, false, false, false, true},
    {"FolderInTheWay_WorkbookDaySpill", false, Fault::FolderInTheWay, "progress 20", 0, kWorkbookDaySpill, {},
     23, {{kPhoto0, Left::Same}, {kMayWork, Left::Present}, {kMay + "/201305.xlsx", Left::Absent},
      {kMayReport, Left::Absent}, {kJob + "/all.xlsx", Left::Absent}}, false, false, true, false, true},
    // A workbook is written under a temporary name too: one that cannot take
    // its name fails the job and leaves no temporary file; a link in its
    // place is replaced.
    {"FolderInTheWay_MonthWorkbook", false, Fault::FolderInTheWay, "progress 20", 0, kMay + "/201305.xlsx", {},
     23, {{kPhoto0, Left::Same}, {kPhoto2, Left::Same}, {kMayWork, Left::Present}, {kMayReport, Left::Absent},
      {kJob + "/all.xlsx", Left::Absent}}, false, false, true},
    {"FolderInTheWay_JobWorkbook", false, Fault::FolderInTheWay, "progress 20", 0, kJob + "/all.xlsx", {}, 23,
     {{kMayReport, Left::Same}, {kMay + "/201305.xlsx", Left::Same}, {kAprilReport, Left::Same},
      {kApril + "/201304.xlsx", Left::Same}}, false, false, true},
    {"NoBlock_MonthWorkbook", false, Fault::NoBlockLeft, "status 33", 3, {}, {}, 23,
     {{kPhoto0, Left::Same}, {kPhoto2, Left::Same}, {kMay + "/201305.xlsx", Left::Absent},
      {kMayReport, Left::Absent}}, false, false, true},
    {"DiskFullLink_MonthWorkbook", false, Fault::DiskFull, "progress 20", 0, kMay + "/201305.xlsx", {}, 0, {},
     false, false, true},
    // The attendance book is written at the end, oldest month first: a
    // month's file that cannot take its name fails the job after the month
    // before it, and neither spill is left.
    {"FolderInTheWay_AttendanceCsv", false, Fault::FolderInTheWay, "progress 20", 0,
     kMay + "/201305-attendance.csv", {}, 23,
     {{kMayReport, Left::Same}, {kAprilReport, Left::Same}, {kApril + "/201304-attendance.csv", Left::Same},
      {kApril + "/201304-attendance.html", Left::Same}, {kPassageSpill, Left::Absent},
      {kAttendanceSpill, Left::Absent}}, false, false, false, true},
    {"FolderInTheWay_AttendanceSpill", false, Fault::FolderInTheWay, "progress 20", 0, kAttendanceSpill, {}, 23,
     {{kMayReport, Left::Same}, {kAprilReport, Left::Same}, {kApril + "/201304-attendance.csv", Left::Absent},
      {kPassageSpill, Left::Absent}}, false, false, false, true},
    // Every write from the trigger on gives EIO; the next write is the one named.
    {"IoError_FirstPhotoFile", false, Fault::WritesFail, "status 33", 0, {}, {}, 25,
     {{kPhoto0, Left::Absent}, {kMayWork, Left::Present}, {kPhoto2, Left::Absent}}},
    {"IoError_WorkFile", false, Fault::WritesFail, "progress 40", 0, {}, {}, 23,
     {{kPhoto0, Left::Same}, {kPhoto2, Left::Same}, {kMayWork, Left::Present}, {kMayReport, Left::Absent}}},
    {"IoError_UserWorkFile", true, Fault::WritesFail, "status 36", 0, {}, {}, 23,
     {{kUserWork, Left::Present}, {kUserList, Left::Absent}}},

    // Reads that fail: the record file while it is scanned or converted, the
    // work file while it is copied into the report.
    {"ReadError_RecordFileScan", false, Fault::ReadsFail, "status 30", 0, {}, {}, 13, {{kJob, Left::Absent}}},
    {"ReadError_RecordFileConversion", false, Fault::ReadsFail, "status 33", 0, {}, {}, 13,
     {{kJob, Left::Present}, {kMay, Left::Present}}},
    {"ReadError_WorkFileCopy", false, Fault::ReadsFail, "progress 40", 0, {}, {}, 23,
     {{kPhoto0, Left::Same}, {kPhoto2, Left::Same}, {kMayWork, Left::Present}, {kMayReport, Left::Absent},
      {kApril, Left::Absent}}},
    {"ReadError_UserFile", true, Fault::ReadsFail, "status 36", 0, {}, {}, 13,
     {{kUserWork, Left::Present}, {kUserList, Left::Absent}}},
    // Two files merged into one job (TIME0001-x2) meet the same faults.
    {"Merged_NoBlock_PhotoFile", false, Fault::NoBlockLeft, "status 33", 0, {}, {}, 25, {}, false, true},
    {"Merged_NoBlock_MonthlyReport", false, Fault::NoBlockLeft, "status 33", 4, {}, {}, 23, {}, false, true},
    {"Merged_NoBlock_EnoughLeft", false, Fault::NoBlockLeft, "status 33", 7, {}, {}, 0, {}, false, true},
    {"Merged_IoError_WorkFile", false, Fault::WritesFail, "progress 40", 0, {}, {}, 23, {}, false, true},
    {"Merged_ReadError_Scan", false, Fault::ReadsFail, "status 30", 0, {}, {}, 13, {}, false, true},
};
// clang-format on

bool NeedsPrivateMount(Fault fault) {
  return fault == Fault::NoInodeLeft || fault == Fault::NoBlockLeft ||
         fault == Fault::ReadOnlyFolder || fault == Fault::ReadOnlyVolume;
}

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

// Fills the volume with empty files, then removes `leave` of them.
std::string LeaveInodes(const fs::path& fill, int leave) {
  std::vector<fs::path> made;
  for (int i = 0;; ++i) {
    const fs::path path = fill / std::to_string(i);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == ENOSPC) break;
      return Errno("filling the inodes");
    }
    close(fd);
    made.push_back(path);
  }
  if (static_cast<int>(made.size()) < leave) return "fewer inodes than " + std::to_string(leave);
  for (int i = 0; i < leave; ++i) unlink(made[i].c_str());
  struct statvfs volume {};
  statvfs(fill.c_str(), &volume);
  if (volume.f_favail != static_cast<fsfilcnt_t>(leave)) {
    return std::to_string(volume.f_favail) + " inodes left, not " + std::to_string(leave);
  }
  return {};
}

// Fills the volume with one file of whole pages, then frees `leave` of them.
std::string LeavePages(const fs::path& fill, int leave) {
  const int fd = open((fill / "data").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return Errno("filling the blocks");
  static const char kPage[4096] = {};
  off_t pages = 0;
  while (write(fd, kPage, sizeof kPage) == static_cast<ssize_t>(sizeof kPage)) ++pages;
  const bool full = errno == ENOSPC;
  const bool cut = pages >= leave && ftruncate(fd, (pages - leave) * off_t{4096}) == 0;
  close(fd);
  if (!full || !cut) return Errno("filling the blocks");
  struct statvfs volume {};
  statvfs(fill.c_str(), &volume);
  if (volume.f_bavail * volume.f_frsize != static_cast<fsblkcnt_t>(leave) * 4096) {
    return std::to_string(volume.f_bavail) + " blocks left, not " + std::to_string(leave);
  }
  return {};
}

std::string LinkTo(const fs::path& path, const char* target) {
  if (symlink(target, path.c_str()) != 0) return Errno("link " + path.string());
  return {};
}

struct Places {
  fs::path record;
  std::vector<std::u16string> recordFiles;  // the file, or both of a merged job
  fs::path volume;                          // the tmpfs of a private mount
  fs::path save;
  fs::path fill;  // beside the save folder, on the same volume
};

std::string SetFault(const FaultCase& c, const Places& at) {
  switch (c.fault) {
    case Fault::NoInodeLeft: return LeaveInodes(at.fill, c.leave);
    case Fault::NoBlockLeft: return LeavePages(at.fill, c.leave);
    case Fault::ReadOnlyFolder:
      // The job holds its folders open, so a read-only mount over the
      // name would not reach it; the folder's own permission does, and
      // leaves `keep` below it as it was.
      return WithdrawWriteAccess((at.save / c.where).string());
    case Fault::ReadOnlyVolume: return RemountReadOnly(at.volume.string());
    case Fault::DiskFull: return LinkTo(at.save / c.where, "/dev/full");
    case Fault::IoError: return LinkTo(at.save / c.where, "/proc/self/mem");
    case Fault::FolderInTheWay:
      return fs::create_directory(at.save / c.where) ? std::string() : "folder " + c.where;
    case Fault::WritesFail: return FailFrom(Calls::Writes, 3);
    case Fault::ReadsFail: return FailFrom(Calls::Reads, 3);
  }
  return "unknown fault";
}

// Runs the job with the fault set at its trigger and reports what it left.
std::string RunWithFault(const FaultCase& c, const Places& at) {
  JobOutcome outcome;
  if (NeedsPrivateMount(c.fault)) {
    const std::string failed = MountTmpfs(at.volume.string(), "size=1m,nr_inodes=64");
    if (!failed.empty()) {
      outcome.setupError = failed;
      return Serialise(outcome);
    }
  }
  fs::create_directories(at.save);
  fs::create_directories(at.fill);
  // Before any thread of the job starts: each thread keeps its own.
  if (c.fault == Fault::ReadOnlyFolder) outcome.setupError = DropCapabilities();
  if (!outcome.setupError.empty()) return Serialise(outcome);
  ScriptedJob job;
  job.options.writeSpreadsheets = job.options.writePages = c.views;
  job.options.writeWorkbooks = c.workbooks;
  job.options.writeAttendance = c.attendance;
  // Progress triggers count from the conversion step on: the scan before it
  // shows progress too.
  const std::string conversion = c.userFile ? "status 36" : "status 33";
  bool converting = c.trigger.rfind("status", 0) == 0;
  bool set = false;
  job.onEvent = [&](const std::string& event) {
    converting = converting || event == conversion;
    if (set || !converting || event != c.trigger) return;
    set = true;
    outcome.setupError = SetFault(c, at);
  };
  outcome.result = job.Run(at.recordFiles, U16(at.save.string()));
  outcome.events = job.events;
  // Elsewhere the test looks at the files itself: a child that can no
  // longer read could not.
  if (NeedsPrivateMount(c.fault)) outcome.files = Snapshot(at.save);
  // The test's own clean-up, outside, must be able to empty the folder.
  if (c.fault == Fault::ReadOnlyFolder) {
    std::error_code ignored;
    fs::permissions(at.save / c.where, fs::perms::owner_write, fs::perm_options::add, ignored);
  }
  if (!set) outcome.setupError = "the event '" + c.trigger + "' never came";
  return Serialise(outcome);
}

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class WriteFault : public testing::TestWithParam<FaultCase> {};

TEST_P(WriteFault, IsReportedAndKeepsWhatWasWritten) {
  const FaultCase& c = GetParam();
  if (NeedsPrivateMount(c.fault)) {
    const std::string unavailable = PrivateMountsUnavailable();
    if (!unavailable.empty()) GTEST_SKIP() << unavailable;
  }
  // The cases count tmpfs pages of 4 KiB: the first photo takes two.
  if (c.fault == Fault::NoBlockLeft && sysconf(_SC_PAGESIZE) != 4096) {
    GTEST_SKIP() << "the pages of this system are not 4 KiB";
  }
  TempDir dir;
  Places at;
  at.record = dir / "in" / (c.userFile ? "USER0001.TXT" : "TIME0001.TXT");
  at.volume = dir / "volume";
  at.save = at.volume / "save";
  at.fill = at.volume / "fill";
  fs::create_directories(at.record.parent_path());
  fs::create_directories(at.volume);
  WriteFile(at.record, c.userFile ? UserRecords() : AccessRecords());
  at.recordFiles = {U16(at.record.string())};
  if (c.merged) {
    const fs::path door2 = dir / "door2" / at.record.filename();
    fs::create_directories(door2.parent_path());
    WriteFile(door2, c.userFile ? UserRecords() : AccessRecords());
    at.recordFiles.push_back(U16(door2.string()));
  }

  // The same limits for the reference and for the child that inherits them.
  std::optional<views::ScopedSpillLimitsForTesting> tinySpills;
  if (c.tinySpills) tinySpills.emplace(views::SpillLimits{64, 2});
  // What the job writes when nothing goes wrong.
  const fs::path referenceFolder = dir / "reference";
  fs::create_directories(referenceFolder);
  {
    // Gone before a child sets its fault: UndefinedBehaviorSanitizer checks
    // the type of an object it meets for the first time, its language object
    // as it is destroyed too, with a write(2) of its own, which a fault on
    // writes would fail. Once it has met them here, the child's job needs no
    // such write.
    ScriptedJob reference;
    reference.options.writeSpreadsheets = reference.options.writePages = c.views;
    reference.options.writeWorkbooks = c.workbooks;
    reference.options.writeAttendance = c.attendance;
    ASSERT_EQ(reference.Run(at.recordFiles, U16(referenceFolder.string())), JobResult::Completed);
  }
  const Tree expected = Snapshot(referenceFolder);

  JobOutcome outcome;
  if (NeedsPrivateMount(c.fault)) {
    const ChildResult child = RunWithPrivateMounts([&] { return RunWithFault(c, at); });
    ASSERT_TRUE(child.ran) << child.error;
    outcome = Parse(child.output);
  } else if (c.fault == Fault::WritesFail || c.fault == Fault::ReadsFail) {
    const ChildResult child = RunInChild([&] { return RunWithFault(c, at); });
    ASSERT_TRUE(child.ran) << child.error;
    outcome = Parse(child.output);
  } else {
    outcome = Parse(RunWithFault(c, at));
  }
  if (!NeedsPrivateMount(c.fault)) outcome.files = Snapshot(at.save);
  ASSERT_EQ(outcome.setupError, "");

  std::vector<std::string> boxes;
  for (const std::string& event : outcome.events) {
    if (event.rfind("box", 0) == 0) boxes.push_back(event);
  }
  ASSERT_FALSE(outcome.events.empty());
  if (c.box == 0) {
    EXPECT_EQ(outcome.result, JobResult::Completed);
    EXPECT_EQ(outcome.files, expected);
  } else {
    EXPECT_EQ(outcome.result, JobResult::Failed);
    // One error box and never the completion message.
    EXPECT_EQ(boxes, std::vector<std::string>{"box " + std::to_string(c.box) + " error"});
    EXPECT_EQ(outcome.events.back(), "done -1");
  }
  for (const Kept& kept : c.kept) {
    const auto found = outcome.files.find(kept.path);
    switch (kept.how) {
      case Left::Absent:
        EXPECT_EQ(found, outcome.files.end()) << kept.path << " should not be there";
        break;
      case Left::Present:
        EXPECT_NE(found, outcome.files.end()) << kept.path << " should have stayed";
        break;
      case Left::Same:
        ASSERT_NE(found, outcome.files.end()) << kept.path << " should have stayed";
        ASSERT_EQ(expected.count(kept.path), 1u) << kept.path;
        EXPECT_EQ(found->second, expected.at(kept.path))
            << kept.path << " differs from a run without the fault";
        break;
    }
  }
  // Whatever stands under an output's name is the whole file; nothing is
  // left under a temporary name.
  for (const auto& [path, state] : outcome.files) {
    const std::string name = fs::path(path).filename().string();
    // (A case may plant a folder under a temporary name; it is no file.)
    EXPECT_FALSE(!state.folder && IsTemporaryName(name)) << path << " was left behind";
    if (state.folder || state.link || name == "tmp.txt" || IsTemporaryName(name)) continue;
    const auto whole = expected.find(path);
    if (whole == expected.end()) {
      ADD_FAILURE() << path << " is no output of the job";
    } else {
      EXPECT_EQ(state, whole->second) << path << " has its final name but is not whole";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, WriteFault, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                           return info.param.name;
                         });

}  // namespace
