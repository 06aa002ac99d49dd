#include "bench/RecordGenerator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "bench/Base64.h"

namespace bench {

namespace {

// Names as the terminal stores them: ASCII, Shift_JIS bytes (the converter
// passes bytes from 0x80 up through unchanged) and one longer than the
// 18 characters a report shows.
constexpr std::string_view kNames[] = {
    "Sato",
    "Suzuki",
    "Takahashi",
    "Tanaka",
    "Watanabe",
    "Ito",
    "Yamamoto",
    "Nakamura",
    "Kobayashi",
    "Kato",
    "\x8d\xb2\x93\xa1",
    "\x97\xe9\x96\xd8",
    "\x8d\x82\x8b\xb4",
    "\x93\x63\x92\x86",
    "\x93\x6e\x95\xd3",
    "Alexandra Konstantinopoulou",
};

// SplitMix64: a tiny generator whose stream depends only on its seed, so
// each record's values follow from (seed, record number) alone.
uint64_t NextRandom(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t RecordState(uint64_t seed, uint64_t record) {
  uint64_t state = seed ^ (record * 0xD6E8FEB86659FD93ull);
  NextRandom(state);
  return state;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::string TimeLine(int year, int month, uint64_t secondOfMonth, int user) {
  const int day = static_cast<int>(secondOfMonth / 86400) + 1;
  const int hour = static_cast<int>(secondOfMonth / 3600 % 24);
  const int minute = static_cast<int>(secondOfMonth / 60 % 60);
  const int second = static_cast<int>(secondOfMonth % 60);
  const std::string_view name = kNames[user % std::size(kNames)];
  char line[160];
  const int length = std::snprintf(
      line, sizeof line,
      "time=\"%04d-%02d-%02d %02d:%02d:%02d\" id=\"%d\" name=\"%.*s\" status=\"0\"\r\n", year,
      month, day, hour, minute, second, user + 1, static_cast<int>(name.size()), name.data());
  return std::string(line, static_cast<size_t>(length));
}

std::string FirstLine(uint64_t records) {
  return "Return(result=\"success\" total=\"" + std::to_string(records) + "\"\r\n";
}

// Bytes of one photo in the file: key, text, closing quote, a line end per line.
uint64_t PhotoFileBytes(const GeneratorOptions& options) {
  const uint64_t text = Base64Length(options.photoBytes) + 1;
  const uint64_t lines = (text + options.lineWidth - 1) / options.lineWidth;
  return 7 + text + 2 * lines;
}

// Random bytes framed like a JPEG: start and end markers where they fit.
void FillPhoto(uint64_t& state, std::vector<unsigned char>& photo) {
  for (size_t i = 0; i < photo.size(); i += 8) {
    const uint64_t value = NextRandom(state);
    for (size_t b = 0; b < 8 && i + b < photo.size(); ++b) {
      photo[i + b] = static_cast<unsigned char>(value >> (8 * b));
    }
  }
  if (photo.size() >= 6) {
    photo[0] = 0xFF, photo[1] = 0xD8, photo[2] = 0xFF, photo[3] = 0xE0;
    photo[photo.size() - 2] = 0xFF, photo[photo.size() - 1] = 0xD9;
  }
}

// Record k's person when every record has its own: a bijection of
// [0, records) (an odd multiplier and a right xor-shift are both
// invertible modulo a power of two; values past the end walk on), so ids
// come in no order the views could profit from.
int DistinctUser(uint64_t k, uint64_t records) {
  int bits = 1;
  while ((uint64_t{1} << bits) < records) ++bits;
  const uint64_t mask = (uint64_t{1} << bits) - 1;
  uint64_t x = k;
  do {
    x = (x * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) & mask;
    x ^= x >> (bits / 2 + 1);
  } while (x >= records);
  return static_cast<int>(x);
}

}  // namespace

std::string CheckOptions(const GeneratorOptions& options) {
  if (options.records < 1 || options.records > static_cast<uint64_t>(INT_MAX)) {
    return "the number of records must be from 1 to " + std::to_string(INT_MAX);
  }
  if (options.months < 1 || options.months > kMaxMonths) {
    return "the number of months must be from 1 to " + std::to_string(kMaxMonths);
  }
  if (options.photoDenominator == 0 || options.photoNumerator > options.photoDenominator ||
      options.photoDenominator > 1000000) {
    return "the photo share must be a fraction from 0 to 1 (denominator up to 1000000)";
  }
  if (options.lineWidth < 1 || options.lineWidth > kMaxLineWidth) {
    return "the photo line width must be from 1 to " + std::to_string(kMaxLineWidth);
  }
  if (Base64Length(options.photoBytes) + 1 > kMaxPhotoText) {
    return "a photo may have at most " + std::to_string((kMaxPhotoText - 1) / 4 * 3) + " bytes";
  }
  if (options.users < 1) return "there must be at least one user";
  return {};
}

bool HasPhoto(const GeneratorOptions& options, uint64_t k) {
  const uint64_t num = options.photoNumerator;
  const uint64_t den = options.photoDenominator;
  return (k + 1) * num / den > k * num / den;
}

uint64_t RecordsForSize(const GeneratorOptions& options, uint64_t targetBytes) {
  // Users are drawn uniformly, so the mean time line is the mean over users.
  double timeLine = 0;
  for (int user = 0; user < options.users; ++user) {
    timeLine += static_cast<double>(TimeLine(2010, 1, 0, user).size());
  }
  timeLine /= options.users;
  const double share =
      static_cast<double>(options.photoNumerator) / static_cast<double>(options.photoDenominator);
  const double perRecord = timeLine + share * static_cast<double>(PhotoFileBytes(options));
  const double fixed = static_cast<double>(FirstLine(1).size() + 1);
  const double records = (static_cast<double>(targetBytes) - fixed) / perRecord;
  return records < 1 ? 1 : static_cast<uint64_t>(std::llround(records));
}

GeneratorSummary WriteRecordFile(const GeneratorOptions& options, BufferedOutput& out) {
  GeneratorSummary summary;
  const uint64_t total = options.records;
  const auto months = static_cast<uint64_t>(options.months);
  std::vector<unsigned char> photo(options.photoBytes);
  std::string text(Base64Length(options.photoBytes) + 1, '"');

  const uint64_t end = options.take == 0 ? total : std::min(total, options.from + options.take);
  const uint64_t first = std::min(options.from, end);
  out.Append(FirstLine(end - first));
  for (uint64_t m = 0; m < months; ++m) {
    const int year = kFirstYear + static_cast<int>(m / 12);
    const int month = static_cast<int>(m % 12) + 1;
    const uint64_t seconds = uint64_t{86400} * DaysInMonth(year, month);
    const uint64_t begin = m * total / months;
    const uint64_t count = (m + 1) * total / months - begin;
    for (uint64_t j = 0; j < count; ++j) {
      const uint64_t k = begin + j;
      if (k < first || k >= end) continue;
      uint64_t state = RecordState(options.seed, k);
      int user = static_cast<int>(NextRandom(state) % static_cast<uint64_t>(options.users));
      if (options.distinctIds) user = DistinctUser(k, total);
      // Record j lies somewhere in the j-th equal slice of the month, so the
      // records stay oldest first and, while the slices are a second or
      // longer, no two share a second (and a photo file name).
      const uint64_t from = j * seconds / count;
      const uint64_t slice = (j + 1) * seconds / count - from;
      const uint64_t second = from + (slice > 0 ? NextRandom(state) % slice : 0);
      out.Append(TimeLine(year, month, second, user));
      ++summary.records;
      if (!HasPhoto(options, k)) continue;

      FillPhoto(state, photo);
      EncodeBase64(photo.data(), photo.size(), text.data());  // the quote stays last
      out.Append("photo=\"");
      for (size_t pos = 0; pos < text.size(); pos += options.lineWidth) {
        out.Append(text.data() + pos, std::min(options.lineWidth, text.size() - pos));
        out.Append("\r\n");
      }
      ++summary.photos;
    }
  }
  out.Append(")");
  summary.bytes = out.BytesWritten();
  return summary;
}

}  // namespace bench
