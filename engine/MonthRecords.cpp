// The records of the month step: each is read and its photo text gathered
// by the worker, the photo decoded and written by the photo writers, and the record committed
// in report order (its line, its photo's outcome, the sink) exactly as the
// serial path would. Whatever the worker reports is reported only once
// every record before it is committed, so messages, Break points and what a
// failure leaves on disk are the serial path's.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/AttrValue.h"
#include "engine/MonthStep.h"
#include "engine/OutputNames.h"
#include "engine/Photo.h"
#include "engine/RecordFileFormat.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace {

// Records read ahead of the oldest photo still being written; memory stays
// bounded however rare photos are.
constexpr size_t kMaxPendingRecords = 4096;

SinkRecord SinkRecordOf(const PendingRecord& record) {
  SinkRecord sink;
  sink.time = record.time;
  sink.id = record.id;
  sink.name = record.name;
  sink.photoName = record.photoName;
  sink.source = record.source;
  return sink;
}

// The values of the record's time line, from where recordFile stands: as
// much of each as the report needs, or, for the optional outputs, up to its
// closing quote.
bool ReadRecordValues(platform::TextReader& recordFile, bool whole, KeyCapture& id,
                      KeyCapture& name) {
  id.Reset(whole ? SIZE_MAX : kIdKey.size() + kIdFieldSize - 1);
  name.Reset(whole ? SIZE_MAX : kNameKey.size() + kNameFieldSize - 1);
  return recordFile.ReadLinePieces([&](std::string_view piece, bool) {
    id.Feed(piece);
    name.Feed(piece);
  });
}

}  // namespace

// The record's report line and photo; the sink gets it once both are out.
bool CKorvelJob::WriteMonthRecord(MonthPass& pass, const RecordIndex& entry) {
  if (pass.pending.size() >= kMaxPendingRecords && !CommitRecords(pass, true)) return false;
  const int source = RecordFileNumber(entry);
  platform::TextReader& recordFile = *pass.recordFiles[static_cast<size_t>(source)];
  if (!recordFile.Seek(static_cast<int64_t>(entry.offset), platform::SeekFrom::Begin) ||
      !ReadRecordValues(recordFile, pass.sink != nullptr, pass.idValue, pass.nameValue)) {
    if (!CommitRecords(pass, true)) return false;
    ConcernRecordFile(source);
    ShowSystemError(MSG_RECORD_NOT_LOADED, recordFile.Error());
    return false;
  }
  char16_t id[kIdFieldSize];
  char16_t name[kNameFieldSize];
  const std::string_view idText = pass.idValue.Text();
  const std::string_view nameText = pass.nameValue.Text();
  GetAttrValue(idText, kIdKey, kIdFieldSize, static_cast<int>(kIdKey.size()), id);
  GetAttrValue(nameText, kNameKey, kNameFieldSize, static_cast<int>(kNameKey.size()), name);
  const bool hasPhoto = entry.hasPhoto != 0;
  const ReportPiece text =
      MakeReportPiece(&CLangBase::MakeRecordLine, hasPhoto ? 1 : 0, entry.time.Digits(), id, name);

  PendingRecord record;
  record.line.assign(text.bytes, text.Size());
  record.time = entry.time;
  record.source = source;
  record.hasPhoto = hasPhoto;
  if (pass.sink != nullptr) {
    record.id = AttrValueBytes(idText, kIdKey);
    record.name = AttrValueBytes(nameText, kNameKey);
  }
  const std::u16string photoFolder = platform::JoinPath(m_CurrentFolder.Get(), kPhotoFolderName);
  if (hasPhoto) {
    record.photoName = pass.photoNames.Next(entry);
    // Written ahead of the month step, under its name.
    record.photoReady = pass.monthRead < pass.prepared.done;
    if (record.photoReady) record.photoPath = platform::JoinPath(photoFolder, record.photoName);
  }
  ++pass.monthRead;
  const bool photoReady = record.photoReady;
  pass.pending.push_back(std::move(record));
  // Its line goes out as soon as every photo before it has its name.
  if (!CommitRecords(pass, false)) return false;
  if (!hasPhoto || photoReady) return true;
  return SubmitPhoto(pass, recordFile, source, photoFolder);
}

