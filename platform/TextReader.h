// Reads a record file the way the Windows C run-time's text mode does:
// CR LF arrives as LF, a lone CR stays, 0x1A ends the file, a NUL ends the
// line's text (and a line that begins with NUL reads as the end of the file).
// Bytes are returned as they are; each byte stands for the UTF-16 unit of the
// same value. Positions are true byte offsets into the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class SeekFrom { Begin, Current, End };

class TextReader {
 public:
  TextReader() = default;
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Opens for reading; fails for a folder or a file that cannot be opened.
  bool Open(const std::u16string& path);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // One line without its LF; a line of any length comes whole.
  // False at the end of the file (or after a read error, see ReadFailed).
  bool ReadString(std::string& line);

  // Up to size bytes of text-mode content (CR LF as LF, stops at 0x1A).
  // Returns the number of bytes stored; 0 at the end.
  size_t Read(char* buffer, size_t size);

  // Offset of the next unread byte of the file.
  uint64_t GetPosition() const;
  bool Seek(int64_t offset, SeekFrom from);

  // True once a read from the file failed (as opposed to reaching its end).
  bool ReadFailed() const { return readFailed_; }

 private:
  bool Fill();                      // read the next block after the window
  bool FillAt(uint64_t offset);     // read a block that holds offset
  int PeekByte();                   // -1 at the end of the file
  void SkipToLineEnd();

  int fd_ = -1;
  std::vector<char> buffer_;
  uint64_t bufferStart_ = 0;        // file offset of buffer_[0]
  size_t bufferLength_ = 0;         // valid bytes in buffer_
  size_t cursor_ = 0;               // next byte within buffer_
  uint64_t lastSeekTarget_ = 0;
  bool endOfFile_ = false;          // 0x1A seen, or no more bytes
  bool readFailed_ = false;
};

}  // namespace platform
