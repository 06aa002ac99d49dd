// Access record files of any size in the terminal's format: a first line
// announcing the count, one time line per record, oldest first, spread
// evenly over consecutive months, and for some records a photo as Base64
// text wrapped over lines of a fixed width. Same options, same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "bench/BufferedOutput.h"

namespace bench {

// Months run from January 2010; the date check ends with 2099.
constexpr int kFirstYear = 2010;
constexpr int kMaxMonths = (2099 - kFirstYear + 1) * 12;
// The converter reads at most 255 characters of a photo line and holds at
// most 131071 photo characters with the closing quote.
constexpr size_t kMaxLineWidth = 255;
constexpr size_t kMaxPhotoText = 131071;

struct GeneratorOptions {
  uint64_t records = 200000;
  int months = 24;
  // Share of records with a photo, as a fraction: the k-th record has one
  // when the running count k * share crosses a whole number.
  uint64_t photoNumerator = 1;
  uint64_t photoDenominator = 3;
  size_t photoBytes = 6144;  // decoded size of each photo
  size_t lineWidth = 76;     // photo characters per line
  int users = 1000;          // distinct id/name pairs
  // Every record a person of its own (ids 1 to records, in a scrambled
  // order), instead of ids drawn from users: the most people a file holds.
  bool distinctIds = false;
  uint64_t seed = 1;
  // Only records from..from+take-1 of those, as the export of a terminal
  // that holds part of the same log; take 0 writes to the end.
  uint64_t from = 0;
  uint64_t take = 0;
};

struct GeneratorSummary {
  uint64_t records = 0;
  uint64_t photos = 0;
  uint64_t bytes = 0;
};

// Empty when the options make a file the converter accepts; else why not.
std::string CheckOptions(const GeneratorOptions& options);

// Whether record k (0-based) carries a photo.
bool HasPhoto(const GeneratorOptions& options, uint64_t k);

// The record count whose file comes closest to targetBytes (at least 1).
uint64_t RecordsForSize(const GeneratorOptions& options, uint64_t targetBytes);

// Writes the whole file; the caller closes out and checks for errors.
GeneratorSummary WriteRecordFile(const GeneratorOptions& options, BufferedOutput& out);

}  // namespace bench
