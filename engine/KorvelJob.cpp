#include "engine/KorvelJob.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>

CKorvelJob::CKorvelJob() : m_WorkBuf(new char[kWorkBufSize]) {}

CKorvelJob::~CKorvelJob() { FreeIndex(); }

void CKorvelJob::FreeIndex() {
  std::free(m_pIndex);
  m_pIndex = nullptr;
  m_nIndexCapacity = 0;
}

std::u16string CKorvelJob::Message(int id) const {
  std::u16string text;
  if (m_pLang != nullptr && m_pLang->m_pLang != nullptr) m_pLang->m_pLang->GetString(text, id);
  return text;
}

void CKorvelJob::ShowStatus(int id) { SetStatusText(Message(id)); }

void CKorvelJob::ShowError(int id) { ShowMessageBox(Message(id), MB_ICONERROR); }

void CKorvelJob::UpdateProgress(int pos) {
  if (GetProgressPos() != pos) SetProgressPos(pos);
}

void CKorvelJob::WaitBeforeCompletion() { std::this_thread::sleep_for(std::chrono::seconds(1)); }

// Grows the index geometrically, so memory is spent only on entries found and
// an announced number far beyond the file's contents costs nothing.
bool CKorvelJob::GrowIndex(size_t needed) {
  if (needed <= m_nIndexCapacity) return true;
  constexpr size_t kMaxEntries = INT_MAX;  // m_nRecords is an int
  if (needed > kMaxEntries) return false;
  size_t capacity = std::max<size_t>({needed, m_nIndexCapacity * 2, 1024});
  capacity = std::min(capacity, kMaxEntries);
  void* grown = std::realloc(m_pIndex, capacity * sizeof(RecordIndex));
  if (grown == nullptr) return false;
  m_pIndex = static_cast<RecordIndex*>(grown);
  m_nIndexCapacity = capacity;
  return true;
}
