// Decoding of a record's photo text into the bytes of its JPEG file.
#pragma once

#include <cstddef>
#include <string>

namespace platform {
class TextReader;
}

// How the gathering of a photo text ended.
enum class PhotoText {
  Gathered,
  Unreadable,  // the file ended, or a read failed, before the closing quote
  TooLong,     // the text would not fit the work buffer
};
// The message that refuses a text so gathered: 13 or 24.
int RefusalMessage(PhotoText outcome);

// Gathers a photo text from where recordFile stands, just past its key:
// the first 255 characters of each line, joined up to and with the first
// line that holds a double quote, into text (the work buffer, kWorkBufSize
// bytes). The text with its closing quote must leave room for a terminator.
// Once Gathered, length is the number of characters before the closing quote.
PhotoText GatherPhotoText(platform::TextReader& recordFile, char* text, size_t& length);
// The same from the start of the key, where a record's photo line begins;
// systemError is the system's code of a failed read, or 0.
PhotoText GatherPhoto(platform::TextReader& recordFile, char* text, size_t& length,
                      int& systemError);

// Of each line of a photo text only this many characters count: each line
// passed through a 256-byte buffer.
inline constexpr size_t kPhotoLineLimit = 255;

// Every group of four characters gives three bytes; '=' counts 0 wherever it
// stands. Returns false when the length is no multiple of four or a
// character is outside the alphabet; out may then hold part of the bytes.
// out may be text itself.
bool DecodePhotoText(const char* text, size_t length, unsigned char* out);
