// The month step's side of the months prepared ahead: which months there
// are, what the worker takes of each, and what it gives up after a failure
// or a Break.
#include <algorithm>

#include "engine/DiskSpace.h"
#include "engine/KorvelJob.h"
#include "engine/MonthStep.h"
#include "engine/OutputNames.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/Processors.h"

namespace {

// Measured on 2, 4 and 15 processors with 24 months of 2,800 photos: the
// worker and its photo writers use about two processors, and each month
// task one more; beyond six the one disk is the limit.
constexpr int kMaxMonthsAhead = 6;
// Beside the job's own estimate: the views, and whatever else writes there.
constexpr uint64_t kClustersBeside = 4096;
constexpr uint64_t kFilesBeside = 4096;

}  // namespace

int CKorvelJob::MonthsAheadCount() const {
  if (m_Options.monthsAhead != JobOptions::kDefaultMonthsAhead) return m_Options.monthsAhead;
  // The workbooks' writing on the worker outweighs the photos (measured:
  // 3.1 s of a 3.3 s job), and the tasks' readers would take the memory
  // budget past its bound: with them the months keep the worker's path.
  if (m_Options.writeWorkbooks) return 0;
  return std::clamp(platform::UsableProcessors() - 2, 0, kMaxMonthsAhead);
}

// Work ahead takes room before the serial path would: only where the
// volume holds the job twice over can it never take the room, or the
// files, that a write of the serial path needs, so that a full disk fails
// the job where the serial path fails it.
bool CKorvelJob::RoomForMonthsAhead() const {
  platform::FreeSpace space;
  if (!platform::GetFreeSpace(m_JobFolder, space) || space.clusterSize == 0) return false;
  const uint64_t needed = EstimateRecordSpace(m_pIndex, m_nRecords, space.clusterSize);
  const uint64_t files = 4 * static_cast<uint64_t>(m_nRecords) + kFilesBeside;
  return space.freeClusters / 2 > needed / space.clusterSize + kClustersBeside &&
         space.freeFiles / 2 > files;
}

std::unique_ptr<MonthsAhead> CKorvelJob::StartMonthsAhead(
    const std::vector<std::u16string>& recordPaths) {
  const int threads = MonthsAheadCount();
  if (threads <= 0 || !RoomForMonthsAhead()) return nullptr;
  // The index is sorted newest first, so each month's entries are together.
  std::vector<MonthsAhead::Month> months;
  for (size_t i = 0; i < static_cast<size_t>(m_nRecords); ++i) {
    const std::u16string name = MonthName(m_pIndex[i]);
    if (months.empty() || months.back().name != name) months.push_back({i, 0, name});
    ++months.back().count;
  }
  if (months.size() < 2) return nullptr;
  return std::make_unique<MonthsAhead>(Index(), std::move(months), recordPaths, m_JobFolder,
                                       threads);
}

void CKorvelJob::ReachMonth(MonthPass& pass, size_t number, const std::u16string& month) {
  pass.prepared = pass.ahead != nullptr ? pass.ahead->Reach(number) : MonthsAhead::Prepared{};
  m_PreparedFolder = pass.prepared.folder;
  pass.monthFolder = platform::JoinPath(m_JobFolder, month);
  pass.monthRead = 0;
  pass.monthPhotoLines = 0;
}

void CKorvelJob::GiveUpMonthsAhead(MonthPass& pass) {
  // Months no one reached go with their tasks.
  pass.ahead.reset();
  if (!m_PreparedFolder.empty()) {
    // Prepared for a month that was never made.
    MonthsAhead::Remove(pass.prepared);
    m_PreparedFolder.clear();
    return;
  }
  if (pass.prepared.folder.empty()) return;
  // Moved into place: the photos of records not read yet go, and the Photo
  // folder too when the serial path would not have made it yet.
  const std::u16string photoFolder = platform::JoinPath(pass.monthFolder, kPhotoFolderName);
  for (const auto& [record, name] : pass.prepared.photos) {
    if (record >= pass.monthRead) platform::RemoveFile(platform::JoinPath(photoFolder, name));
  }
  if (pass.monthPhotoLines == 0) platform::RemoveFolder(photoFolder);
}
