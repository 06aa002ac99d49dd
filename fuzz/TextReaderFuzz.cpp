// The record-file reader alone: a sequence of ReadString, ReadLineView, a line
// in pieces, Read, Seek, SkipLinesWithout, RawBytesAt, GetPosition and reopen
// calls, driven by
// the input, against the reference.
// Input: one byte n, then n bytes of calls, then the file.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>

#include "platform/TextReader.h"
#include "support/FuzzCheck.h"
#include "support/Scratch.h"
#include "support/TextModel.h"

using testing_support::TextModel;

using namespace fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t callBytes = std::min<size_t>(data[0], size - 1);
  FuzzedDataProvider calls(data + 1, callBytes);
  const std::string_view file(reinterpret_cast<const char*>(data) + 1 + callBytes,
                              size - 1 - callBytes);

  const auto path = Scratch::Get() / "TIME0001.TXT";
  WriteFile(path, file);
  platform::TextReader reader;
  FUZZ_CHECK(reader.Open(U16(path)));
  TextModel model(file);

  std::string line;
  std::string expectedLine;
  std::string buffer;
  // With no calls left, read the file to its end line by line.
  const int kMaxCalls = 64;
  for (int call = 0; call < kMaxCalls; ++call) {
    const int what = calls.remaining_bytes() > 0 ? calls.ConsumeIntegralInRange(0, 8) : 0;
    switch (what) {
      case 6: {
        std::string_view view;
        const bool got = reader.ReadLineView(view);
        FUZZ_CHECK(got == model.ReadString(expectedLine));
        FUZZ_CHECK(view == expectedLine);
        break;
      }
      case 0: {
        const bool got = reader.ReadString(line);
        FUZZ_CHECK(got == model.ReadString(expectedLine));
        FUZZ_CHECK(line == expectedLine);
        if (!got && calls.remaining_bytes() == 0) call = kMaxCalls;
        break;
      }
      case 1: {
        const size_t want = calls.ConsumeIntegralInRange<size_t>(0, 300);
        buffer.assign(want + 1, '\x55');
        const size_t got = reader.Read(buffer.data(), want);
        FUZZ_CHECK(got <= want && buffer[want] == '\x55');  // nothing past the room given
        FUZZ_CHECK(buffer.substr(0, got) == model.Read(want));
        break;
      }
      case 2:
      case 3: {
        const auto from = static_cast<platform::SeekFrom>(calls.ConsumeIntegralInRange(0, 2));
        const int64_t offset = what == 2 ? calls.ConsumeIntegralInRange<int64_t>(
                                               -static_cast<int64_t>(file.size()) - 2,
                                               static_cast<int64_t>(file.size()) + 2)
                                         : calls.ConsumeIntegral<int64_t>();
        FUZZ_CHECK(reader.Seek(offset, from) == model.Seek(offset, from));
        break;
      }
      case 4:
        // Reopened, the reader starts again from the beginning.
        reader.Close();
        FUZZ_CHECK(reader.GetPosition() == 0 && !reader.IsOpen());
        FUZZ_CHECK(reader.Open(U16(path)));
        model = TextModel(file);
        break;
      case 5: {
        // The scan's byte, or any other, the line end and the two end marks included.
        const char byte =
            calls.ConsumeBool() ? '"' : static_cast<char>(calls.ConsumeIntegral<uint8_t>());
        reader.SkipLinesWithout(byte);
        model.SkipLinesWithout(byte);
        break;
      }
      case 7: {
        // The bytes as stored, from anywhere; the text position stays.
        const auto offset = calls.ConsumeIntegralInRange<uint64_t>(0, file.size() + 2);
        const size_t want = calls.ConsumeIntegralInRange<size_t>(0, 600);
        bool clean = false;
        const std::string_view view = reader.RawBytesAt(offset, want, clean);
        const std::string_view stored = offset < file.size() ? file.substr(offset) : "";
        FUZZ_CHECK(view == stored.substr(0, view.size()));
        // A window of these builds holds 256 bytes.
        FUZZ_CHECK(view.size() >= std::min<size_t>({want, stored.size(), 256}));
        FUZZ_CHECK(!clean ||
                   view.find_first_of(std::string_view("\0\x1A", 2)) == std::string_view::npos);
        break;
      }
      case 8: {
        // As the line streams past; the pieces joined are the line.
        line.clear();
        const bool got = reader.ReadLinePieces([&](std::string_view piece, bool) {
          FUZZ_CHECK(!piece.empty());
          line.append(piece);
        });
        FUZZ_CHECK(got == model.ReadString(expectedLine));
        FUZZ_CHECK(!got || line == expectedLine);
        break;
      }
      default: break;
    }
    FUZZ_CHECK(reader.GetPosition() == model.GetPosition());
    FUZZ_CHECK(!reader.ReadFailed());
  }
  return 0;
}
