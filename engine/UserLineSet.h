// The user lines listed so far in a job of several user files, so that each
// identical user line is listed once, where it first appears. A line is kept
// as the hash of its bytes and where it stands, never as its text; lines
// whose hashes match are read again and compared piece by piece.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {
class TextReader;
}

class UserLineSet {
 public:
  // paths: the job's user files, in the order given.
  explicit UserLineSet(std::vector<std::u16string> paths);
  ~UserLineSet();
  UserLineSet(const UserLineSet&) = delete;
  UserLineSet& operator=(const UserLineSet&) = delete;

  // Whether the line at offset in file, whose bytes hash to hash, is listed
  // for the first time; it is then remembered. False with readFailed (and
  // error) when a file could not be read again.
  bool Insert(int file, uint64_t offset, uint64_t hash, bool& readFailed, int& error);

  // Tests force collisions with a hash of their own, made from the line's;
  // null restores it.
  using HashFunction = uint64_t (*)(uint64_t lineHash);
  static void SetHashForTesting(HashFunction hash);

 private:
  struct Place {
    uint64_t offset;
    int file;
  };
  using Readers = std::vector<std::unique_ptr<platform::TextReader>>;
  platform::TextReader* ReaderOf(Readers& readers, int file, int& error);
  bool SameLine(const Place& line, const Place& other, bool& readFailed, int& error);

  std::vector<std::u16string> m_Paths;
  std::unordered_multimap<uint64_t, Place> m_Lines;
  // Opened when first needed: one for the line being listed, one for the
  // earlier line it is compared with.
  Readers m_Readers;
  Readers m_EarlierReaders;
};
