// GetAttrValue on arbitrary lines, keys, field sizes and key lengths, against
// the plain reading of the rule: the value after the first occurrence of the
// key, up to a double quote or the width, blank-padded, or cut unpadded where
// the line ends. The field is exactly size units long, so a write past it
// is caught.
#include <fuzzer/FuzzedDataProvider.h>

#include <memory>

#include "engine/AttrValue.h"
#include "engine/RecordFileFormat.h"
#include "support/FuzzCheck.h"

namespace {

// The field as the rule gives it, terminator included; empty for size <= 0.
std::u16string FieldModel(std::string_view line, std::string_view key, int size, int keyLength) {
  if (size <= 0) return {};
  const size_t width = static_cast<size_t>(size - 1);
  std::u16string field;
  const size_t match = line.find(key);
  if (match != std::string_view::npos) {
    for (size_t pos = match + static_cast<size_t>(keyLength); field.size() < width; ++pos) {
      if (pos >= line.size()) return field + u'\0';
      const auto c = static_cast<unsigned char>(line[pos]);
      if (c == '"') break;
      field += c;
    }
  }
  field.resize(width, u' ');
  return field + u'\0';
}

void Check(std::string_view line, std::string_view key, int size, int keyLength) {
  const std::u16string expected = FieldModel(line, key, size, keyLength);
  const size_t room = size > 0 ? static_cast<size_t>(size) : 1;
  std::unique_ptr<char16_t[]> field(new char16_t[room]);
  std::fill(field.get(), field.get() + room, u'\xA5A5');
  GetAttrValue(line, key, size, keyLength, field.get());
  if (size <= 0) {
    FUZZ_CHECK(field[0] == u'\xA5A5');  // nothing written
    return;
  }
  // Up to the terminator the field is as expected; past it nothing counts.
  const std::u16string_view got(field.get(), expected.size());
  FUZZ_CHECK(got == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const int fieldSize = input.ConsumeIntegralInRange(-2, 40);
  const int keyLength = input.ConsumeIntegralInRange(0, 20);
  const std::string key = input.ConsumeRandomLengthString(12);
  const std::string line = input.ConsumeRemainingBytesAsString();
  Check(line, key, fieldSize, keyLength);
  // And as the engine calls it, for the id and the name of the same line.
  Check(line, kIdKey, kIdFieldSize, static_cast<int>(kIdKey.size()));
  Check(line, kNameKey, kNameFieldSize, static_cast<int>(kNameKey.size()));
  return 0;
}
