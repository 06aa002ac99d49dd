#include "engine/LineWatch.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

void KeySearch::Reset() {
  m_bFound = false;
  m_Tail.clear();
}

std::string_view KeySearch::Feed(std::string_view piece) {
  if (m_bFound) return piece;
  if (!m_Tail.empty()) {
    // A match that begins in the bytes before this piece ends in its first
    // bytes.
    std::string joined = m_Tail;
    joined.append(piece.substr(0, m_Key.size() - 1));
    const size_t at = joined.find(m_Key);
    if (at != std::string::npos && at < m_Tail.size()) {
      m_bFound = true;
      return piece.substr(m_Key.size() - (m_Tail.size() - at));
    }
  }
  const size_t at = piece.find(m_Key);
  if (at != std::string_view::npos) {
    m_bFound = true;
    return piece.substr(at + m_Key.size());
  }
  const size_t keep = m_Key.size() - 1;
  if (piece.size() >= keep) {
    m_Tail.assign(piece.substr(piece.size() - keep));
  } else {
    m_Tail.append(piece);
    if (m_Tail.size() > keep) m_Tail.erase(0, m_Tail.size() - keep);
  }
  return {};
}

void KeyCapture::Reset() {
  m_Search.Reset();
  m_bClosed = false;
  m_Text.clear();
}

void KeyCapture::Feed(std::string_view piece) {
  if (m_bClosed) return;
  const bool before = m_Search.Found();
  std::string_view after = m_Search.Feed(piece);
  if (!m_Search.Found()) return;
  if (!before) m_Text.assign(m_Key.substr(0, m_nKeep));
  const size_t room = m_nKeep - m_Text.size();
  const size_t quote = m_Until == Until::Quote ? after.find('"') : std::string_view::npos;
  const size_t take = quote == std::string_view::npos ? after.size() : quote + 1;
  m_Text.append(after.substr(0, std::min(take, room)));
  m_bClosed = m_Text.size() == m_nKeep || quote < room;
}

struct LineHash::State {
  XXH3_state_t state;
};

LineHash::LineHash() : m_State(std::make_unique<State>()) {}

LineHash::~LineHash() = default;

void LineHash::Reset() {
  m_bStreaming = false;
  m_bDone = false;
  m_nHash = 0;
}

void LineHash::Feed(std::string_view piece, bool last) {
  // A line that comes in one piece, as nearly all do, is hashed at once.
  if (!m_bStreaming && !m_bDone && last) {
    m_nHash = XXH3_64bits(piece.data(), piece.size());
    m_bDone = true;
    return;
  }
  if (!m_bStreaming) {
    XXH3_64bits_reset(&m_State->state);
    m_bStreaming = true;
  }
  XXH3_64bits_update(&m_State->state, piece.data(), piece.size());
}

uint64_t LineHash::Digest() {
  if (m_bDone) return m_nHash;
  if (!m_bStreaming) return XXH3_64bits(nullptr, 0);
  return XXH3_64bits_digest(&m_State->state);
}
