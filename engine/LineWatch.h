// What the engine looks at in a line of a record file as the line streams
// past the reader a piece at a time (platform::TextReader::NextPiece): a
// key's first occurrence and the bytes after it, a running hash. Each is
// fed the pieces in order; none holds the line, so memory does not depend
// on how long it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The first occurrence of key, also across the edges of pieces.
class KeySearch {
 public:
  explicit KeySearch(std::string_view key) : m_Key(key) {}
  void Reset();
  // The part of piece after the key's end once the key has been found
  // (empty before), so the bytes that follow the key can be taken.
  std::string_view Feed(std::string_view piece);
  bool Found() const { return m_bFound; }

 private:
  std::string_view m_Key;
  bool m_bFound = false;
  std::string m_Tail;  // the last bytes before the piece, fewer than the key's
};

// The line from the first occurrence of key on, up to keep bytes (for a
// value, also up to and with the first double quote after the key): as much
// of the line as the date digits or a value need, read from the key as from
// the line.
class KeyCapture {
 public:
  enum class Until { Keep, Quote };
  KeyCapture(std::string_view key, size_t keep, Until until = Until::Quote)
      : m_Search(key), m_Key(key), m_nKeep(keep), m_Until(until) {}
  void Reset();
  // The same, keeping up to keep bytes from now on.
  void Reset(size_t keep) {
    m_nKeep = keep;
    Reset();
  }
  void Feed(std::string_view piece);
  bool Found() const { return m_Search.Found(); }
  // Empty while the key was not found; else it begins with the key.
  std::string_view Text() const { return m_Text; }

 private:
  KeySearch m_Search;
  std::string_view m_Key;
  size_t m_nKeep;
  Until m_Until;
  bool m_bClosed = false;  // the quote after the key, or keep bytes, taken
  std::string m_Text;
};

// The xxHash (XXH3, 64 bits) of a line's bytes, the same as of the line
// held whole.
class LineHash {
 public:
  LineHash();
  ~LineHash();
  LineHash(const LineHash&) = delete;
  LineHash& operator=(const LineHash&) = delete;
  void Reset();
  // last: this piece ends the line, as far as the reader knows.
  void Feed(std::string_view piece, bool last);
  uint64_t Digest();

 private:
  struct State;
  std::unique_ptr<State> m_State;
  bool m_bStreaming = false;
  bool m_bDone = false;
  uint64_t m_nHash = 0;
};