// The photo of the record read last, from where recordFile stands, to the
// writers; its outcome comes with the record's commit.
bool CKorvelJob::SubmitPhoto(MonthPass& pass, platform::TextReader& recordFile, int source,
                             const std::u16string& photoFolder) {
  if (!platform::IsDirectory(photoFolder)) {
    if (!CommitRecords(pass, true)) return false;
    if (!platform::MakeFolder(photoFolder)) {
      ShowError(MSG_FOLDER_NOT_CREATED);
      return false;
    }
  }
  // Gathered straight into a buffer the writers hand back once done with it.
  std::vector<char> photoText = pass.photos.TakeBuffer();
  size_t length = 0;
  int systemError = 0;
  if (const PhotoText gathered = GatherPhoto(recordFile, photoText.data(), length, systemError);
      gathered != PhotoText::Gathered) {
    if (!CommitRecords(pass, true)) return false;
    ConcernRecordFile(source);
    ShowSystemError(RefusalMessage(gathered), systemError);
    return false;
  }
  PendingRecord& pending = pass.pending.back();
  pending.photoPath = platform::JoinPath(photoFolder, pending.photoName);
  pending.ticket = pass.photos.Submit(pending.photoPath, std::move(photoText), length);
  pending.photoSubmitted = true;
  return CommitRecords(pass, false);
}

// From the oldest record on, as far as the photos allow (or, with wait,
// waiting for each): its line to the work file, its photo's outcome, the
// sink. Stops at a record whose photo the worker has not handed over yet.
bool CKorvelJob::CommitRecords(MonthPass& pass, bool wait) {
  while (!pass.pending.empty()) {
    PendingRecord& record = pass.pending.front();
    if (!record.lineWritten) {
      if (!pass.work.WriteText(record.line)) {
        // The serial path would not have written this record's photo yet.
        DropPhotosFrom(pass, 0);
        ShowSystemError(MSG_WORK_FILE_NOT_OPENED, pass.work.Error());
        return false;
      }
      record.lineWritten = true;
      if (record.hasPhoto) ++pass.monthPhotoLines;
    }
    if (record.hasPhoto && !record.photoReady) {
      if (!record.photoSubmitted) return true;
      int error = 0;
      const PhotoWriters::Outcome outcome =
          wait ? pass.photos.Wait(record.ticket, error) : pass.photos.Peek(record.ticket, error);
      if (outcome == PhotoWriters::Outcome::Pending) return true;
      pass.photos.Forget(record.ticket);
      if (outcome != PhotoWriters::Outcome::Named) {
        // No later photo was named; those still being written are given up.
        pass.photos.AbandonRest();
        ConcernRecordFile(record.source);
        ShowSystemError(outcome == PhotoWriters::Outcome::Refused ? MSG_PHOTO_FORMAT_WRONG
                                                                  : MSG_PHOTO_FILE_NOT_OPENED,
                        error);
        return false;
      }
    }
    if (pass.sink != nullptr && !pass.sink->AddRecord(SinkRecordOf(record))) {
      DropPhotosFrom(pass, 1);
      return OutputsFailed(*pass.sink);
    }
    ++m_Tally.records;
    if (record.hasPhoto) ++m_Tally.photos;
    pass.pending.pop_front();
  }
  return true;
}

// After a failure that the serial path would have met before writing the
// photos of pending[first] on: those still in flight are given up, those
// already named removed.
void CKorvelJob::DropPhotosFrom(MonthPass& pass, size_t first) {
  pass.photos.AbandonRest();
  for (size_t i = first; i < pass.pending.size(); ++i) {
    const PendingRecord& record = pass.pending[i];
    int error = 0;
    if (record.photoReady || (record.photoSubmitted && pass.photos.Peek(record.ticket, error) ==
                                                           PhotoWriters::Outcome::Named)) {
      platform::RemoveFile(record.photoPath);
    }
  }
}
