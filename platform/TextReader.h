// Reads a record file the way the Windows C run-time's text mode does:
// CR LF arrives as LF, a lone CR stays, 0x1A ends the file, a NUL ends the
// line's text (and a line that begins with NUL reads as the end of the file).
// Bytes are returned as they are; each byte stands for the UTF-16 unit of the
// same value. Positions are true byte offsets into the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>  // kept for includers that relied on it

#include "platform/System.h"

namespace platform {

enum class SeekFrom { Begin, Current, End };

class TextReader {
 public:
  TextReader() = default;
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Opens for reading; fails for a folder or a file that cannot be opened.
  // shareRead lets other readers open the file meanwhile (see
  // sys::OpenForReading).
  bool Open(const std::u16string& path, bool shareRead = false);
  // Reads the file already open as file (opened for reading), which it now
  // owns.
  void Adopt(sys::FileHandle file);
  // True when path still names the file being read (see sys::IsFileAt);
  // false with Error() set otherwise.
  bool ReadsFileAt(const std::u16string& path);
  void Close();
  bool IsOpen() const { return file_ != sys::kNoFile; }

  // One line without its LF, whole: for lines of a known, small length
  // (BeginLine and NextPiece read one of any length).
  // False at the end of the file (or after a read error, see ReadFailed).
  bool ReadString(std::string& line);

  // A line as it streams past, so that no line need be held whole.
  // BeginLine starts the next line: false where ReadString would give no
  // line. NextPiece then gives the line's text a piece at a time, each a
  // view that holds until the next call on this reader; false once the
  // line has ended, past its LF (InLine is then false: after the piece that
  // ends a line too). Joined, the pieces are the line ReadString returns,
  // unless a read fails meanwhile (ReadFailed), which makes it no line.
  bool BeginLine();
  bool NextPiece(std::string_view& piece);
  bool InLine() const { return inLine_; }
  // The whole of the next line through visit(piece, last), last set on the
  // piece that ends it (when it is known to); what ReadString would return.
  template <typename Visit>
  bool ReadLinePieces(Visit&& visit) {
    std::string_view piece;
    if (LineInWindow(piece)) {
      if (!piece.empty()) visit(piece, true);
      return true;
    }
    if (!BeginLine()) return false;
    while (NextPiece(piece)) visit(piece, !inLine_);
    return !readFailed_;
  }
  // The first limit bytes of the next line; the rest is passed over.
  bool ReadLinePrefix(std::string& prefix, size_t limit);
  // Passes over the next line; what ReadString would return.
  bool SkipLine();

  // The same line as ReadString gives, as a view that holds until the next
  // call on this reader: photo lines, read by the million, are then not
  // copied once more on their way.
  bool ReadLineView(std::string_view& line);

  // Moves past whole lines that hold none of byte, NUL and 0x1A, to the
  // start of the first line that holds one (or of an unfinished last line):
  // a scan after the few lines with byte skips the rest at memchr's speed.
  // The lines it passes are those ReadString would return without byte.
  void SkipLinesWithout(char byte);

  // The file's bytes as stored, from offset to the end of the window that
  // holds them, as a view that holds until the next call on this reader; a
  // window is loaded at offset unless the one held has want bytes there.
  // clean: the window holds neither NUL nor 0x1A, so these bytes read as
  // text just as they are stored. Empty past the end or after a read error.
  std::string_view RawBytesAt(uint64_t offset, size_t want, bool& clean);

  // Up to size bytes of text-mode content (CR LF as LF, stops at 0x1A).
  // Returns the number of bytes stored; 0 at the end.
  size_t Read(char* buffer, size_t size);

  // Offset of the next unread byte of the file.
  uint64_t GetPosition() const;
  bool Seek(int64_t offset, SeekFrom from);
  // The file's size in bytes; 0 when it cannot be told.
  uint64_t Size();

  // True once a read from the file failed (as opposed to reaching its end).
  bool ReadFailed() const { return readFailed_; }
  // The system's error code of the failed open or read; 0 when none failed.
  int Error() const { return error_; }

 private:
  // Makes the buffer window hold position_; false at the end of the file or
  // after a read error.
  bool EnsureWindow();
  bool LoadWindow(uint64_t start, size_t size);
  // The next line, when the window holds it whole and neither NUL nor 0x1A:
  // its text as one view, read past; false, with nothing read, otherwise.
  bool LineInWindow(std::string_view& line);
  // Whether the window holds neither NUL nor 0x1A; looked at once a window.
  bool WindowClean();
  const char* Current() const { return buffer_.get() + (position_ - bufferStart_); }
  size_t Available() const { return bufferLength_ - static_cast<size_t>(position_ - bufferStart_); }

  sys::FileHandle file_ = sys::kNoFile;
  std::unique_ptr<char[]> buffer_;  // left uninitialised: it is always filled by a read first
  uint64_t bufferStart_ = 0;        // file offset of buffer_[0]
  size_t bufferLength_ = 0;         // valid bytes in buffer_
  uint64_t position_ = 0;           // file offset of the next unread byte
  bool endOfFile_ = false;          // 0x1A met; a Seek clears it
  // Whether the window holds neither NUL nor 0x1A, once asked.
  bool windowChecked_ = false;
  bool windowClean_ = false;
  std::string viewLine_;  // a line ReadLineView could not show in the window
  // The line NextPiece is giving: begun and not ended; a NUL has ended its
  // text; a CR at a window's end, which a LF may turn into the line's end.
  bool inLine_ = false;
  bool lineTextEnded_ = false;
  bool heldCarriageReturn_ = false;
  bool readFailed_ = false;
  int error_ = 0;
};

}  // namespace platform
