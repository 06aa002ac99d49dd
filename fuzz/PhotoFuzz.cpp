// Photo gathering and decoding. The input is the record file from the line
// after a record's time line: ExtractPhoto gathers and writes the photo, and
// the result is compared with the reference (lines of at most 255
// characters, up to the first line with a double quote, that quote dropped,
// every group of four characters giving three bytes). The same bytes also
// go to DecodePhotoText directly, out of place and in place.
#include <vector>

#include "engine/Photo.h"
#include "platform/TextReader.h"
#include "support/FuzzCheck.h"
#include "support/JobChecks.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  CheckDecoding(file);

  static ScriptedJob job;
  const Scratch& scratch = Scratch::Get();
  scratch.Clear();
  const auto recordPath = scratch / "TIME0001.TXT";
  WriteFile(recordPath, file);
  const auto monthFolder = scratch / "201305";
  std::filesystem::create_directory(monthFolder);
  job.m_CurrentFolder.Set(U16(monthFolder));
  job.Reset();
  job.m_bRunning = 1;

  platform::TextReader reader;
  FUZZ_CHECK(reader.Open(U16(recordPath)));
  RecordIndex entry{RECORD_HAS_PHOTO,
                    {u'1', u'3', u'0', u'5', u'2', u'1', u'1', u'4', u'3', u'0', u'0', u'0'}};
  const int result = job.ExtractPhoto(reader, entry);
  const PhotoModel model = ExtractModel(file, 0);
  CheckEvents(job);
  const std::vector<int> errors = job.BoxIds(MessageKind::Error);

  const auto photo = monthFolder / "Photo" / "20130521143000.jpg";
  FUZZ_CHECK(reader.GetPosition() == model.position);
  if (model.error == 0) {
    FUZZ_CHECK(result == 1 && errors.empty());
    FUZZ_CHECK(ReadFile(photo) == model.bytes);
  } else {
    FUZZ_CHECK(result == 0 && errors.size() == 1 && errors[0] == model.error);
    FUZZ_CHECK(!std::filesystem::exists(photo));
  }
  // Nothing but the Photo folder and its one file appear in the month folder.
  const std::vector<std::string> expected =
      model.error == 0 ? std::vector<std::string>{"Photo", "Photo/20130521143000.jpg"}
                       : std::vector<std::string>{"Photo"};
  FUZZ_CHECK(ListTree(monthFolder) == expected);
  job.m_bRunning = 0;
  return 0;
}
