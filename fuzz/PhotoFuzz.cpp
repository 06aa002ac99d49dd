// Photo gathering and decoding. The input is the record file from the line
// after a record's time line: the photo is gathered and written as the month
// step does it on its serial path (the photo writers without threads), and
// the result is compared with the reference (lines of at most 255
// characters, up to the first line with a double quote, that quote dropped,
// every group of four characters giving three bytes). The same bytes also
// go to DecodePhotoText directly, out of place and in place.
#include <vector>

#include "engine/Photo.h"
#include "engine/PhotoWriters.h"
#include "lang/LangBase.h"
#include "platform/TextReader.h"
#include "support/FuzzCheck.h"
#include "support/PhotoModel.h"
#include "support/Scratch.h"

using namespace fuzzing;

namespace {

void CheckDecoding(std::string_view text) {
  const auto expected = DecodeModel(text);
  // Out of place into exactly the room the bytes need.
  const size_t room = text.size() / 4 * 3;
  std::vector<unsigned char> out(room, 0xA5);
  const bool decoded = DecodePhotoText(text.data(), text.size(), out.data());
  FUZZ_CHECK(decoded == expected.has_value());
  // A refused text may leave part of its bytes behind; nothing is written from them.
  if (decoded) FUZZ_CHECK(std::string(out.begin(), out.end()) == *expected);
  std::vector<char> inPlace(text.begin(), text.end());
  FUZZ_CHECK(DecodePhotoText(inPlace.data(), inPlace.size(),
                             reinterpret_cast<unsigned char*>(inPlace.data())) == decoded);
  if (decoded) FUZZ_CHECK(std::string(inPlace.begin(), inPlace.begin() + room) == *expected);
}

// What the month step reports for a photo: 0 once it is named, else the
// message that refuses or fails it.
int WritePhoto(platform::TextReader& reader, const std::u16string& path) {
  PhotoWriters writers(0);  // the serial path: written on this thread
  std::vector<char> text = writers.TakeBuffer();
  size_t length = 0;
  int systemError = 0;
  const PhotoText gathered = GatherPhoto(reader, text.data(), length, systemError);
  if (gathered != PhotoText::Gathered) return RefusalMessage(gathered);
  const uint64_t ticket = writers.Submit(path, std::move(text), length);
  switch (writers.Wait(ticket, systemError)) {
    case PhotoWriters::Outcome::Named: return 0;
    case PhotoWriters::Outcome::Refused: return MSG_PHOTO_FORMAT_WRONG;
    default: return MSG_PHOTO_FILE_NOT_OPENED;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  CheckDecoding(file);

  const Scratch& scratch = Scratch::Get();
  scratch.Clear();
  const auto recordPath = scratch / "TIME0001.TXT";
  WriteFile(recordPath, file);
  // As the month step makes it before its first photo.
  const auto photoFolder = scratch / "201305" / "Photo";
  std::filesystem::create_directories(photoFolder);

  platform::TextReader reader;
  FUZZ_CHECK(reader.Open(U16(recordPath)));
  const auto photo = photoFolder / "20130521143000.jpg";
  const int error = WritePhoto(reader, U16(photo));
  const PhotoModel model = ExtractModel(file, 0);

  FUZZ_CHECK(reader.GetPosition() == model.position);
  FUZZ_CHECK(error == model.error);
  if (model.error == 0) FUZZ_CHECK(ReadFile(photo) == model.bytes);
  // Nothing but the Photo folder and its one file appear in the month folder.
  const std::vector<std::string> expected =
      model.error == 0 ? std::vector<std::string>{"Photo", "Photo/20130521143000.jpg"}
                       : std::vector<std::string>{"Photo"};
  FUZZ_CHECK(ListTree(scratch / "201305") == expected);
  return 0;
}
