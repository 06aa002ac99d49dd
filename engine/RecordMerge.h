// Which records of a job of several access record files the index keeps.
// Two records are the same when their time lines are identical as read and
// their photo texts, as gathered for the photo file (without line ends), are
// identical; two records without a photo have identical photo texts. A
// record is kept as often as the file that holds it most often: inside one
// file nothing is merged. Records are found by the hash of their time line
// and every hash match is confirmed byte for byte, photo text included, so a
// collision never drops a record. Only then are photo texts read again: a
// record whose time line is new costs nothing more than its hash.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class TextReader;
}

class RecordMerge {
 public:
  // paths: the job's record files, in the order given.
  explicit RecordMerge(std::vector<std::u16string> paths);
  ~RecordMerge();
  RecordMerge(const RecordMerge&) = delete;
  RecordMerge& operator=(const RecordMerge&) = delete;

  // The key under which a record with this time line is looked up, given
  // the line's xxHash (LineHash).
  static uint64_t HashTimeLine(uint64_t lineHash);

  // Starts loading where a record of this time line is looked up, while
  // the scan reads on to the record's end.
  void Prefetch(uint64_t lineHash) const;

  enum class Verdict { Keep, Repeat, ReadFailed };
  // The valid record whose time line, hashed to lineHash, begins at offset
  // in file number file; files are decided one after the other, each in its
  // order.
  Verdict Decide(int file, uint64_t offset, bool hasPhoto, uint64_t lineHash);

  // Tests force collisions with a hash of their own, made from xxHash's;
  // null restores xxHash.
  using HashFunction = uint64_t (*)(uint64_t lineHash);
  static void SetHashForTesting(HashFunction hash);

 private:
  // 32 bytes: one for each different record of the job.
  struct Identity {
    uint64_t hash;
    uint64_t offset;  // of the first record seen, in file
    uint32_t countInFile;
    uint32_t kept;  // the most any file has held so far
    uint16_t file;
    uint16_t lastFile;  // the file that countInFile counts in
    bool hasPhoto;
  };
  static uint64_t KeyOf(uint64_t lineHash, bool hasPhoto);
  // The identity of the first record seen that equals the record at offset
  // in file, or null.
  Identity* Find(uint64_t hash, int file, uint64_t offset, bool hasPhoto, bool& readFailed);
  // Whether the record at offset in file is stored byte for byte as other,
  // as far as either identity is gathered: then the two are the same. False
  // when the stored bytes cannot tell (a line end written otherwise, a NUL,
  // a window's edge); the gathered bytes decide then.
  bool StoredAlike(int file, uint64_t offset, bool hasPhoto, const Identity& other);
  void Insert(uint32_t identity);
  void Place(uint32_t identity);
  using Readers = std::vector<std::unique_ptr<platform::TextReader>>;
  platform::TextReader* ReaderOf(Readers& readers, int file);

  std::vector<std::u16string> m_Paths;
  // Opened when first needed: for the record being decided, and for the
  // earlier records it is compared with, so both stream side by side.
  Readers m_Readers;
  Readers m_EarlierReaders;
  std::vector<Identity> m_Identities;
  // Open addressing: identity + 1 (0 when free), beside the top half of its
  // hash, so a probe past other records rarely touches their identities.
  struct Slot {
    uint32_t identity;
    uint32_t tag;
  };
  static uint32_t TagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }
  std::vector<Slot> m_Slots;
};
