// Decoding of a record's photo text into the bytes of its JPEG file.
#pragma once

#include <cstddef>
#include <string>

class CKorvelJob;
namespace platform {
class TextReader;
}

// Gathers a photo text from where recordFile stands, just past its key:
// the first 255 characters of each line, joined up to and with the first
// line that holds a double quote, into text (the work buffer, kWorkBufSize
// bytes). The text with its closing quote must leave room for a terminator.
// Returns 0 with length set to the characters before the closing quote;
// otherwise the message that refuses the text: 13 when the file ends, or a
// read fails, before the quote; 24 when the text would not fit.
int GatherPhotoText(platform::TextReader& recordFile, char* text, size_t& length);

// Of each line of a photo text only this many characters count: each line
// passed through a 256-byte buffer.
inline constexpr size_t kPhotoLineLimit = 255;

// Every group of four characters gives three bytes; '=' counts 0 wherever it
// stands. Returns false when the length is no multiple of four or a
// character is outside the alphabet; out may then hold part of the bytes.
// out may be text itself.
bool DecodePhotoText(const char* text, size_t length, unsigned char* out);
