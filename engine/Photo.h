// Decoding of a record's photo text into the bytes of its JPEG file.
#pragma once

#include <cstddef>
#include <string>

class CKorvelJob;

// Of each line of a photo text only this many characters count: each line
// passed through a 256-byte buffer.
inline constexpr size_t kPhotoLineLimit = 255;

// Every group of four characters gives three bytes; '=' counts 0 wherever it
// stands. Returns false when the length is no multiple of four or a
// character is outside the alphabet; out may then hold part of the bytes.
// out may be text itself.
bool DecodePhotoText(const char* text, size_t length, unsigned char* out);

// Decodes text (length characters) into out and writes the bytes to the
// file fileName. 1 on success, 0 after a message.
int SavePhotoFile(unsigned char* out, const std::u16string& fileName, CKorvelJob* job,
                  const char* text, size_t length);
