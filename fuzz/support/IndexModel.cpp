/*
 * Computes the expected index in one pass over the lines of the text model. The first line must
 * carry the total, and a missing, zero or negative total ends the scan with its message id before
 * any record is read. After that each time line starts a new current record, and a photo line only
 * marks the record that is current.
 */
#include "support/IndexModel.h"

#include <climits>

#include "engine/RecordFileFormat.h"
#include "platform/DateCheck.h"
#include "support/TextModel.h"

using testing_support::TextModel;

namespace fuzzing {
namespace {

// As _wtoi: blanks, a sign, digits; saturated at the int limits.
long long AnnouncedNumber(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r'))) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
  long long value = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos++] - '0');
    // The value is held at 2147483648, one past INT_MAX, so a long run of digits cannot overflow,
    // while a negative number can still reach INT_MIN: "-99999999999" gives -2147483648 and
    // "99999999999" gives 2147483647.
    if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) return -value < INT_MIN ? INT_MIN : -value;
  return value > INT_MAX ? INT_MAX : value;
}

}  // namespace

IndexModel ScanModel(std::string_view file) {
  IndexModel model;
  TextModel reader(file);
  std::string line;
  if (!reader.ReadString(line) || line.find(kTotalKey) == std::string::npos) {
    model.error = 13;
    return model;
  }
  model.announced =
      AnnouncedNumber(std::string_view(line).substr(line.find(kTotalKey) + kTotalKey.size()));
  if (model.announced == 0) {
    model.error = 21;
    return model;
  }
  if (model.announced < 0) {
    model.error = 22;
    return model;
  }
  // The record whose time line came last, valid or not, and its photo flag.
  RecordIndex current{};
  bool haveCurrent = false;
  bool currentValid = false;
  for (;;) {
    // Taken before the read, so that the entry's offset is the start of its time line.
    const uint64_t offset = reader.GetPosition();
    if (!reader.ReadString(line)) break;
    const size_t key = line.find(kTimeKey);
    if (key != std::string::npos) {
      static constexpr size_t kDigitAt[12] = {8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 23, 24};
      current = RecordIndex{};
      current.offset = offset;
      char16_t digits[12];
      for (int i = 0; i < 12; ++i) {
        const size_t at = key + kDigitAt[i];
        digits[i] = at < line.size() ? static_cast<unsigned char>(line[at]) : u'\0';
      }
      current.time = platform::RecordTime::FromDigits(digits);
      haveCurrent = true;
      currentValid = platform::IsValidRecordDate(digits);
      if (currentValid) model.entries.push_back(current);
    } else if (haveCurrent && line.find(kPhotoKey) != std::string::npos) {
      // A photo line after an invalid record is dropped, not credited to the valid record before
      // it. When the current record is valid it was the last one pushed, so back() is that record.
      if (currentValid) model.entries.back().hasPhoto = 1;
    }
  }
  return model;
}

}  // namespace fuzzing
