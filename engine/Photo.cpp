// Photo extraction: the Base64 text after a record's time line becomes a
// JPEG file in the month folder's Photo folder.
#include "engine/Photo.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/JobTypes.h"
#include "engine/RecordFileFormat.h"
#include "lang/LangBase.h"
#include "platform/TextReader.h"

namespace {

constexpr uint8_t kInvalid = 0xFF;
// The photo text with its closing quote, in the work buffer with a terminator.
constexpr size_t kPhotoTextLimit = kWorkBufSize - 1;

constexpr std::array<uint8_t, 256> MakeAlphabet() {
  std::array<uint8_t, 256> values{};
  values.fill(kInvalid);
  constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (uint8_t i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = i;
  values['='] = 0;
  return values;
}
constexpr std::array<uint8_t, 256> kAlphabetValue = MakeAlphabet();

}  // namespace

bool DecodePhotoText(const char* text, size_t length, unsigned char* out) {
  if (length % 4 != 0) return false;
  // In place is safe: a group's four characters are read before its three
  // bytes go to positions before the group's last character. A refused text
  // may be left half decoded; nothing is written from it.
  for (size_t group = 0; group < length / 4; ++group) {
    const uint8_t a = kAlphabetValue[static_cast<unsigned char>(text[4 * group])];
    const uint8_t b = kAlphabetValue[static_cast<unsigned char>(text[4 * group + 1])];
    const uint8_t c = kAlphabetValue[static_cast<unsigned char>(text[4 * group + 2])];
    const uint8_t d = kAlphabetValue[static_cast<unsigned char>(text[4 * group + 3])];
    if (((a | b | c | d) & 0xC0) != 0) return false;  // only kInvalid has these bits
    out[3 * group] = static_cast<unsigned char>(a << 2 | b >> 4);
    out[3 * group + 1] = static_cast<unsigned char>((b & 0x0F) << 4 | c >> 2);
    out[3 * group + 2] = static_cast<unsigned char>((c & 0x03) << 6 | d);
  }
  return true;
}

int RefusalMessage(PhotoText outcome) {
  return outcome == PhotoText::TooLong ? MSG_PHOTO_FORMAT_WRONG : MSG_RECORD_NOT_LOADED;
}

PhotoText GatherPhotoText(platform::TextReader& recordFile, char* text, size_t& length) {
  length = 0;
  for (bool quote = false; !quote;) {
    // Only a line's first characters count; the rest streams past, looked
    // at for the closing quote alone.
    size_t taken = 0;
    bool tooLong = false;
    const bool read = recordFile.ReadLinePieces([&](std::string_view piece, bool) {
      quote = quote || piece.find('"') != std::string_view::npos;
      const size_t take = std::min(piece.size(), kPhotoLineLimit - taken);
      if (take == 0 || tooLong) return;
      if (length + take > kPhotoTextLimit) {
        tooLong = true;
        return;
      }
      // The text is handed on with its length: it needs no terminator.
      std::memcpy(text + length, piece.data(),
                  take);  // NOLINT(bugprone-not-null-terminated-result)
      length += take;
      taken += take;
    });
    if (!read) return PhotoText::Unreadable;
    if (tooLong) return PhotoText::TooLong;
  }
  if (length > 0) --length;  // the closing quote
  return PhotoText::Gathered;
}

PhotoText GatherPhoto(platform::TextReader& recordFile, char* text, size_t& length,
                      int& systemError) {
  systemError = 0;
  // The photo text starts after its key; a failed seek is a failed read.
  if (!recordFile.Seek(static_cast<int64_t>(kPhotoKey.size()), platform::SeekFrom::Current)) {
    systemError = recordFile.Error();
    return PhotoText::Unreadable;
  }
  const PhotoText outcome = GatherPhotoText(recordFile, text, length);
  if (outcome != PhotoText::Gathered) systemError = recordFile.Error();
  return outcome;
}
